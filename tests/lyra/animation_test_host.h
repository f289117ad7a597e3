#pragma once
// An animation host for tests: a clock that moves only when the animation sleeps (or a handler advances it),
// and workers that run on the calling thread, inside Start or when the test releases them.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "lyra/animation/animation_host.h"

namespace lyra_test {

class TestAnimationHost : public lyra::AnimationHost {
 public:
  std::uint64_t now = 0;
  std::vector<unsigned> sleeps;  // every pause, in order
  bool deferWorkers = false;     // started workers wait for RunWorkers
  int pauseHolds = 0;
  // Runs where a real worker would block while paused; it must lift the pause (or terminate the worker).
  std::function<void()> whilePaused;
  // Runs after every call a worker handed to the main thread: where the main thread could look at the
  // animated state between two hand-overs.
  std::function<void()> betweenHandOvers;

  struct WorkerState : platform::ThreadContext {
    TestAnimationHost* host = nullptr;
    Body body;
    bool started = false;
    bool ran = false;
    bool finished = false;
    bool terminated = false;
    bool paused = false;

    bool Terminated() const override { return terminated; }
    bool Sleep(unsigned ms) override {
      host->Sleep(ms);
      WaitWhilePaused();
      return !terminated;
    }
    void WaitWhilePaused() override {
      while (paused && !terminated) {
        ++host->pauseHolds;
        if (host->whilePaused) {
          host->whilePaused();
        } else {
          paused = false;
        }
      }
    }
    bool Synchronize(const std::function<void()>& call) override {
      bool ran = true;
      try {
        call();
      } catch (...) {
        ran = false;
      }
      if (host->betweenHandOvers)
        host->betweenHandOvers();
      return ran;
    }
    std::uint64_t NowMs() const override { return host->now; }

    static void Run(const std::shared_ptr<WorkerState>& state) {
      if (state->ran)
        return;
      state->ran = true;
      auto keep = state;  // the owner may destroy the worker from inside the body
      Body body = std::move(keep->body);
      try {
        body(*keep);
      } catch (...) {
      }
      keep->finished = true;
    }
  };

  class Worker : public lyra::AnimationWorker {
   public:
    explicit Worker(std::shared_ptr<WorkerState> state) : state_(std::move(state)) {}
    // Like a real thread: a started worker that has not run yet runs now, told to terminate.
    ~Worker() override {
      state_->terminated = true;
      if (state_->started)
        WorkerState::Run(state_);
    }
    void Start() override {
      if (state_->started)
        return;
      state_->started = true;
      if (state_->host->deferWorkers) {
        state_->host->pending_.push_back(state_);
      } else {
        WorkerState::Run(state_);
      }
    }
    void Terminate() override { state_->terminated = true; }
    bool Finished() const override { return state_->finished; }
    void WaitFor() override {
      if (state_->started)
        WorkerState::Run(state_);
    }
    void SetPaused(bool paused) override { state_->paused = paused; }

   private:
    std::shared_ptr<WorkerState> state_;
  };

  std::unique_ptr<lyra::AnimationWorker> CreateWorker(Body body) override {
    auto state = std::make_shared<WorkerState>();
    state->host = this;
    state->body = std::move(body);
    return std::make_unique<Worker>(state);
  }
  std::uint64_t NowMs() override { return now; }
  void Sleep(unsigned ms) override {
    sleeps.push_back(ms);
    now += ms;
  }

  // Runs the deferred workers in the order they were started.
  void RunWorkers() {
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& weak : pending) {
      if (auto state = weak.lock())
        WorkerState::Run(state);
    }
  }
  int PendingWorkers() const { return static_cast<int>(pending_.size()); }

 private:
  std::vector<std::weak_ptr<WorkerState>> pending_;
};

}  // namespace lyra_test
