/*
 * Runs a whole animation inside the call to Start: the delay, then for each step a value, OnStep
 * and a pause, and at the end OnFinish. Handlers run in the middle of the loop and may pause, stop
 * or destroy the animation, so the loop looks again at the status, the cancel flag and the
 * lifetime watch as it goes. The watch is a local variable and stays readable once the object is
 * gone.
 */
#include "lyra/animation/async_anim.h"

#include <cmath>
#include <optional>

#include "lyra/animation/animation_timing.h"
#include "lyra/animation/animation_value.h"

namespace lyra {

float FXAsyncAnim::Percent() const {
  if (status_ != FXTaskStatus::Running)
    return 1;
  return static_cast<float>(step_value_.load()) / static_cast<float>(total_step_);
}

void FXAsyncAnim::SetPaused(bool Paused) {
  if (status_ == FXTaskStatus::Stopped)
    return;
  status_ = Paused ? FXTaskStatus::Paused : FXTaskStatus::Running;
}

void FXAsyncAnim::Start() {
  if (status_ != FXTaskStatus::Stopped)
    return;
  const StepTiming timing = Timing();
  total_step_ = timing.total_step;
  sleep_step_ = timing.sleep_step;
  canceled_ = false;
  status_ = FXTaskStatus::Running;
  ExecuteAnimation();
}

bool FXAsyncAnim::WaitDelay() {
  const DelaySegments delay = ComputeDelaySegments(Delay());
  for (int i = 0; i < delay.count && !canceled_; ++i)
    host_.Sleep(static_cast<unsigned>(delay.segment_ms));
  return !canceled_;
}

// A handler may destroy the animation: after each one the loop checks the token before going on.
void FXAsyncAnim::ExecuteAnimation() {
  const platform::LifetimeWatch alive = lifetime_.Watch();
  if (!WaitDelay())
    return;
  if (OnStart)
    OnStart();
  if (alive.expired())
    return;
  // Comes after OnStart, so start and end values set by that handler still count; the step timing
  // is already fixed by then.
  PrepareRun();
  step_value_ = 0;
  std::optional<std::uint64_t> due;  // when the pause before this step was asked to end
  while (step_value_ < total_step_) {
    if (canceled_)
      return;
    // Sleeping while paused, where a busy loop would only burn the processor.
    while (status_ == FXTaskStatus::Paused && !canceled_)
      host_.Sleep(1);
    if (canceled_)
      return;
    DoStepValue();
    if (alive.expired())
      return;
    const std::uint64_t started = host_.NowMs();
    const std::uint64_t noted = LatencyAdjustments ? LatencyOrigin(due, started, sleep_step_) : started;
    if (OnStep)
      OnStep(step_value_, total_step_);
    if (alive.expired() || canceled_)
      return;
    int next = step_value_;
    // The last step takes no pause, so OnFinish follows it at once.
    if (next < total_step_ - 1 && sleep_step_ > 0) {
      const std::uint64_t done = host_.NowMs();
      const StepPause pause =
          PauseAfterStep(next, total_step_, sleep_step_, LatencyAdjustments, LatencyCanSkipSteps, done - noted);
      next = pause.step_value;
      step_value_ = next;
      due = done + static_cast<std::uint64_t>(pause.pause_ms);
      if (pause.pause_ms > 0)
        host_.Sleep(static_cast<unsigned>(pause.pause_ms));
    }
    step_value_ = next + 1;
  }
  if (canceled_)
    return;
  // Set before OnFinish, because Start refuses to run in any other status and the handler may want
  // to start again.
  status_ = FXTaskStatus::Stopped;
  if (OnFinish)
    OnFinish();
  if (alive.expired())
    return;
  if (FreeOnFinish)
    delete this;
}

void FXAsyncIntAnim::DoStepValue() {
  const double delta = static_cast<double>(Inverse ? -delta_ : delta_);
  const int base = Inverse ? EndValue : StartValue;
  // The offset is truncated before it is added: base -10 with offset 3.7 gives -7, where
  // truncating the sum would give -6.
  current_value_ = TruncToInt(base + std::trunc(AnimationValue(Kind, StepValue(), TotalStep(), delta)));
  if (OnValue)
    OnValue(current_value_);
}

}  // namespace lyra
