/*
 * Plays an animation as timed steps: a worker keeps the pace, and the work of each step is handed
 * to the main thread. Start copies the settings into a Run shared by controller and worker.
 * ExecuteAnimation then takes that Run through delay, steps and loops, calling DoStepValue and the
 * events through OnMainThread. Stopping sets a flag in the Run, which the worker checks around its
 * waits and hand-overs. FXIntAnim adds the values: it fixes start and end before the worker starts
 * and computes an integer at each step.
 */
#include "lyra/animation/animation_controller.h"

#include <cmath>
#include <optional>

#include "lyra/animation/animation_component.h"
#include "lyra/animation/animation_timing.h"
#include "lyra/animation/animation_value.h"
#include "lyra/animation/worker_steps.h"

namespace lyra {

FXAnimationController::FXAnimationController(AnimationHost& Host) : FXAnimationSettings(0), host_(Host) {}

FXAnimationController::~FXAnimationController() {
  ShutDownWorkers();
}

void FXAnimationController::ShutDownWorkers() {
  // Calls already on their way find the token cleared and the run stopped.
  lifetime_.Clear();
  if (run_)
    run_->stopped = true;
  worker_.reset();
  retiring_.clear();
  status_ = FXTaskStatus::Stopped;
}

// The worker advances step_value while this reads it, hence the load. With 50 steps, step 0 gives
// 0 and step 49 gives 49 / 49 = 1, which is also what a stopped animation reports.
float FXAnimationController::Percent() const {
  if (status_ == FXTaskStatus::Stopped || !run_)
    return 1;
  return static_cast<float>(run_->step_value.load()) / static_cast<float>(run_->total_step - 1);
}

void FXAnimationController::SetRunning(bool ARunning) {
  if (ARunning == Running())
    return;
  if (ARunning) {
    Start();
  } else {
    Stop();
  }
}

// The worker heeds a pause at WaitWhilePaused, before its next step. A paused run does not count
// as Stopped, so Start does nothing during it.
void FXAnimationController::SetPaused(bool Paused) {
  if (status_ == FXTaskStatus::Stopped || !worker_)
    return;
  worker_->SetPaused(Paused);
  status_ = Paused ? FXTaskStatus::Paused : FXTaskStatus::Running;
}

bool FXAnimationController::ValidateProperty() const {
  if (PropertyName.empty())
    return false;
  try {
    // ResolvePropertyPath cuts its argument down to the last name, so it gets a copy and
    // PropertyName stays whole.
    std::wstring name = PropertyName;
    const platform::PropertyObject* holder = ResolvePropertyPath(Component, name);
    const platform::PropertyInfo* info = holder->Properties().Find(name);
    // A property that cannot be written would fail at every step: refuse it here, like one of another kind.
    return info && AcceptsValueKind(info->kind) && info->setInteger;
  } catch (const std::exception&) {
    return false;
  }
}

// A refusal raises nothing; the status just stays Stopped. Without a Component the steps and
// events still run, but StartFromCurrent is refused because there is no value to read.
void FXAnimationController::Start() {
  if (status_ != FXTaskStatus::Stopped)
    return;
  const bool component_based = Component != nullptr;
  if (!component_based && StartFromCurrent)
    return;
  if (component_based && !ValidateProperty())
    return;

  std::shared_ptr<Run> run = CreateRun();
  // The worker goes by these copies, so a setting changed during a run counts from the next Start.
  run->delay = Delay();
  run->kind = Kind;
  run->inverse = Inverse;
  run->latency_adjustments = LatencyAdjustments;
  run->latency_can_skip_steps = LatencyCanSkipSteps;
  run->loop = Loop;
  run->loop_inverse = LoopInverse;
  run->loop_delay = LoopDelay;
  run->component_based = component_based;
  run->component = Component;
  if (component_based)
    run->component_alive = Component->Lifetime();
  run->property_name = PropertyName;
  run->owner_alive = lifetime_.Watch();
  const StepTiming timing = Timing();
  run->total_step = timing.total_step;
  run->sleep_step = timing.sleep_step;
  // This is the last refusal; the previous run and its worker are left alone until it has passed.
  if (!PrepareRun(*run))
    return;

  // A worker told to stop may still be winding down; it keeps to its own run and ends at its next check.
  std::erase_if(retiring_, [](const auto& worker) { return worker->Finished(); });
  if (run_)
    run_->stopped = true;
  // A Start made inside OnFinish arrives while the old worker is still in ExecuteAnimation, so
  // that worker is kept in retiring_ rather than released here.
  if (worker_) {
    worker_->Terminate();
    if (!worker_->Finished())
      retiring_.push_back(std::move(worker_));
    worker_.reset();
  }
  run_ = run;
  status_ = FXTaskStatus::Running;
  // The lambda holds its own shared_ptr, so the Run stays valid for this worker after run_ is
  // replaced.
  worker_ = host_.CreateWorker([this, run](platform::ThreadContext& context) { ExecuteAnimation(*run, context); });
  worker_->Start();
}

void FXAnimationController::StartInverse() {
  if (status_ != FXTaskStatus::Stopped)
    return;
  // The flip stays in Inverse, so a further call after the run has finished plays the other way
  // again.
  Inverse = !Inverse;
  Start();
}

void FXAnimationController::Stop() {
  if (status_ == FXTaskStatus::Stopped)
    return;
  if (run_)
    run_->stopped = true;
  if (worker_)
    worker_->Terminate();
  status_ = FXTaskStatus::Stopped;
}

void FXAnimationController::Restart() {
  if (status_ == FXTaskStatus::Stopped)
    return;
  // Stop has to come first, because Start returns at once unless the status is Stopped.
  Stop();
  Start();
}

bool FXAnimationController::Ended(const Run& ARun, const platform::ThreadContext& Context) {
  return ARun.stopped.load() || Context.Terminated() || ARun.owner_alive.expired();
}

bool FXAnimationController::OnMainThread(Run& ARun,
                                         platform::ThreadContext& Context,
                                         const std::function<void()>& Call) {
  return HandOver(
      Context, [&] { return Ended(ARun, Context); }, Call);
}

bool FXAnimationController::WaitDelay(Run& ARun, platform::ThreadContext& Context) {
  const DelaySegments delay = ComputeDelaySegments(ARun.delay);
  // Sleeping in segments lets a stop during a long delay be noticed at the next segment.
  for (int i = 0; i < delay.count && !Ended(ARun, Context); ++i)
    Context.Sleep(static_cast<unsigned>(delay.segment_ms));
  return !Ended(ARun, Context);
}

// After each hand-over to the main thread the controller may be gone: every path checks the run first.
void FXAnimationController::ExecuteAnimation(Run& ARun, platform::ThreadContext& Context) {
  if (!WaitDelay(ARun, Context))
    return;
  if (!OnMainThread(ARun, Context, [&] {
        if (OnStart)
          OnStart(*this);
      })) {
    return;
  }
  for (;;) {
    // Each pass begins at step 0 with no due time, so a loop delay is not taken for lateness.
    ARun.step_value = 0;
    std::optional<std::uint64_t> due;  // when the pause before this step was asked to end
    while (ARun.step_value < ARun.total_step) {
      Context.WaitWhilePaused();
      if (Ended(ARun, Context))
        return;
      const std::uint64_t started = Context.NowMs();
      const std::uint64_t noted = ARun.latency_adjustments ? LatencyOrigin(due, started, ARun.sleep_step) : started;
      const int step = ARun.step_value;
      if (!OnMainThread(ARun, Context, [&] {
            DoStepValue(ARun);
            // Setting the property may have stopped the run or destroyed the controller.
            if (!Ended(ARun, Context) && OnStep)
              OnStep(*this, step, ARun.total_step);
          })) {
        return;
      }
      int next = step;
      // Nothing is left to wait for after the last step: 50 steps have at most 49 pauses.
      if (step < ARun.total_step - 1 && ARun.sleep_step > 0) {
        const std::uint64_t done = Context.NowMs();
        const StepPause pause = PauseAfterStep(step, ARun.total_step, ARun.sleep_step, ARun.latency_adjustments,
                                               ARun.latency_can_skip_steps, done - noted);
        // The pause may also move the position: if it returns 7 after step 5, steps 6 and 7 are
        // passed over and 8 is next.
        next = pause.step_value;
        ARun.step_value = next;
        due = done + static_cast<std::uint64_t>(pause.pause_ms);
        if (pause.pause_ms > 0)
          Context.Sleep(static_cast<unsigned>(pause.pause_ms));
      }
      ARun.step_value = next + 1;
    }
    if (Ended(ARun, Context))
      return;
    if (!ARun.loop) {
      OnMainThread(ARun, Context, [&] {
        // Set before OnFinish so that the handler can call Start again.
        status_ = FXTaskStatus::Stopped;
        if (OnFinish)
          OnFinish(*this);
      });
      return;
    }
    if (ARun.loop_delay && !WaitDelay(ARun, Context))
      return;
    if (ARun.loop_inverse)
      ARun.inverse = !ARun.inverse;
    if (!OnMainThread(ARun, Context, [&] {
          // Written back before OnLoop, so the handler sees the direction of the coming pass.
          Inverse = ARun.inverse;
          if (OnLoop)
            OnLoop(*this);
        })) {
      return;
    }
  }
}

void FXAnimationController::DoStepValue(Run&) {}

FXIntAnim::~FXIntAnim() {
  // The worker calls the virtual DoStepValue, so it must be shut down while the FXIntAnim part
  // still exists; the base destructor would be too late.
  ShutDownWorkers();
}

bool FXIntAnim::AcceptsValueKind(platform::PropertyKind Kind) const {
  return Kind == platform::PropertyKind::Integer || Kind == platform::PropertyKind::Int64;
}

bool FXIntAnim::PrepareRun(Run& ARun) {
  // Relies on CreateRun having made an IntRun.
  auto& values = static_cast<IntRun&>(ARun);
  if (StartFromCurrent) {
    // Read here, on the main thread, so that the worker never touches the component itself.
    try {
      StartValue = TruncToInt(static_cast<double>(GetPropertyValue(ARun.component, ARun.property_name)));
    } catch (const std::exception&) {
      return false;
    }
  }
  values.start_value = StartValue;
  values.end_value = EndValue;
  // Widened before subtracting: from -2000000000 to 2000000000 the distance is 4000000000, more
  // than an int holds.
  values.delta = static_cast<std::int64_t>(EndValue) - StartValue;
  return true;
}

void FXIntAnim::DoStepValue(Run& ARun) {
  auto& values = static_cast<IntRun&>(ARun);
  // An inverse run starts at the end value and negates the distance. From 0 to 100 the base is 100
  // and the delta -100; an offset of -25.7 is cut to -25 and gives 75.
  const int base = ARun.inverse ? values.end_value : values.start_value;
  const double delta = static_cast<double>(ARun.inverse ? -values.delta : values.delta);
  const int value = TruncToInt(base + std::trunc(AnimationValue(ARun.kind, ARun.step_value, ARun.total_step, delta)));
  current_value_ = value;
  if (ARun.component_based && !ARun.component_alive.expired())
    SetPropertyValue(ARun.component, ARun.property_name, value);
}

}  // namespace lyra
