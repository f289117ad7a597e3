#pragma once
// The timing rules shared by FXAnimationController and FXAsyncAnim: step count, pause between steps, the
// segmented start delay and the latency adjustment with step skipping.

#include <cstdint>
#include <optional>

namespace lyra {

struct StepTiming {
  int total_step;
  int sleep_step;  // milliseconds between steps
};

// `Steps` > 0 fixes the count (at least 2); otherwise 100 steps a second, 10 ms apart (2 steps 1 ms apart
// for a zero duration).
StepTiming ComputeStepTiming(int Steps, float Duration);

struct DelaySegments {
  int segment_ms;  // 100, 10 or 1: the largest that divides the delay exactly
  int count;
};

// The start delay, rounded to whole milliseconds, as sleeps short enough to notice a stop between them.
DelaySegments ComputeDelaySegments(float DelaySeconds);

struct StepPause {
  int pause_ms;
  int step_value;  // the step index after any skipped steps (before the loop's own increment)
};

// The pause after step `StepValue` (not the last one). `ElapsedMs` is the time the step's handler took; it
// counts only with `LatencyAdjustments`. A handler that took two intervals or more makes the run skip the
// steps it missed, but never the final one.
StepPause PauseAfterStep(int StepValue,
                         int TotalStep,
                         int SleepStep,
                         bool LatencyAdjustments,
                         bool CanSkipSteps,
                         std::uint64_t ElapsedMs);

// Where the latency of a step that started at `Started` counts from: `Due`, when the pause before it was
// asked to end, if the step started less than one `SleepStep` after that (the system ended the pause late,
// as Wine's waits do), so that the step's own pause makes up for it; otherwise its start (the first step, a
// step after a hold).
std::uint64_t LatencyOrigin(std::optional<std::uint64_t> Due, std::uint64_t Started, int SleepStep);

// Rounds half to even, clamped to the range of int.
int RoundHalfEven(double Value);
// Truncates toward zero, clamped to the range of int.
int TruncToInt(double Value);

}  // namespace lyra
