#include "lyra/animation/animation_timing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lyra {
namespace {

int ClampToInt(double value) {
  if (std::isnan(value))
    return 0;
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(value, lo, hi));
}

}  // namespace

int RoundHalfEven(double value) {
  // nearbyint uses the current rounding mode, which is round-to-nearest-even unless someone changed it.
  return ClampToInt(std::nearbyint(value));
}

int TruncToInt(double value) {
  return ClampToInt(std::trunc(value));
}

StepTiming ComputeStepTiming(int steps, float duration) {
  if (steps > 0) {
    const int total = std::max(steps, 2);
    return {total, std::max(1, TruncToInt(static_cast<double>(duration) * 1000 / total))};
  }
  if (duration == 0)
    return {2, 1};
  return {std::max(2, RoundHalfEven(static_cast<double>(duration) * 100)), 10};
}

DelaySegments ComputeDelaySegments(float delaySeconds) {
  const int ms = RoundHalfEven(static_cast<double>(delaySeconds) * 1000);
  if (ms <= 0)
    return {100, 0};
  for (int segment : {100, 10}) {
    if (ms % segment == 0)
      return {segment, ms / segment};
  }
  return {1, ms};
}

StepPause PauseAfterStep(int stepValue,
                         int totalStep,
                         int sleepStep,
                         bool latencyAdjustments,
                         bool canSkipSteps,
                         std::uint64_t elapsedMs) {
  if (!latencyAdjustments)
    return {sleepStep, stepValue};
  const auto elapsed = static_cast<std::int64_t>(std::min<std::uint64_t>(elapsedMs, std::numeric_limits<int>::max()));
  const int pause = static_cast<int>(std::max<std::int64_t>(0, sleepStep - elapsed));
  if (canSkipSteps && elapsed >= 2 * static_cast<std::int64_t>(sleepStep)) {
    const auto skipped = stepValue + elapsed / sleepStep - 1;
    stepValue = static_cast<int>(std::min<std::int64_t>(skipped, totalStep - 2));
  }
  return {pause, stepValue};
}

}  // namespace lyra
