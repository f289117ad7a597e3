/*
 * Plays an animation as a blocking loop on the caller's thread. Start fixes the timing and enters
 * ExecuteAnimation, which waits out the delay, calls OnStart and PrepareRun, and then alternates
 * DoStepValue, OnStep and a pause until the steps run out. Stop and SetPaused only set atomics
 * that the loop reads between these calls.
 */
#include "lyra/animation/async_anim.h"

#include <cmath>

#include "lyra/animation/animation_timing.h"
#include "lyra/animation/animation_value.h"

namespace lyra {

void FXAsyncAnim::SetDelayMaxSegment(int Value) {
  if (Value >= 0)
    delayMaxSegment_ = Value;
}

void FXAsyncAnim::SetDuration(float Seconds) {
  // A negative value or NaN fails this test and leaves the old duration.
  if (Seconds >= 0)
    duration_ = Seconds;
}

void FXAsyncAnim::SetSteps(int Value) {
  if (Value > 0)
    steps_ = Value;
}

float FXAsyncAnim::Percent() const {
  if (status_ != FXTaskStatus::Running)
    return 1;
  return static_cast<float>(stepValue_.load()) / static_cast<float>(totalStep_);
}

void FXAsyncAnim::SetPaused(bool Paused) {
  if (status_ == FXTaskStatus::Stopped)
    return;
  status_ = Paused ? FXTaskStatus::Paused : FXTaskStatus::Running;
}

void FXAsyncAnim::Start() {
  // Also turns away a handler that calls Start in the middle of a run.
  if (status_ != FXTaskStatus::Stopped)
    return;
  // Steps and duration are read once here; later changes wait for the next Start.
  const StepTiming timing = ComputeStepTiming(steps_, duration_);
  totalStep_ = timing.totalStep;
  sleepStep_ = timing.sleepStep;
  canceled_ = false;
  status_ = FXTaskStatus::Running;
  ExecuteAnimation();
}

bool FXAsyncAnim::WaitDelay() {
  const DelaySegments delay = ComputeDelaySegments(Delay);
  // The delay is slept in segments so that Stop takes effect at the next segment boundary.
  for (int i = 0; i < delay.count && !canceled_; ++i)
    host_.Sleep(static_cast<unsigned>(delay.segmentMs));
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
  PrepareRun();
  stepValue_ = 0;
  while (stepValue_ < totalStep_) {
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
    // Taken after DoStepValue, so only the time spent in OnStep counts as latency.
    const std::uint64_t noted = host_.NowMs();
    if (OnStep)
      OnStep(stepValue_, totalStep_);
    if (alive.expired() || canceled_)
      return;
    int next = stepValue_;
    // No pause follows the last step: with 5 steps, 0 to 3 may sleep and 4 goes straight to the
    // finish.
    if (next < totalStep_ - 1 && sleepStep_ > 0) {
      const StepPause pause =
          PauseAfterStep(next, totalStep_, sleepStep_, LatencyAdjustments, LatencyCanSkipSteps, host_.NowMs() - noted);
      next = pause.stepValue;
      stepValue_ = next;
      if (pause.pauseMs > 0)
        host_.Sleep(static_cast<unsigned>(pause.pauseMs));
    }
    stepValue_ = next + 1;
  }
  if (canceled_)
    return;
  // Set before OnFinish so that the handler may call Start again. That nested run completes inside
  // the handler, and if it frees the animation the check below prevents a second delete.
  status_ = FXTaskStatus::Stopped;
  if (OnFinish)
    OnFinish();
  if (alive.expired())
    return;
  if (FreeOnFinish)
    delete this;
}

void FXAsyncIntAnim::DoStepValue() {
  // Inverse walks back from EndValue: from 10 to 20 at a quarter of a linear run, 20 + trunc(-2.5)
  // is 18, where the forward run gives 12.
  const double delta = static_cast<double>(Inverse ? -delta_ : delta_);
  const int base = Inverse ? EndValue : StartValue;
  currentValue_ = TruncToInt(base + std::trunc(AnimationValue(Kind, StepValue(), TotalStep(), delta)));
  if (OnValue)
    OnValue(currentValue_);
}

}  // namespace lyra
