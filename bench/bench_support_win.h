#pragma once
// What the Windows benchmarks share: a millisecond clock, a message pump that runs until a condition holds,
// and the median of a run of figures.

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

}  // namespace bench
