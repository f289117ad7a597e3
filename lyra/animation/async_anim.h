#pragma once
// FXAsyncAnim and FXAsyncIntAnim: the controller's timing rules without a thread. Start runs the whole
// animation on the calling thread and returns when it has finished or was stopped from a handler.

#include <atomic>
#include <cstdint>
#include <functional>

#include "lyra/animation/animation_host.h"
#include "lyra/animation/animation_settings.h"
#include "lyra/animation/animation_types.h"
#include "platform/lifetime.h"

namespace lyra {

class FXAsyncAnim : public FXAnimationSettings {
 public:
  using TProc = std::function<void()>;
  using TStepProc = std::function<void(int Step, int TotalSteps)>;

  explicit FXAsyncAnim(AnimationHost& Host) : FXAnimationSettings(1), host_(Host) {}
  virtual ~FXAsyncAnim() = default;
  FXAsyncAnim(const FXAsyncAnim&) = delete;
  FXAsyncAnim& operator=(const FXAsyncAnim&) = delete;

  // The animation deletes itself after OnFinish: create it with new and do not keep it.
  bool FreeOnFinish = false;

  TProc OnStart;
  TStepProc OnStep;
  TProc OnFinish;

  float Percent() const;
  FXTaskStatus Status() const { return status_; }
  bool Running() const { return status_ == FXTaskStatus::Running; }
  // Only changes the status; the loop holds while it is paused. Another thread may lift the pause.
  bool Paused() const { return status_ == FXTaskStatus::Paused; }
  void SetPaused(bool Paused);

  void Start();
  // Ends the loop at its next check; the animation stays Running and does not free itself.
  void Stop() { canceled_ = true; }

 protected:
  virtual void ExecuteAnimation();
  virtual void DoStepValue() {}
  virtual void PrepareRun() {}

  int StepValue() const { return step_value_; }
  int TotalStep() const { return total_step_; }

 private:
  bool WaitDelay();

  AnimationHost& host_;
  std::atomic<bool> canceled_{false};
  std::atomic<FXTaskStatus> status_{FXTaskStatus::Stopped};
  std::atomic<int> step_value_{0};
  int total_step_ = 2;
  int sleep_step_ = 1;
  platform::LifetimeToken lifetime_;
};

class FXAsyncIntAnim : public FXAsyncAnim {
 public:
  using TValueCall = std::function<void(int Value)>;

  explicit FXAsyncIntAnim(AnimationHost& Host) : FXAsyncAnim(Host) {}

  int StartValue = 0;
  int EndValue = 0;
  int CurrentValue() const { return current_value_; }
  TValueCall OnValue;

 protected:
  void PrepareRun() override { delta_ = static_cast<std::int64_t>(EndValue) - StartValue; }
  void DoStepValue() override;

 private:
  std::int64_t delta_ = 0;
  int current_value_ = 0;
};

}  // namespace lyra
