#include "lyra/animation/async_anim.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lyra/animation_test_host.h"

namespace {

using lyra::FXAnimationKind;
using lyra::FXAsyncIntAnim;
using lyra::FXTaskStatus;
using lyra_test::TestAnimationHost;

// The form's colour transition: 8 exponential steps from 0 to 255, 25 ms apart, inside the call, and the
// animation frees itself afterwards.
TEST(AsyncIntAnimTest, ColourTransitionRunsInsideStartAndFreesItself) {
  TestAnimationHost host;
  std::vector<int> values;
  std::vector<std::string> events;
  auto* anim = new FXAsyncIntAnim(host);
  anim->SetDuration(0.2f);
  anim->Kind = FXAnimationKind::Exponential;
  anim->SetSteps(8);
  anim->StartValue = 0;
  anim->EndValue = 255;
  anim->FreeOnFinish = true;
  anim->OnValue = [&](int v) { values.push_back(v); };
  anim->OnStart = [&] { events.push_back("start"); };
  anim->OnFinish = [&] { events.push_back("finish"); };
  anim->Start();
  EXPECT_EQ(values, (std::vector<int>{0, 1, 3, 9, 22, 51, 114, 255}));
  EXPECT_EQ(host.sleeps, std::vector<unsigned>(7, 25));
  EXPECT_EQ(events, (std::vector<std::string>{"start", "finish"}));
}

class AsyncTest : public testing::Test {
 protected:
  TestAnimationHost host;
  FXAsyncIntAnim anim{host};
  std::vector<int> values;
  void SetUp() override {
    anim.OnValue = [this](int v) { values.push_back(v); };
    anim.StartValue = 10;
    anim.EndValue = 50;
    anim.SetSteps(5);
  }
};

TEST_F(AsyncTest, InverseRunsBackAndStepsIgnoresNonPositive) {
  anim.SetSteps(0);
  anim.SetSteps(-4);
  EXPECT_EQ(anim.Steps(), 5);
  anim.Inverse = true;
  anim.Start();
  EXPECT_EQ(values, (std::vector<int>{50, 40, 30, 20, 10}));
  EXPECT_EQ(anim.Status(), FXTaskStatus::Stopped);
}

// Stop from a handler: the loop ends, the animation stays Running and does not free itself.
TEST_F(AsyncTest, StopEndsTheLoopAndKeepsRunning) {
  bool finished = false;
  anim.OnFinish = [&] { finished = true; };
  anim.OnStep = [&](int step, int) {
    if (step == 1)
      anim.Stop();
  };
  anim.Start();
  EXPECT_EQ(values, (std::vector<int>{10, 20}));
  EXPECT_FALSE(finished);
  EXPECT_EQ(anim.Status(), FXTaskStatus::Running);
  anim.Start();  // still Running: refused
  EXPECT_EQ(values.size(), 2u);
}

TEST_F(AsyncTest, PercentCountsAgainstTheTotalStepsWhileRunning) {
  std::vector<float> percents;
  anim.OnStep = [&](int, int) { percents.push_back(anim.Percent()); };
  anim.Start();
  EXPECT_EQ(percents, (std::vector<float>{0.0f, 0.2f, 0.4f, 0.6f, 0.8f}));
  EXPECT_FLOAT_EQ(anim.Percent(), 1.0f);
}

TEST_F(AsyncTest, DelayLatencyAndSkipping) {
  anim.SetDelay(0.03f);
  anim.SetDuration(0.05f);
  anim.LatencyAdjustments = true;
  std::vector<int> steps;
  anim.OnStep = [&](int step, int) {
    steps.push_back(step);
    if (step == 1)
      host.now += 20;
  };
  anim.Start();
  // Three 10 ms delay segments; step 1 took two intervals: no pause, and step 2 is skipped.
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 3, 4}));
  EXPECT_EQ(host.sleeps, (std::vector<unsigned>{10, 10, 10, 10, 10}));
}

// Paused from a handler, the loop sleeps until another party resumes it (here the host's sleep).
TEST(AsyncPauseTest, PausedLoopSleepsUntilResumed) {
  int pausedSleeps = 0;
  struct ResumingHost : TestAnimationHost {
    FXAsyncIntAnim* anim = nullptr;
    int* count = nullptr;
    void Sleep(unsigned ms) override {
      TestAnimationHost::Sleep(ms);
      if (anim && anim->Paused() && ++*count == 3)
        anim->SetPaused(false);
    }
  } resuming;
  FXAsyncIntAnim paused(resuming);
  resuming.anim = &paused;
  resuming.count = &pausedSleeps;
  paused.SetSteps(5);
  paused.SetDuration(0);
  paused.EndValue = 4;
  std::vector<int> got;
  paused.OnValue = [&](int v) { got.push_back(v); };
  paused.OnStep = [&](int step, int) {
    if (step == 2)
      paused.SetPaused(true);
  };
  paused.Start();
  EXPECT_EQ(pausedSleeps, 3);
  EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 3, 4}));
}

// Destroyed by its own handler: the loop touches nothing afterwards.
TEST(AsyncLifetimeTest, DestroyedInAHandlerEndsTheLoop) {
  TestAnimationHost host;
  auto anim = std::make_unique<FXAsyncIntAnim>(host);
  std::vector<int> values;
  anim->SetSteps(6);
  anim->EndValue = 5;
  anim->OnValue = [&](int v) { values.push_back(v); };
  anim->OnStep = [&](int step, int) {
    if (step == 2)
      anim.reset();
  };
  anim->Start();
  EXPECT_EQ(values, (std::vector<int>{0, 1, 2}));
}

}  // namespace
