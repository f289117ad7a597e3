#include "lyra/animation/animation_controller.h"

#include <cmath>

#include "lyra/animation/animation_component.h"
#include "lyra/animation/animation_timing.h"
#include "lyra/animation/animation_value.h"
#include "lyra/animation/worker_steps.h"

namespace lyra {

FXAnimationController::FXAnimationController(AnimationHost& host) : host_(host) {}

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

void FXAnimationController::SetDelayMaxSegment(int value) {
  if (value >= 0)
    delayMaxSegment_ = value;
}

void FXAnimationController::SetDuration(float seconds) {
  if (seconds >= 0)
    duration_ = seconds;
}

void FXAnimationController::SetSteps(int value) {
  if (value >= 0)
    steps_ = value;
}

float FXAnimationController::Percent() const {
  if (status_ == FXTaskStatus::Stopped || !run_)
    return 1;
  return static_cast<float>(run_->stepValue.load()) / static_cast<float>(run_->totalStep - 1);
}

void FXAnimationController::SetRunning(bool running) {
  if (running == Running())
    return;
  if (running) {
    Start();
  } else {
    Stop();
  }
}

void FXAnimationController::SetPaused(bool paused) {
  if (status_ == FXTaskStatus::Stopped || !worker_)
    return;
  worker_->SetPaused(paused);
  status_ = paused ? FXTaskStatus::Paused : FXTaskStatus::Running;
}

bool FXAnimationController::ValidateProperty() const {
  if (PropertyName.empty())
    return false;
  try {
    std::wstring name = PropertyName;
    const platform::PropertyObject* holder = ResolvePropertyPath(Component, name);
    const platform::PropertyInfo* info = holder->Properties().Find(name);
    // A property that cannot be written would fail at every step: refuse it here, like one of another kind.
    return info && AcceptsValueKind(info->kind) && info->setInteger;
  } catch (const std::exception&) {
    return false;
  }
}

void FXAnimationController::Start() {
  if (status_ != FXTaskStatus::Stopped)
    return;
  const bool componentBased = Component != nullptr;
  if (!componentBased && StartFromCurrent)
    return;
  if (componentBased && !ValidateProperty())
    return;

  std::shared_ptr<Run> run = CreateRun();
  run->delay = delay_;
  run->kind = Kind;
  run->inverse = Inverse;
  run->latencyAdjustments = LatencyAdjustments;
  run->latencyCanSkipSteps = LatencyCanSkipSteps;
  run->loop = Loop;
  run->loopInverse = LoopInverse;
  run->loopDelay = LoopDelay;
  run->componentBased = componentBased;
  run->component = Component;
  if (componentBased)
    run->componentAlive = Component->Lifetime();
  run->propertyName = PropertyName;
  run->ownerAlive = lifetime_.Watch();
  const StepTiming timing = ComputeStepTiming(steps_, duration_);
  run->totalStep = timing.totalStep;
  run->sleepStep = timing.sleepStep;
  if (!PrepareRun(*run))
    return;

  // A worker told to stop may still be winding down; it keeps to its own run and ends at its next check.
  std::erase_if(retiring_, [](const auto& worker) { return worker->Finished(); });
  if (run_)
    run_->stopped = true;
  if (worker_) {
    worker_->Terminate();
    if (!worker_->Finished())
      retiring_.push_back(std::move(worker_));
    worker_.reset();
  }
  run_ = run;
  status_ = FXTaskStatus::Running;
  worker_ = host_.CreateWorker([this, run](platform::ThreadContext& context) { ExecuteAnimation(*run, context); });
  worker_->Start();
}

void FXAnimationController::StartInverse() {
  if (status_ != FXTaskStatus::Stopped)
    return;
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
  Stop();
  Start();
}

bool FXAnimationController::Ended(const Run& run, const platform::ThreadContext& context) {
  return run.stopped.load() || context.Terminated() || run.ownerAlive.expired();
}

bool FXAnimationController::OnMainThread(Run& run,
                                         platform::ThreadContext& context,
                                         const std::function<void()>& call) {
  return HandOver(
      context, [&] { return Ended(run, context); }, call);
}

bool FXAnimationController::WaitDelay(Run& run, platform::ThreadContext& context) {
  const DelaySegments delay = ComputeDelaySegments(run.delay);
  for (int i = 0; i < delay.count && !Ended(run, context); ++i)
    context.Sleep(static_cast<unsigned>(delay.segmentMs));
  return !Ended(run, context);
}

// After each hand-over to the main thread the controller may be gone: every path checks the run first.
void FXAnimationController::ExecuteAnimation(Run& run, platform::ThreadContext& context) {
  if (!WaitDelay(run, context))
    return;
  if (!OnMainThread(run, context, [&] {
        if (OnStart)
          OnStart(*this);
      })) {
    return;
  }
  for (;;) {
    run.stepValue = 0;
    while (run.stepValue < run.totalStep) {
      context.WaitWhilePaused();
      if (Ended(run, context))
        return;
      const std::uint64_t noted = context.NowMs();
      const int step = run.stepValue;
      if (!OnMainThread(run, context, [&] {
            DoStepValue(run);
            // Setting the property may have stopped the run or destroyed the controller.
            if (!Ended(run, context) && OnStep)
              OnStep(*this, step, run.totalStep);
          })) {
        return;
      }
      int next = step;
      if (step < run.totalStep - 1 && run.sleepStep > 0) {
        const StepPause pause = PauseAfterStep(step, run.totalStep, run.sleepStep, run.latencyAdjustments,
                                               run.latencyCanSkipSteps, context.NowMs() - noted);
        next = pause.stepValue;
        run.stepValue = next;
        if (pause.pauseMs > 0)
          context.Sleep(static_cast<unsigned>(pause.pauseMs));
      }
      run.stepValue = next + 1;
    }
    if (Ended(run, context))
      return;
    if (!run.loop) {
      OnMainThread(run, context, [&] {
        status_ = FXTaskStatus::Stopped;
        if (OnFinish)
          OnFinish(*this);
      });
      return;
    }
    if (run.loopDelay && !WaitDelay(run, context))
      return;
    if (run.loopInverse)
      run.inverse = !run.inverse;
    if (!OnMainThread(run, context, [&] {
          Inverse = run.inverse;
          if (OnLoop)
            OnLoop(*this);
        })) {
      return;
    }
  }
}

void FXAnimationController::DoStepValue(Run&) {}

FXIntAnim::~FXIntAnim() {
  ShutDownWorkers();
}

bool FXIntAnim::AcceptsValueKind(platform::PropertyKind kind) const {
  return kind == platform::PropertyKind::Integer || kind == platform::PropertyKind::Int64;
}

bool FXIntAnim::PrepareRun(Run& run) {
  auto& values = static_cast<IntRun&>(run);
  if (StartFromCurrent) {
    // Read here, on the main thread, so that the worker never touches the component itself.
    try {
      StartValue = TruncToInt(static_cast<double>(GetPropertyValue(run.component, run.propertyName)));
    } catch (const std::exception&) {
      return false;
    }
  }
  values.startValue = StartValue;
  values.endValue = EndValue;
  values.delta = static_cast<std::int64_t>(EndValue) - StartValue;
  return true;
}

void FXIntAnim::DoStepValue(Run& run) {
  auto& values = static_cast<IntRun&>(run);
  const int base = run.inverse ? values.endValue : values.startValue;
  const double delta = static_cast<double>(run.inverse ? -values.delta : values.delta);
  const int value = TruncToInt(base + std::trunc(AnimationValue(run.kind, run.stepValue, run.totalStep, delta)));
  currentValue_ = value;
  if (run.componentBased && !run.componentAlive.expired())
    SetPropertyValue(run.component, run.propertyName, value);
}

}  // namespace lyra
