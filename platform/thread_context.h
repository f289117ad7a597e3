#pragma once
// The side of a worker thread that its body sees; the threads themselves are platform::Thread (thread_win.h).

#include <cstdint>
#include <functional>

namespace platform {

// What a running thread body sees of its thread. It stays valid for the whole body, even when the owning
// Thread object was destroyed meanwhile.
class ThreadContext {
 public:
  virtual ~ThreadContext() = default;
  virtual bool Terminated() const = 0;
  // Sleeps up to `ms`, ending early when the thread is told to terminate. False when terminated.
  virtual bool Sleep(unsigned ms) = 0;
  // Holds while the owner has paused the thread (and not terminated it).
  virtual void WaitWhilePaused() = 0;
  // Runs `call` on the main thread and waits for it. False when the call threw (the edge catches it).
  virtual bool Synchronize(const std::function<void()>& call) = 0;
  // Milliseconds of a monotonic clock.
  virtual std::uint64_t NowMs() const = 0;
};

}  // namespace platform
