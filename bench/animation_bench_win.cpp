// Step timing of the animations on real workers: achieved step interval and total duration against the
// requested ones, beside a plain Sleep loop measured in the same run as the baseline.
//
//   cmake -S . -B build/bench-win32 -G Ninja --toolchain cmake/toolchain-i686-w64-mingw32.cmake
//         -DCMAKE_BUILD_TYPE=MinSizeRel -DUNINSTALLER_BENCH=ON -DUNINSTALLER_TESTS=OFF
//   cmake --build build/bench-win32
//   tools/wine-run build/win32 build/bench-win32/bin/animation_bench_win.exe

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_support_win.h"
#include "lyra/animation/animation_controller.h"
#include "lyra/animation/async_anim.h"
#include "lyra/animation/int_ani.h"
#include "lyra/animation/system_animation_host_win.h"
#include "platform/thread_win.h"

namespace {

using bench::NowMs;
using bench::PumpUntil;

// All times are in milliseconds. The intervals stay 0 when there are too few steps to have one.
struct Figures {
  double meanInterval = 0;
  double minInterval = 0;
  double maxInterval = 0;
  double total = 0;
  size_t steps = 0;
};

// Intervals come from the gaps between stamps, while total runs from start to end and so includes
// the time before the first step and after the last. Stamps 0, 10 and 22 give gaps of 10 and 12
// and a mean of 11.
Figures FromStamps(const std::vector<double>& stamps, double start, double end) {
  Figures f;
  f.steps = stamps.size();
  f.total = end - start;
  if (stamps.size() < 2)
    return f;
  std::vector<double> gaps;
  for (size_t i = 1; i < stamps.size(); ++i)
    gaps.push_back(stamps[i] - stamps[i - 1]);
  f.meanInterval = (stamps.back() - stamps.front()) / static_cast<double>(gaps.size());
  f.minInterval = *std::min_element(gaps.begin(), gaps.end());
  f.maxInterval = *std::max_element(gaps.begin(), gaps.end());
  return f;
}

// Both requestedTotal and baseline are divided by, so neither may be 0.
void Print(const char* name, const Figures& f, double requestedInterval, double requestedTotal, double baseline) {
  std::printf(
      "%-44s steps %3zu  interval mean %6.2f ms (min %6.2f, max %6.2f; requested %5.1f)  "
      "total %7.1f ms (requested %6.1f, x%.3f; x%.3f of the Sleep baseline)\n",
      name, f.steps, f.meanInterval, f.minInterval, f.maxInterval, requestedInterval, f.total, requestedTotal,
      f.total / requestedTotal, f.total / baseline);
}

// The start counts as the first stamp, so 49 sleeps give 50 stamps and 49 gaps, the same shape as
// an animation of 50 steps.
Figures SleepBaseline(int sleeps, unsigned ms) {
  std::vector<double> stamps;
  const double start = NowMs();
  stamps.push_back(start);
  for (int i = 0; i < sleeps; ++i) {
    Sleep(ms);
    stamps.push_back(NowMs());
  }
  return FromStamps(stamps, start, NowMs());
}

Figures RunIntAnim(bool latencyAdjustments, double handlerMs) {
  lyra::FXIntAnim anim(lyra::SystemAnimationHost());
  anim.SetDuration(0.5f);
  anim.Kind = lyra::FXAnimationKind::ReverseExpo;
  anim.EndValue = 640;
  anim.LatencyAdjustments = latencyAdjustments;
  std::vector<double> stamps;
  bool finished = false;
  double end = 0;
  // The stamp is taken before the simulated work, so an interval runs from one handler entry to
  // the next. The work is a busy loop because a Sleep would add its own inaccuracy to the figures.
  anim.OnStep = [&](auto&, int, int) {
    stamps.push_back(NowMs());
    const double busyUntil = NowMs() + handlerMs;
    while (NowMs() < busyUntil) {
    }
  };
  anim.OnFinish = [&](auto&) {
    end = NowMs();
    finished = true;
  };
  const double start = NowMs();
  anim.Start();
  // The handlers write to locals of this function by reference, so it must not return before
  // OnFinish has run. The end time is taken in OnFinish, which keeps the pump's own delay out of
  // the total.
  PumpUntil([&] { return finished; });
  return FromStamps(stamps, start, end);
}

Figures RunTIntAni() {
  std::vector<double> stamps;
  bool done = false;
  double end = 0;
  lyra::TIntAni ani(
      lyra::SystemAnimationHost(), false, lyra::TAniKind::akOut, lyra::TAniFunctionKind::afkCubic, 0, 255,
      [&](int) { stamps.push_back(NowMs()); },
      [&] {
        end = NowMs();
        done = true;
      });
  const double start = NowMs();
  ani.Start();
  PumpUntil([&] { return done; });
  // Left in, that stamp would add a gap near 0 and spoil the minimum and the mean. The total is
  // not affected, as it ends with the finish callback.
  stamps.pop_back();  // the last value arrives twice, without a pause between
  return FromStamps(stamps, start, end);
}

// Nothing is pumped here: the steps run inside Start on the calling thread, so the animation is
// over when Start returns and the end can be read right away.
Figures RunAsync() {
  lyra::FXAsyncIntAnim anim(lyra::SystemAnimationHost());
  anim.SetDuration(0.2f);
  anim.SetSteps(8);
  anim.Kind = lyra::FXAnimationKind::Exponential;
  anim.EndValue = 255;
  std::vector<double> stamps;
  anim.OnValue = [&](int) { stamps.push_back(NowMs()); };
  const double start = NowMs();
  anim.Start();
  return FromStamps(stamps, start, NowMs());
}

}  // namespace

int main() {
  platform::PrepareMainThread();
  // Each animation is compared with a Sleep loop of the same planned pauses: 49 x 10 = 490 ms, 25
  // x 16 = 400 ms and 7 x 25 = 175 ms. What Sleep itself overshoots on this machine thus shows in
  // the baseline too.
  const Figures sleep10 = SleepBaseline(49, 10);
  Print("baseline: 49 x Sleep(10)", sleep10, 10, 490, sleep10.total);
  Print("FXIntAnim 0.5 s (50 steps)", RunIntAnim(false, 0), 10, 490, sleep10.total);
  Print("FXIntAnim 0.5 s, handler 4 ms", RunIntAnim(false, 4), 10, 490, sleep10.total);
  Print("FXIntAnim 0.5 s, handler 4 ms, latency adj.", RunIntAnim(true, 4), 10, 490, sleep10.total);
  // The handler alone outlasts the 10 ms step here. Fifty calls would take 50 x 25 = 1250 ms, so a
  // total near 490 ms is possible only with fewer steps.
  Print("FXIntAnim 0.5 s, handler 25 ms, latency adj.", RunIntAnim(true, 25), 10, 490, sleep10.total);
  const Figures sleep16 = SleepBaseline(25, 16);
  Print("baseline: 25 x Sleep(16)", sleep16, 16, 400, sleep16.total);
  Print("TIntAni 400 ms (25 steps)", RunTIntAni(), 16, 400, sleep16.total);
  const Figures sleep25 = SleepBaseline(7, 25);
  Print("baseline: 7 x Sleep(25)", sleep25, 25, 175, sleep25.total);
  Print("FXAsyncIntAnim 0.2 s (8 steps, main thread)", RunAsync(), 25, 175, sleep25.total);
  return 0;
}
