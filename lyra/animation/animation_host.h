#pragma once
// What the animators need from their surroundings: workers that hand calls to the main thread, a clock and
// a sleep. The program uses the system's threads (SystemAnimationHost); tests use a clock that only moves
// when the animation sleeps, and workers that run inline.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/thread_context.h"

namespace lyra {

// The owner's side of a worker; the body sees its platform::ThreadContext.
class AnimationWorker {
 public:
  virtual ~AnimationWorker() = default;  // terminates and waits, as platform::Thread's destructor
  virtual void Start() = 0;
  virtual void Terminate() = 0;
  virtual bool Finished() const = 0;
  virtual void WaitFor() = 0;
  virtual void SetPaused(bool Paused) = 0;
};

class AnimationHost {
 public:
  using Body = std::function<void(platform::ThreadContext&)>;

  virtual ~AnimationHost() = default;
  // A suspended worker that runs `ABody` when started.
  virtual std::unique_ptr<AnimationWorker> CreateWorker(Body ABody) = 0;
  // Clock and sleep of the calling thread, for the animators that run inside the call that starts them.
  virtual std::uint64_t NowMs() = 0;
  virtual void Sleep(unsigned Ms) = 0;
};

}  // namespace lyra
