#include "lyra/animation/worker_steps.h"

namespace lyra {

bool HandOver(platform::ThreadContext& context, const std::function<bool()>& ended, const std::function<void()>& call) {
  context.Synchronize([&] {
    if (!ended())
      call();
  });
  return !ended();
}

void RunSteps(platform::ThreadContext& context,
              const platform::LifetimeWatch& owner,
              unsigned frame_ms,
              const std::function<bool()>& step) {
  const auto gone = [&owner] { return !platform::IsAlive(owner); };
  bool more = true;
  while (more) {
    more = false;
    HandOver(context, gone, [&] { more = step(); });
    if (more && !context.Sleep(frame_ms))
      more = false;
  }
}

}  // namespace lyra
