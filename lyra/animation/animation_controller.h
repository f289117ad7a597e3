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
#include "lyra/animation/animation_types.h"
#include "platform/lifetime.h"
#include "platform/properties.h"

namespace lyra {

class FXAnimationController {
 public:
  using TNotifyEvent = std::function<void(FXAnimationController& Sender)>;
  using TAniStepEvent = std::function<void(FXAnimationController& Sender, int Step, int TotalSteps)>;

  explicit FXAnimationController(AnimationHost& Host);
  // Stops the run and waits for its worker (see platform::Thread for the one case where it cannot wait).
  virtual ~FXAnimationController();
  FXAnimationController(const FXAnimationController&) = delete;
  FXAnimationController& operator=(const FXAnimationController&) = delete;

  float Delay() const { return delay_; }
  void SetDelay(float Seconds) { delay_ = Seconds; }
  int DelayMaxSegment() const { return delayMaxSegment_; }
  void SetDelayMaxSegment(int Value);
  float Duration() const { return duration_; }
  void SetDuration(float Seconds);
  int Steps() const { return steps_; }
  void SetSteps(int Value);

  FXAnimationKind Kind = FXAnimationKind::Linear;
  bool Inverse = false;
  bool LatencyAdjustments = false;
  bool LatencyCanSkipSteps = true;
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
    bool latencyAdjustments = false;
    bool latencyCanSkipSteps = true;
    bool loop = false;
    bool loopInverse = false;
    bool loopDelay = false;
    bool componentBased = false;
    platform::PropertyObject* component = nullptr;
    platform::LifetimeWatch componentAlive;
    std::wstring propertyName;
    int totalStep = 2;
    int sleepStep = 1;
    std::atomic<int> stepValue{0};
    std::atomic<bool> stopped{false};
    platform::LifetimeWatch ownerAlive;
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
  float delay_ = 0;
  int delayMaxSegment_ = 2;
  float duration_ = 2.0f;
  int steps_ = 0;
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
  int CurrentValue() const { return currentValue_; }

 protected:
  struct IntRun : Run {
    int startValue = 0;
    int endValue = 0;
    std::int64_t delta = 0;  // the distance between two integers can exceed an integer
  };

  std::shared_ptr<Run> CreateRun() const override { return std::make_shared<IntRun>(); }
  bool PrepareRun(Run& ARun) override;
  bool AcceptsValueKind(platform::PropertyKind Kind) const override;
  void DoStepValue(Run& ARun) override;

 private:
  int currentValue_ = 0;
};

}  // namespace lyra
