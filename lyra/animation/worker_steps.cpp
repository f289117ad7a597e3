/*
 * Passes calls to the main thread, testing for the end of the run right before the call and again
 * after it.
 */
#include "lyra/animation/worker_steps.h"

namespace lyra {

bool HandOver(platform::ThreadContext& Context, const std::function<bool()>& Ended, const std::function<void()>& Call) {
  Context.Synchronize([&] {
    if (!Ended())
      Call();
  });
  return !Ended();
}

void RunSteps(platform::ThreadContext& Context,
              const platform::LifetimeWatch& Owner,
              unsigned FrameMs,
              const std::function<bool()>& Step) {
  const auto gone = [&Owner] { return !platform::IsAlive(Owner); };
  bool more = true;
  while (more) {
    // Cleared first, so a step skipped for a dead owner ends the loop.
    more = false;
    HandOver(Context, gone, [&] { more = Step(); });
    if (more && !Context.Sleep(FrameMs))
      more = false;
  }
}

}  // namespace lyra
