#include "lyra/animation/system_animation_host_win.h"

#include <windows.h>

#include "platform/thread_win.h"

namespace lyra {
namespace {

class SystemWorker final : public AnimationWorker {
 public:
  explicit SystemWorker(AnimationHost::Body body) : thread_(std::move(body)) {}
  void Start() override { thread_.Start(); }
  void Terminate() override { thread_.Terminate(); }
  bool Finished() const override { return thread_.Finished(); }
  void WaitFor() override { thread_.WaitFor(); }
  void SetPaused(bool paused) override { thread_.SetPaused(paused); }

 private:
  platform::Thread thread_;
};

class SystemHost final : public AnimationHost {
 public:
  std::unique_ptr<AnimationWorker> CreateWorker(Body body) override {
    return std::make_unique<SystemWorker>(std::move(body));
  }
  std::uint64_t NowMs() override { return platform::MonotonicMs(); }
  void Sleep(unsigned ms) override { ::Sleep(ms); }
};

}  // namespace

AnimationHost& SystemAnimationHost() {
  static SystemHost host;
  return host;
}

}  // namespace lyra
