#pragma once
// TIntAni: walks an easing curve in a fixed number of steps on a worker and hands every value to the main
// thread. The run cannot be cut short by Terminate; destroying the animation ends it and drops the values
// still on their way.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "lyra/animation/ani_collection.h"
#include "lyra/animation/animation_host.h"
#include "platform/lifetime.h"

namespace lyra {

using TAniSyncProc = std::function<void(int Value)>;
using TAniDoneProc = std::function<void()>;

class TIntAni {
 public:
  explicit TIntAni(AnimationHost& Host);
  // With `FreeOnFinish` the animation deletes itself after OnDone: create it with new and do not keep it.
  TIntAni(AnimationHost& Host,
          bool FreeOnFinish,
          TAniKind AniKind,
          TAniFunctionKind AniFunctionKind,
          int StartValue,
          int DeltaValue,
          TAniSyncProc SyncProc,
          TAniDoneProc DoneProc);
  ~TIntAni();
  TIntAni(const TIntAni&) = delete;
  TIntAni& operator=(const TIntAni&) = delete;

  int CurrentValue = 0;  // the last delivered value (updated on the main thread)
  std::uint8_t Step = 25;
  unsigned Duration = 400;  // milliseconds
  unsigned DelayStartTime = 0;
  TAniKind AniKind = TAniKind::akIn;
  TAniFunctionKind AniFunctionKind = TAniFunctionKind::afkLinear;
  int StartValue = 0;
  int DeltaValue = 0;
  TAniSyncProc OnSync;
  TAniDoneProc OnDone;
  // The control the callbacks touch: once it is destroyed the run delivers nothing more.
  std::optional<platform::LifetimeWatch> Guard;

  int EndValue() const { return StartValue + DeltaValue; }
  void SetEndValue(int Value) { DeltaValue = Value - StartValue; }
  double Percent() const { return percent_; }
  bool Running() const;
  bool FreeOnFinish() const { return free_on_finish_; }

  // Chooses the curve from AniKind and AniFunctionKind; false for values outside the enumerations.
  bool UpdateFunction();
  // Starts the run with the settings as they are now; once only.
  void Start();
  // Only marks the animation: the run always completes.
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  // Waits for the run to complete; on the main thread it delivers the pending values meanwhile.
  void WaitFor();

 private:
  void Deliver(int Value, double Percent);
  void Done();

  AnimationHost& host_;
  bool free_on_finish_ = false;
  bool terminated_ = false;
  double percent_ = 0;
  TAniFunction function_ = nullptr;
  platform::LifetimeToken lifetime_;
  std::unique_ptr<AnimationWorker> worker_;  // last member: its destructor ends the run first
};

}  // namespace lyra
