/*
 * Supplies the animations with real threads and real time. Each worker wraps one platform thread
 * and forwards its calls to it, and one host object serves all callers.
 */
#include "lyra/animation/system_animation_host_win.h"

#include <windows.h>

#include "platform/thread_win.h"

namespace lyra {
namespace {

class SystemWorker final : public AnimationWorker {
 public:
  explicit SystemWorker(AnimationHost::Body Body) : thread_(std::move(Body)) {}
  void Start() override { thread_.Start(); }
  void Terminate() override { thread_.Terminate(); }
  bool Finished() const override { return thread_.Finished(); }
  void WaitFor() override { thread_.WaitFor(); }
  void SetPaused(bool Paused) override { thread_.SetPaused(Paused); }

 private:
  platform::Thread thread_;
};

class SystemHost final : public AnimationHost {
 public:
  std::unique_ptr<AnimationWorker> CreateWorker(Body ABody) override {
    return std::make_unique<SystemWorker>(std::move(ABody));
  }
  std::uint64_t NowMs() override { return platform::MonotonicMs(); }
  // The leading :: reaches the Win32 function; without it the member would call itself.
  void Sleep(unsigned Ms) override { ::Sleep(Ms); }
};

}  // namespace

AnimationHost& SystemAnimationHost() {
  // Constructed on the first call, which C++ makes safe across threads.
  static SystemHost host;
  return host;
}

}  // namespace lyra
