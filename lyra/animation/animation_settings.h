#pragma once
// The properties that FXAnimationController and FXAsyncAnim share: the start delay, the step count and the
// duration with their setters' rules, the curve, the direction and the latency rules.

#include "lyra/animation/animation_timing.h"
#include "lyra/animation/animation_types.h"

namespace lyra {

class FXAnimationSettings {
 public:
  float Delay() const { return delay_; }
  void SetDelay(float Seconds) { delay_ = Seconds; }
  // Negative values are ignored; the delay's wait does not read it.
  int DelayMaxSegment() const { return delay_max_segment_; }
  void SetDelayMaxSegment(int Value);
  // Negative values are ignored.
  float Duration() const { return duration_; }
  void SetDuration(float Seconds);
  // 0 lets the duration decide the count; a value below the animation's fewest is ignored.
  int Steps() const { return steps_; }
  void SetSteps(int Value);

  FXAnimationKind Kind = FXAnimationKind::Linear;
  bool Inverse = false;
  bool LatencyAdjustments = false;
  bool LatencyCanSkipSteps = true;

 protected:
  // The fewest steps SetSteps takes: 0 for the controller, which can go back to steps by duration; 1 for the
  // async animation, which cannot.
  explicit FXAnimationSettings(int FewestSteps) : fewest_steps_(FewestSteps) {}
  ~FXAnimationSettings() = default;

  // The step count and pause of a run that starts now.
  StepTiming Timing() const { return ComputeStepTiming(steps_, duration_); }

 private:
  int fewest_steps_;
  float delay_ = 0;
  int delay_max_segment_ = 2;
  float duration_ = 2.0f;
  int steps_ = 0;
};

}  // namespace lyra
