#pragma once
// The lifetime discipline of the animation workers, written once: a worker hands its calls to the main
// thread and, after every hand-over, asks again whether what it animates still exists.

#include <functional>

#include "platform/lifetime.h"
#include "platform/thread_context.h"

namespace lyra {

// Runs `Call` on the main thread unless `Ended()` says the run is over (the owner gone, the run stopped);
// answers whether the run goes on after the call.
bool HandOver(platform::ThreadContext& Context, const std::function<bool()>& Ended, const std::function<void()>& Call);

// A worker's step loop: `Step` on the main thread while `Owner` lives, `FrameMs` apart, until a step
// answers false, the owner is gone or the worker is told to end.
void RunSteps(platform::ThreadContext& Context,
              const platform::LifetimeWatch& Owner,
              unsigned FrameMs,
              const std::function<bool()>& Step);

}  // namespace lyra
