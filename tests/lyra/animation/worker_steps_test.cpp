/*
 * Checks how RunSteps paces a repeated step and when it stops, and how HandOver reports whether a
 * run goes on. The test host runs each body on the test's own thread and its clock moves only on a
 * sleep, so pauses are recorded rather than waited for and plain locals can be shared with the
 * steps.
 */
#include "lyra/animation/worker_steps.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "lyra/animation_test_host.h"

namespace lyra {
namespace {

// Runs `body` on a worker of the test host, which runs it inline when started.
void RunOnWorker(lyra_test::TestAnimationHost& host, const AnimationHost::Body& body) {
  std::unique_ptr<AnimationWorker> worker = host.CreateWorker(body);
  worker->Start();
  // Holds only while deferWorkers is false: a deferred Start just queues the body.
  ASSERT_TRUE(worker->Finished());
}

TEST(WorkerStepsTest, StepsRunAFrameApartUntilOneAnswersFalse) {
  lyra_test::TestAnimationHost host;
  platform::LifetimeToken owner;
  int steps = 0;
  RunOnWorker(host, [&](platform::ThreadContext& context) {
    RunSteps(context, owner.Watch(), 15, [&] { return ++steps < 4; });
  });
  EXPECT_EQ(steps, 4);
  // Four steps have three pauses between them; none follows the step that answers false.
  EXPECT_EQ(host.sleeps, (std::vector<unsigned>{15, 15, 15}));
}

TEST(WorkerStepsTest, NoStepRunsOnceTheOwnerIsGone) {
  lyra_test::TestAnimationHost host;
  // The optional lets a step destroy the token in mid-run, while the watch taken beforehand stays
  // usable.
  std::optional<platform::LifetimeToken> owner(std::in_place);
  const platform::LifetimeWatch watch = owner->Watch();
  int steps = 0;
  RunOnWorker(host, [&](platform::ThreadContext& context) {
    RunSteps(context, watch, 10, [&] {
      if (++steps == 2)
        owner.reset();  // the step ends its owner: the next one must not run
      return true;
    });
  });
  EXPECT_EQ(steps, 2);
}

TEST(WorkerStepsTest, AWorkerToldToEndStopsAtItsNextPause) {
  lyra_test::TestAnimationHost host;
  platform::LifetimeToken owner;
  int steps = 0;
  std::unique_ptr<AnimationWorker> worker;
  host.deferWorkers = true;
  worker = host.CreateWorker([&](platform::ThreadContext& context) {
    RunSteps(context, owner.Watch(), 10, [&] {
      // This step still answers true; the pause after it ends the run, as the host's Sleep returns
      // false once terminated.
      if (++steps == 3)
        worker->Terminate();
      return true;
    });
  });
  worker->Start();
  host.RunWorkers();
  EXPECT_EQ(steps, 3);
}

TEST(WorkerStepsTest, AHandOverSkipsTheCallOfAnEndedRunAndTellsWhetherItGoesOn) {
  lyra_test::TestAnimationHost host;
  RunOnWorker(host, [&](platform::ThreadContext& context) {
    bool ended = false;
    int calls = 0;
    EXPECT_TRUE(HandOver(
        context, [&] { return ended; }, [&] { ++calls; }));
    // `ended` is read again after the call, so a call that ran can still give false.
    EXPECT_FALSE(HandOver(
        context, [&] { return ended; },
        [&] {
          ++calls;
          ended = true;  // the call itself ends the run
        }));
    EXPECT_FALSE(HandOver(
        context, [&] { return ended; }, [&] { ++calls; }));
    EXPECT_EQ(calls, 2);
  });
}

}  // namespace
}  // namespace lyra
