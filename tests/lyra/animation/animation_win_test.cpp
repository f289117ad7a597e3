#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "lyra/animation/animation_controller.h"
#include "lyra/animation/async_anim.h"
#include "lyra/animation/int_ani.h"
#include "lyra/animation/system_animation_host_win.h"
#include "lyra/test_panel.h"
#include "platform/thread_win.h"
#include "support/pump_win.h"

namespace {

using lyra::FXAnimationKind;
using lyra::FXIntAnim;
using lyra::FXTaskStatus;
using lyra::SystemAnimationHost;
using lyra_test::TestPanel;

using testing_support::PumpUntil;

void PumpFor(int rounds) {
  for (int i = 0; i < rounds; ++i) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    platform::ProcessMessages();
  }
}

// The page slide on a real worker: every value is written on the main thread, W first, 0 last.
TEST(AnimationWinTest, PageSlideWritesEveryValueOnTheMainThread) {
  std::vector<int> lefts;
  TestPanel page(&lefts);
  page.SetLeft(640);
  lefts.clear();
  bool onMainThread = true;
  bool finished = false;
  FXIntAnim anim(SystemAnimationHost());
  anim.SetDuration(0.5f);
  anim.Kind = FXAnimationKind::ReverseExpo;
  anim.StartFromCurrent = true;
  anim.PropertyName = L"Left";
  anim.Component = &page;
  anim.OnStep = [&](auto&, int, int) { onMainThread = onMainThread && platform::IsMainThread(); };
  anim.OnFinish = [&](auto&) { finished = true; };
  anim.Start();
  EXPECT_EQ(anim.Status(), FXTaskStatus::Running);
  ASSERT_TRUE(PumpUntil([&] { return finished; }));
  ASSERT_EQ(lefts.size(), 50u);
  EXPECT_EQ(lefts.front(), 640);
  EXPECT_EQ(lefts.back(), 0);
  for (size_t i = 1; i < lefts.size(); ++i)
    EXPECT_LE(lefts[i], lefts[i - 1]);
  EXPECT_TRUE(onMainThread);
  EXPECT_EQ(anim.Status(), FXTaskStatus::Stopped);
}

// The main thread waits for a running TIntAni (Terminate, then WaitFor): the wait serves the worker's
// synchronised values, so the run completes instead of deadlocking.
TEST(AnimationWinTest, TerminateAndWaitForARunningIntAni) {
  std::vector<int> values;
  int done = 0;
  lyra::TIntAni ani(
      SystemAnimationHost(), false, lyra::TAniKind::akOut, lyra::TAniFunctionKind::afkCubic, 0, 1000,
      [&](int v) { values.push_back(v); }, [&] { ++done; });
  ani.Duration = 100;
  ani.Step = 10;
  ani.Start();
  EXPECT_TRUE(ani.Running());
  ani.Terminate();
  ani.WaitFor();
  EXPECT_FALSE(ani.Running());
  ASSERT_EQ(values.size(), 11u);
  EXPECT_EQ(values.back(), 1000);
  EXPECT_EQ(done, 1);
}

// Destroying a running controller terminates its worker and waits for it; no step or OnFinish follows.
TEST(AnimationWinTest, DestroyingARunningAnimationStopsAndJoinsIt) {
  int steps = 0;
  bool finished = false;
  {
    FXIntAnim anim(SystemAnimationHost());
    anim.SetDuration(2.0f);
    anim.EndValue = 200;
    anim.OnStep = [&](auto&, int, int) { ++steps; };
    anim.OnFinish = [&](auto&) { finished = true; };
    anim.Start();
    ASSERT_TRUE(PumpUntil([&] { return steps >= 3; }));
  }
  const int stepsAtDestruction = steps;
  PumpFor(5);
  EXPECT_EQ(steps, stepsAtDestruction);
  EXPECT_LT(steps, 200);
  EXPECT_FALSE(finished);
}

// The component dies in the middle of the run: later steps write nothing, and the run still finishes.
TEST(AnimationWinTest, StepAfterTheTargetWasDestroyedDoesNothing) {
  std::vector<int> lefts;
  auto panel = std::make_unique<TestPanel>(&lefts);
  bool finished = false;
  FXIntAnim anim(SystemAnimationHost());
  anim.SetSteps(9);  // t = step / 8 is exact, so is every value
  anim.SetDuration(0.09f);
  anim.EndValue = 80;
  anim.Component = panel.get();
  anim.PropertyName = L"Left";
  anim.OnStep = [&](auto&, int step, int) {
    if (step == 4)
      panel.reset();
  };
  anim.OnFinish = [&](auto&) { finished = true; };
  anim.Start();
  ASSERT_TRUE(PumpUntil([&] { return finished; }));
  EXPECT_EQ(lefts, (std::vector<int>{0, 10, 20, 30, 40}));
}

// Stop and an immediate new Start: the old worker winds down without a step; the new run is whole.
TEST(AnimationWinTest, StopAndStartAgainDeliversOnlyTheNewRun) {
  std::vector<int> values;
  bool finished = false;
  FXIntAnim anim(SystemAnimationHost());
  anim.SetSteps(5);
  anim.SetDuration(0.05f);
  anim.EndValue = 4;
  anim.OnStep = [&](auto& sender, int, int) { values.push_back(static_cast<FXIntAnim&>(sender).CurrentValue()); };
  anim.OnFinish = [&](auto&) { finished = true; };
  anim.Start();
  ASSERT_TRUE(PumpUntil([&] { return values.size() >= 2; }));
  anim.Stop();
  anim.EndValue = 40;
  anim.Start();
  values.clear();
  ASSERT_TRUE(PumpUntil([&] { return finished; }));
  EXPECT_EQ(values, (std::vector<int>{0, 10, 20, 30, 40}));
}

// Paused, the worker delivers nothing until resumed; then the run goes on where it was.
TEST(AnimationWinTest, PausedAnimationHoldsUntilResumed) {
  std::vector<int> steps;
  bool finished = false;
  FXIntAnim anim(SystemAnimationHost());
  anim.SetSteps(8);
  anim.SetDuration(0.08f);
  anim.OnStep = [&](auto& sender, int step, int) {
    steps.push_back(step);
    if (step == 2)
      sender.SetPaused(true);
  };
  anim.OnFinish = [&](auto&) { finished = true; };
  anim.Start();
  ASSERT_TRUE(PumpUntil([&] { return steps.size() >= 3; }));
  PumpFor(5);
  EXPECT_EQ(steps.size(), 3u);
  EXPECT_EQ(anim.Status(), FXTaskStatus::Paused);
  anim.SetPaused(false);
  ASSERT_TRUE(PumpUntil([&] { return finished; }));
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// The thread-less animation runs inside Start on the main thread.
TEST(AnimationWinTest, AsyncAnimationRunsInsideStart) {
  lyra::FXAsyncIntAnim anim(SystemAnimationHost());
  anim.SetDuration(0.2f);
  anim.Kind = FXAnimationKind::Exponential;
  anim.SetSteps(8);
  anim.EndValue = 255;
  std::vector<int> values;
  bool onMainThread = true;
  anim.OnValue = [&](int v) {
    values.push_back(v);
    onMainThread = onMainThread && platform::IsMainThread();
  };
  anim.Start();
  EXPECT_EQ(values, (std::vector<int>{0, 1, 3, 9, 22, 51, 114, 255}));
  EXPECT_TRUE(onMainThread);
  EXPECT_EQ(anim.Status(), FXTaskStatus::Stopped);
}

}  // namespace
