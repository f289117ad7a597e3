#pragma once
// Worker threads with a blocking hand-over to the main thread.
//
// A worker's Synchronize runs a call on the main thread and waits for it. Every wait of the main thread for a
// worker (WaitFor, the owner's destructor) keeps running pending synchronised calls, so a worker blocked in
// Synchronize and a main thread waiting for that worker never deadlock each other. Synchronize called on the
// main thread runs the call directly.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/thread_context.h"

namespace platform {

class Thread {
 public:
  using Body = std::function<void(ThreadContext&)>;

  // Created suspended; Start runs `body` on a new thread. An exception from the body ends the thread and
  // goes to the application's error report on the main thread.
  explicit Thread(Body body);
  // Terminates a running thread and waits for it. Inside one of this thread's own synchronised calls (or on
  // the thread itself) it cannot wait without deadlock: it then leaves the terminated thread to end alone.
  ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Starts the thread once; later calls do nothing. Throws OsError when the thread cannot be created.
  void Start();
  void Terminate();
  bool Terminated() const;
  bool Started() const;
  bool Finished() const;
  // Cooperative pause: the body holds at its next Sleep or WaitWhilePaused. Never suspends it mid-call.
  void SetPaused(bool paused);
  bool Paused() const;
  // Waits until the body has returned; on the main thread it runs pending synchronised calls meanwhile.
  // Returns at once on the thread itself and inside one of its own synchronised calls, which it would
  // otherwise wait for forever.
  void WaitFor();
  // As WaitFor, bounded. True when the body has returned.
  bool WaitFor(unsigned timeout_ms);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

// The thread that runs the message loop of the program (the one that started it).
bool IsMainThread();
// Runs `call` on the main thread and waits for it; directly when already there. False when the call threw.
bool SynchronizeWithMainThread(const std::function<void()>& call);
// Queues `call` to run on the main thread without waiting for it. False when there is no main-thread
// window yet (see PrepareMainThread) or the queue refused it.
bool PostToMainThread(std::function<void()> call);
// Creates the main thread's hidden window for synchronised calls. Start does it as needed; call it once on
// the main thread when workers are started from other threads.
void PrepareMainThread();
// Milliseconds of the high-resolution monotonic clock.
std::uint64_t MonotonicMs();
// Dispatches every message waiting in the calling thread's queue.
void ProcessMessages();

}  // namespace platform
