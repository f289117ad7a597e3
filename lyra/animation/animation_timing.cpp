/*
 * Turns durations, delays and measured handler times into whole milliseconds and step indexes. The
 * functions hold no state, so the run loop must carry the step index and the due time from one
 * step to the next. Floating-point results are clamped on their way to int, so an extreme duration
 * saturates.
 */
#include "lyra/animation/animation_timing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lyra {
namespace {

int ClampToInt(double Value) {
  // std::clamp would pass a NaN through, and casting one to int is undefined.
  if (std::isnan(Value))
    return 0;
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(Value, lo, hi));
}

}  // namespace

int RoundHalfEven(double Value) {
  // nearbyint uses the current rounding mode, which is round-to-nearest-even unless someone changed it.
  return ClampToInt(std::nearbyint(Value));
}

int TruncToInt(double Value) {
  return ClampToInt(std::trunc(Value));
}

StepTiming ComputeStepTiming(int Steps, float Duration) {
  if (Steps > 0) {
    const int total = std::max(Steps, 2);
    // Two seconds in 25 steps give 80 ms; the floor of 1 keeps the pause from reaching 0.
    return {total, std::max(1, TruncToInt(static_cast<double>(Duration) * 1000 / total))};
  }
  if (Duration == 0)
    return {2, 1};
  return {std::max(2, RoundHalfEven(static_cast<double>(Duration) * 100)), 10};
}

DelaySegments ComputeDelaySegments(float DelaySeconds) {
  const int ms = RoundHalfEven(static_cast<double>(DelaySeconds) * 1000);
  if (ms <= 0)
    return {100, 0};
  // 250 ms is no multiple of 100, so it becomes 25 sleeps of 10 ms.
  for (int segment : {100, 10}) {
    if (ms % segment == 0)
      return {segment, ms / segment};
  }
  return {1, ms};
}

StepPause PauseAfterStep(int StepValue,
                         int TotalStep,
                         int SleepStep,
                         bool LatencyAdjustments,
                         bool CanSkipSteps,
                         std::uint64_t ElapsedMs) {
  if (!LatencyAdjustments)
    return {SleepStep, StepValue};
  const auto elapsed = static_cast<std::int64_t>(std::min<std::uint64_t>(ElapsedMs, std::numeric_limits<int>::max()));
  const int pause = static_cast<int>(std::max<std::int64_t>(0, SleepStep - elapsed));
  if (CanSkipSteps && elapsed >= 2 * static_cast<std::int64_t>(SleepStep)) {
    // With 10 ms steps, 35 ms spent at step 4 gives 4 + 3 - 1 = 6, and the caller's increment
    // moves on to 7.
    const auto skipped = StepValue + elapsed / SleepStep - 1;
    StepValue = static_cast<int>(std::min<std::int64_t>(skipped, TotalStep - 2));
  }
  return {pause, StepValue};
}

std::uint64_t LatencyOrigin(std::optional<std::uint64_t> Due, std::uint64_t Started, int SleepStep) {
  if (!Due || *Due > Started || Started - *Due >= static_cast<std::uint64_t>(std::max(SleepStep, 0)))
    return Started;
  return *Due;
}

}  // namespace lyra
