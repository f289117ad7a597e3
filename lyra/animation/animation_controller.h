#pragma once
// FXAnimationController and FXIntAnim: animate a named integer property of a component on a worker, with a
// start delay, a step count, latency adjustment, loops, pause and stop.
//
// Each run keeps its own copy of the settings and its own step counter, so a worker that was told to stop
// never touches the state of a run started after it. Everything that touches the controller, its handlers
// or the component runs on the main thread and first checks that the run is still live.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lyra/animation/animation_host.h"
#include "lyra/animation/animation_settings.h"
#include "lyra/animation/animation_types.h"
#include "platform/lifetime.h"
#include "platform/properties.h"

namespace lyra {

class FXAnimationController : public FXAnimationSettings {
 public:
  using TNotifyEvent = std::function<void(FXAnimationController& Sender)>;
  using TAniStepEvent = std::function<void(FXAnimationController& Sender, int Step, int TotalSteps)>;

  explicit FXAnimationController(AnimationHost& Host);
  // Stops the run and waits for its worker (see platform::Thread for the one case where it cannot wait).
  virtual ~FXAnimationController();
  FXAnimationController(const FXAnimationController&) = delete;
  FXAnimationController& operator=(const FXAnimationController&) = delete;

  bool StartFromCurrent = false;
  bool Loop = false;
  bool LoopInverse = false;
  bool LoopDelay = false;
  std::wstring PropertyName;
  platform::PropertyObject* Component = nullptr;  // not owned

  TNotifyEvent OnStart;
  TNotifyEvent OnFinish;
  TNotifyEvent OnLoop;
  TAniStepEvent OnStep;

  float Percent() const;
  FXTaskStatus Status() const { return status_; }
  bool Running() const { return status_ == FXTaskStatus::Running; }
  void SetRunning(bool ARunning);
  bool Paused() const { return status_ == FXTaskStatus::Paused; }
  void SetPaused(bool Paused);

  void Start();
  void StartInverse();
  void Stop();
  void Restart();

 protected:
  struct Run {
    virtual ~Run() = default;
    float delay = 0;
    FXAnimationKind kind = FXAnimationKind::Linear;
    bool inverse = false;
    bool latency_adjustments = false;
    bool latency_can_skip_steps = true;
    bool loop = false;
    bool loop_inverse = false;
    bool loop_delay = false;
    bool component_based = false;
    platform::PropertyObject* component = nullptr;
    platform::LifetimeWatch component_alive;
    std::wstring property_name;
    int total_step = 2;
    int sleep_step = 1;
    std::atomic<int> step_value{0};
    std::atomic<bool> stopped{false};
    platform::LifetimeWatch owner_alive;
  };

  // The run object of this class, and its values taken on the main thread when the run starts. False
  // refuses the start.
  virtual std::shared_ptr<Run> CreateRun() const { return std::make_shared<Run>(); }
  virtual bool PrepareRun(Run&) { return true; }
  // The property kinds this controller can animate; none in the base class.
  virtual bool AcceptsValueKind(platform::PropertyKind) const { return false; }

  // The step loop, on the worker.
  virtual void ExecuteAnimation(Run& ARun, platform::ThreadContext& Context);
  // One step's value, on the main thread, in the same call as OnStep: whoever reads the value there also
  // sees what OnStep drew from it.
  virtual void DoStepValue(Run& ARun);

  // Runs `Call` on the main thread unless the run was stopped or the controller destroyed meanwhile. False
  // when the worker must end (and then touches nothing of the controller again).
  static bool OnMainThread(Run& ARun, platform::ThreadContext& Context, const std::function<void()>& Call);
  // Stops every worker of this controller and waits for them. Every destructor of the hierarchy calls it
  // first, while its own step code still exists.
  void ShutDownWorkers();

 private:
  bool ValidateProperty() const;
  static bool Ended(const Run& ARun, const platform::ThreadContext& Context);
  static bool WaitDelay(Run& ARun, platform::ThreadContext& Context);

  AnimationHost& host_;
  FXTaskStatus status_ = FXTaskStatus::Stopped;
  std::shared_ptr<Run> run_;
  platform::LifetimeToken lifetime_;
  std::vector<std::unique_ptr<AnimationWorker>> retiring_;  // stopped workers still winding down
  std::unique_ptr<AnimationWorker> worker_;
};

class FXIntAnim : public FXAnimationController {
 public:
  explicit FXIntAnim(AnimationHost& Host) : FXAnimationController(Host) {}
  ~FXIntAnim() override;

  int StartValue = 0;
  int EndValue = 0;
  int CurrentValue() const { return current_value_; }

 protected:
  struct IntRun : Run {
    int start_value = 0;
    int end_value = 0;
    std::int64_t delta = 0;  // the distance between two integers can exceed an integer
  };

  std::shared_ptr<Run> CreateRun() const override { return std::make_shared<IntRun>(); }
  bool PrepareRun(Run& ARun) override;
  bool AcceptsValueKind(platform::PropertyKind Kind) const override;
  void DoStepValue(Run& ARun) override;

 private:
  int current_value_ = 0;
};

}  // namespace lyra
