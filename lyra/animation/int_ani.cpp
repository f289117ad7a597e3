/*
 * Start copies the settings, then a worker computes the eased values and hands each one to the
 * main thread, where Deliver stores it and calls OnSync. After the last value Done calls OnDone
 * and may delete the animation. The lifetime token links the two sides: the worker checks its
 * watch after sleeping and with every hand-over, and stops once the animation is gone.
 */
#include "lyra/animation/int_ani.h"

#include "lyra/animation/animation_timing.h"
#include "lyra/animation/worker_steps.h"

namespace lyra {

TIntAni::TIntAni(AnimationHost& Host) : host_(Host) {
  UpdateFunction();
}

TIntAni::TIntAni(AnimationHost& Host,
                 bool FreeOnFinish,
                 TAniKind AniKind,
                 TAniFunctionKind AniFunctionKind,
                 int StartValue,
                 int DeltaValue,
                 TAniSyncProc SyncProc,
                 TAniDoneProc DoneProc)
    : AniKind(AniKind),
      AniFunctionKind(AniFunctionKind),
      StartValue(StartValue),
      DeltaValue(DeltaValue),
      OnSync(std::move(SyncProc)),
      OnDone(std::move(DoneProc)),
      host_(Host),
      free_on_finish_(FreeOnFinish) {
  UpdateFunction();
}

TIntAni::~TIntAni() {
  // Values still on their way find the token cleared; the worker ends at its next check.
  lifetime_.Clear();
  worker_.reset();
}

bool TIntAni::UpdateFunction() {
  function_ = ChooseAniFunction(AniKind, AniFunctionKind);
  return function_ != nullptr;
}

bool TIntAni::Running() const {
  return worker_ && !worker_->Finished();
}

void TIntAni::WaitFor() {
  if (worker_)
    worker_->WaitFor();
}

void TIntAni::Deliver(int Value, double Percent) {
  // The guard silences the callbacks only; the worker keeps stepping to its end.
  if (Guard && Guard->expired())
    return;
  CurrentValue = Value;
  percent_ = Percent;
  if (OnSync)
    OnSync(Value);
}

void TIntAni::Done() {
  if (!Guard || !Guard->expired()) {
    if (OnDone)
      OnDone();
  }
  // Outside the guard check, so the animation frees itself even when the guarded control is gone
  // and OnDone was skipped.
  if (free_on_finish_)
    delete this;
}

void TIntAni::Start() {
  // The worker is kept after it finishes, which is what makes a second Start do nothing.
  if (worker_)
    return;
  const bool chosen = UpdateFunction();
  // Copied here so that the worker reads no settings of the animation, and changes made after
  // Start do not affect the run.
  const TAniFunction curve = function_;
  const unsigned duration = Duration;
  const unsigned delay = DelayStartTime;
  const int steps = Step;
  const int start = StartValue;
  const int delta = DeltaValue;
  const platform::LifetimeWatch alive = lifetime_.Watch();
  worker_ = host_.CreateWorker([=, this](platform::ThreadContext& context) {
    if (!chosen)
      return;
    // After every hand-over the animation may have been destroyed: check before touching it again.
    auto hand = [&](const std::function<void()>& call) {
      return HandOver(
          context, [&] { return alive.expired(); }, call);
    };
    if (delay > 0)
      context.Sleep(delay);
    if (alive.expired())
      return;
    const int interval = steps > 0 ? RoundHalfEven(static_cast<double>(duration) / steps) : 0;
    // Without steps the run jumps to its end; without a duration every step stands at the end of the curve.
    int value = start + delta;
    double percent = 1;
    for (int i = 1; i <= steps; ++i) {
      // With 400 ms and 25 steps the interval is 16 ms, so step 5 stands at 80 / 400 = 0.2 of the
      // curve.
      percent = duration > 0 ? static_cast<double>(i) * interval / duration : 1.0;
      value = start + RoundHalfEven(static_cast<double>(curve(static_cast<float>(percent))) * delta);
      if (!hand([&] { Deliver(value, percent); }))
        return;
      if (interval > 0)
        context.Sleep(static_cast<unsigned>(interval));
      if (alive.expired())
        return;
    }
    // Hands over the last value once more; with 0 steps this is the only delivery, the end value
    // at 1.
    if (!hand([&] { Deliver(value, percent); }))
      return;
    // Must stay last, since Done may delete the animation.
    hand([&] { Done(); });
  });
  worker_->Start();
}

}  // namespace lyra
