#pragma once
// What the Windows benchmarks share: a millisecond clock, a message pump that runs until a condition holds,
// the median of a run of figures, and the spread of per-pair ratios (each subject measured right beside its
// baseline, so that both meet the same load).

#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/thread_win.h"

namespace bench {

inline double NowMs() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1000.0 / frequency;
}

template <class Done>
void PumpUntil(Done done) {
  while (!done()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    platform::ProcessMessages();
  }
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Spread {
  double median = 0;
  double min = 0;
  double max = 0;
};

// subject[i] / baseline[i] of each pair, and their median, minimum and maximum.
inline Spread RatioSpread(const std::vector<double>& subject, const std::vector<double>& baseline) {
  std::vector<double> ratios;
  for (size_t i = 0; i < subject.size() && i < baseline.size(); ++i)
    ratios.push_back(baseline[i] > 0 ? subject[i] / baseline[i] : 0);
  if (ratios.empty())
    return {};
  return {Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
          *std::max_element(ratios.begin(), ratios.end())};
}

}  // namespace bench
