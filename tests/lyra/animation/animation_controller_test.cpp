/*
 * Runs FXIntAnim against a TestAnimationHost, which logs each sleep and moves its clock on by it,
 * so pauses and delays can be checked exactly without waiting. By default the whole run takes
 * place inside Start, so the expectations can follow it directly. With deferWorkers set, Start
 * only queues a worker and RunWorkers runs it later, which leaves room for a Stop, a restart or a
 * destruction in between. Record wires the handlers to a StepLog; a test that assigns its own
 * handler replaces that part of the log.
 */
#include "lyra/animation/animation_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lyra/animation_test_host.h"
#include "lyra/test_panel.h"
#include "platform/strings.h"

namespace {

using lyra::FXAnimationKind;
using lyra::FXIntAnim;
using lyra::FXTaskStatus;
using lyra_test::TestAnimationHost;
using lyra_test::TestPanel;

// A controller without a component: the values are read from CurrentValue at every step.
struct StepLog {
  std::vector<int> values;
  std::vector<int> steps;
  std::vector<std::string> events;
};

// The handlers keep a reference to log, so it must live for as long as anim can still call them.
// The downcast in OnStep holds because the parameter type lets only an FXIntAnim in.
void Record(FXIntAnim& anim, StepLog& log) {
  anim.OnStart = [&log](auto&) { log.events.push_back("start"); };
  anim.OnFinish = [&log](auto&) { log.events.push_back("finish"); };
  anim.OnLoop = [&log](auto&) { log.events.push_back("loop"); };
  anim.OnStep = [&log](lyra::FXAnimationController& sender, int step, int) {
    log.values.push_back(static_cast<FXIntAnim&>(sender).CurrentValue());
    log.steps.push_back(step);
  };
}

class IntAnimTest : public testing::Test {
 protected:
  // The order matters: anim takes host in its constructor, and members are destroyed in reverse,
  // so the host outlives the animation that uses it.
  TestAnimationHost host;
  FXIntAnim anim{host};
  StepLog log;
  void SetUp() override { Record(anim, log); }
};

// The wizard's page slide: Left from W to 0 in 50 steps 10 ms apart, fast at first.
TEST_F(IntAnimTest, PanelSlidesFromItsWidthToZero) {
  const int w = 600;
  std::vector<int> lefts;
  TestPanel page(&lefts);
  page.SetLeft(w);
  // SetLeft above was logged as well; clearing leaves only the animation's own writes to be
  // counted.
  lefts.clear();
  anim.SetDuration(0.5f);
  anim.Kind = FXAnimationKind::ReverseExpo;
  anim.StartFromCurrent = true;
  anim.PropertyName = L"Left";
  anim.Component = &page;
  anim.Start();

  ASSERT_EQ(lefts.size(), 50u);
  EXPECT_EQ(lefts.front(), w);
  EXPECT_EQ(lefts.back(), 0);
  for (size_t i = 1; i < lefts.size(); ++i)
    EXPECT_LE(lefts[i], lefts[i - 1]) << i;
  EXPECT_GT(lefts[0] - lefts[1], 50);  // the first step moves most
  EXPECT_LE(lefts[48] - lefts[49], 1);
  // The expected values come from the truncated distance moved, not from a truncated position. At
  // step 1 of 49 the distance is 601 - 601^(48/49) = 73.57, cut to 73, and 600 - 73 = 527. At step
  // 10 it is 438.16, cut to 438, which leaves 162.
  EXPECT_EQ(lefts[1], 527);
  EXPECT_EQ(lefts[10], 162);
  EXPECT_EQ(host.sleeps, std::vector<unsigned>(49, 10));  // no pause after the last step
  // StartFromCurrent stores the property's value in StartValue when the run starts; the test never
  // set it itself.
  EXPECT_EQ(anim.StartValue, w);
  EXPECT_EQ(log.events, (std::vector<std::string>{"start", "finish"}));
  EXPECT_EQ(anim.Status(), FXTaskStatus::Stopped);
  EXPECT_EQ(page.Left(), 0);
}

TEST_F(IntAnimTest, LinearForwardAndInverse) {
  anim.StartValue = 0;
  anim.EndValue = 100;
  // The first and last values both count as steps, so 5 steps make 4 intervals of 25 and 4 pauses.
  // The pause is still the duration divided by 5: 50 ms / 5 = 10 ms.
  anim.SetSteps(5);
  anim.SetDuration(0.05f);
  anim.Start();
  EXPECT_EQ(log.values, (std::vector<int>{0, 25, 50, 75, 100}));
  EXPECT_EQ(host.sleeps, std::vector<unsigned>(4, 10));

  log.values.clear();
  // StartInverse flips Inverse and then runs, so a second call goes forward again. StartValue and
  // EndValue stay as they are.
  anim.StartInverse();
  EXPECT_TRUE(anim.Inverse);
  EXPECT_EQ(log.values, (std::vector<int>{100, 75, 50, 25, 0}));

  log.values.clear();
  anim.StartInverse();
  EXPECT_FALSE(anim.Inverse);
  EXPECT_EQ(log.values, (std::vector<int>{0, 25, 50, 75, 100}));
}

// Values are truncated toward zero, for rising and falling runs alike.
TEST_F(IntAnimTest, StepValuesTruncateTowardZero) {
  anim.StartValue = 0;
  anim.EndValue = -10;
  anim.SetSteps(4);
  anim.Start();
  // The exact values are -3.33 and -6.67. Rounding down would give -4 and -7, rounding to nearest
  // -3 and -7.
  EXPECT_EQ(log.values, (std::vector<int>{0, -3, -6, -10}));
}

TEST_F(IntAnimTest, WobblyAndPulseEndOnTheStartValue) {
  for (FXAnimationKind kind : {FXAnimationKind::Wobbly, FXAnimationKind::Pulse}) {
    log.values.clear();
    anim.Kind = kind;
    anim.StartValue = 40;
    anim.EndValue = 140;
    // Nine steps put the peaks exactly on a step: t = step / 8, so Pulse peaks at step 4 (t = 0.5)
    // and Wobbly at step 2 (t = 0.25). The tiny sine error at t = 1 is truncated away, hence the
    // exact 40 at the end.
    anim.SetSteps(9);
    anim.Start();
    ASSERT_EQ(log.values.size(), 9u);
    EXPECT_EQ(log.values.front(), 40);
    EXPECT_EQ(log.values.back(), 40);
    EXPECT_EQ(log.values[kind == FXAnimationKind::Pulse ? 4 : 2], 140);
  }
}

TEST_F(IntAnimTest, StepCountsFromStepsAndDuration) {
  // A run has at least two steps, its start and its end. One step over 2 s becomes two, with a
  // pause of 2000 / 2 = 1000 ms. With steps at 0 the count comes from the duration at 10 ms a
  // step, and raising it to two leaves the pause at 10. A zero duration still pauses 1 ms.
  struct Case {
    int steps;
    float duration;
    size_t values;
    std::vector<unsigned> sleeps;
  } cases[] = {
      {1, 2.0f, 2, {1000}},
      {0, 0.01f, 2, {10}},
      {0, 0.0f, 2, {1}},
      {3, 0.0f, 3, {1, 1}},
  };
  for (const Case& c : cases) {
    log.values.clear();
    host.sleeps.clear();
    anim.SetSteps(c.steps);
    anim.SetDuration(c.duration);
    anim.EndValue = 10;
    anim.Start();
    EXPECT_EQ(log.values.size(), c.values) << c.steps << "/" << c.duration;
    EXPECT_EQ(host.sleeps, c.sleeps) << c.steps << "/" << c.duration;
  }
}

TEST_F(IntAnimTest, NegativeSettingsAreIgnored) {
  anim.SetDuration(-1);
  anim.SetSteps(-3);
  anim.SetDelayMaxSegment(-2);
  EXPECT_FLOAT_EQ(anim.Duration(), 2.0f);
  EXPECT_EQ(anim.Steps(), 0);
  EXPECT_EQ(anim.DelayMaxSegment(), 2);
}

TEST_F(IntAnimTest, DelayIsSleptInSegmentsBeforeOnStart) {
  anim.SetDelay(0.25f);
  anim.SetSteps(2);
  anim.SetDuration(0.02f);
  // This replaces the recorded start handler to capture the clock, which shows that the entire
  // delay has passed before OnStart.
  anim.OnStart = [&](auto&) { log.events.push_back("start after " + std::to_string(host.now)); };
  anim.Start();
  // 250 ms is slept as 25 segments of 10 ms; the entry added below is the single pause between the
  // two steps.
  std::vector<unsigned> expected(25, 10);
  expected.push_back(9);  // 0.02 in single precision is a little below 0.02: 19.99... ms / 2, truncated
  EXPECT_EQ(host.sleeps, expected);
  EXPECT_EQ(log.events.front(), "start after 250");
}

// Loop with LoopInverse ping-pongs and reports each turn; it never finishes by itself.
TEST_F(IntAnimTest, LoopInversePingPongs) {
  anim.EndValue = 20;
  anim.SetSteps(3);
  anim.Loop = true;
  anim.LoopInverse = true;
  int loops = 0;
  // A looping run has no end of its own and runs inside Start here, so without this Stop the call
  // would not return.
  anim.OnLoop = [&](auto& sender) {
    log.events.push_back("loop");
    if (++loops == 3)
      sender.Stop();
  };
  anim.Start();
  // Each turn starts on the value where the last one ended, so 20 and 0 appear twice in a row.
  EXPECT_EQ(log.values, (std::vector<int>{0, 10, 20, 20, 10, 0, 0, 10, 20}));
  EXPECT_EQ(log.events, (std::vector<std::string>{"start", "loop", "loop", "loop"}));
  EXPECT_EQ(anim.Status(), FXTaskStatus::Stopped);
  EXPECT_TRUE(anim.Inverse);  // three turns
}

TEST_F(IntAnimTest, LoopDelayWaitsBetweenRuns) {
  anim.SetSteps(2);
  anim.SetDuration(0.02f);
  anim.SetDelay(0.1f);
  anim.Loop = true;
  anim.LoopDelay = true;
  anim.OnLoop = [&](auto& sender) { sender.Stop(); };
  anim.Start();
  // The run stops at its first turn: 100 ms of delay before the first step, 9 ms between the two
  // steps, and the delay once more because LoopDelay is set.
  EXPECT_EQ(host.sleeps, (std::vector<unsigned>{100, 9, 100}));
}

// A slow OnStep shortens the next pause; one that took two intervals or more skips the missed steps.
TEST_F(IntAnimTest, LatencyAdjustmentShortensPausesAndSkipsSteps) {
  anim.EndValue = 90;
  anim.SetSteps(10);
  anim.SetDuration(0.1f);
  anim.LatencyAdjustments = true;
  // Moving host.now inside the handler plays the part of a slow handler, as the clock otherwise
  // advances only by sleeps.
  anim.OnStep = [&](auto& sender, int step, int) {
    log.steps.push_back(step);
    log.values.push_back(static_cast<FXIntAnim&>(sender).CurrentValue());
    if (step == 2)
      host.now += 4;
    if (step == 4)
      host.now += 25;
  };
  anim.Start();
  EXPECT_EQ(log.steps, (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 8, 9}));
  EXPECT_EQ(log.values, (std::vector<int>{0, 10, 20, 30, 40, 60, 70, 80, 90}));
  // Step 2 used 4 of its 10 ms, so 6 remain. Step 4 used 25 ms, two whole intervals: step 5 is
  // dropped and step 6 follows with no sleep at all, so no 0 is logged. Step 9 is the last and has
  // no pause.
  EXPECT_EQ(host.sleeps, (std::vector<unsigned>{10, 10, 6, 10, 10, 10, 10}));
}

TEST_F(IntAnimTest, LatencyWithoutSkippingKeepsEveryStep) {
  anim.SetSteps(5);
  anim.SetDuration(0.05f);
  anim.LatencyAdjustments = true;
  anim.LatencyCanSkipSteps = false;
  anim.OnStep = [&](auto&, int step, int) {
    log.steps.push_back(step);
    host.now += 30;
  };
  anim.Start();
  EXPECT_EQ(log.steps, (std::vector<int>{0, 1, 2, 3, 4}));
  // Each handler takes 30 ms, three intervals of 10, so no pause is left after any step, and a
  // pause of zero makes no Sleep call.
  EXPECT_TRUE(host.sleeps.empty());
}

// A step's value and the step handler that draws it reach the main thread in one hand-over: between two
// hand-overs, the value it reads (CurrentValue, the property) is always the one the handler last saw.
TEST_F(IntAnimTest, AStepsValueNeverShowsBeforeItsHandlerRan) {
  TestPanel panel;
  anim.Component = &panel;
  anim.PropertyName = L"Tag";
  anim.EndValue = 255;
  anim.SetSteps(6);
  int drawn = 0;
  anim.OnStep = [&](auto& sender, int, int) { drawn = static_cast<FXIntAnim&>(sender).CurrentValue(); };
  int hand_overs = 0;
  std::vector<std::string> ahead;
  // The host calls this between hand-overs. A value written in one hand-over and drawn in the next
  // would be caught here as a mismatch.
  host.betweenHandOvers = [&] {
    ++hand_overs;
    if (anim.CurrentValue() != drawn || panel.Tag() != drawn)
      ahead.push_back(std::to_string(anim.CurrentValue()) + "/" + std::to_string(panel.Tag()) + " drawn " +
                      std::to_string(drawn));
  };
  anim.Start();
  EXPECT_EQ(drawn, 255);
  // Without this count the test would also pass if the hook were never called, since ahead would
  // then stay empty.
  EXPECT_GE(hand_overs, 6);
  EXPECT_EQ(ahead, std::vector<std::string>{});
}

// Stop from a handler: no further step, no OnFinish.
TEST_F(IntAnimTest, StopDeliversNoFurtherStep) {
  anim.EndValue = 100;
  anim.SetSteps(11);
  anim.OnStep = [&](auto& sender, int step, int) {
    log.steps.push_back(step);
    if (step == 3)
      sender.Stop();
  };
  anim.Start();
  EXPECT_EQ(log.steps, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(log.events, (std::vector<std::string>{"start"}));
  EXPECT_EQ(anim.Status(), FXTaskStatus::Stopped);
  // Percent reads 1 once the run is stopped, even though it got only to step 3 of 10.
  EXPECT_FLOAT_EQ(anim.Percent(), 1.0f);
}

TEST_F(IntAnimTest, PercentAndStatusWhileRunning) {
  anim.SetSteps(5);
  std::vector<float> percents;
  std::vector<FXTaskStatus> statuses;
  anim.OnStep = [&](auto& sender, int, int) {
    percents.push_back(sender.Percent());
    statuses.push_back(sender.Status());
  };
  anim.OnFinish = [&](auto& sender) { statuses.push_back(sender.Status()); };
  anim.Start();
  // Percent is step / (steps - 1), so the last of 5 steps reads exactly 1. Quarters are exact in
  // binary, which allows comparing with ==.
  EXPECT_EQ(percents, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(statuses.back(), FXTaskStatus::Stopped);  // stopped before OnFinish runs
  EXPECT_EQ(statuses.front(), FXTaskStatus::Running);
}

// Paused from a handler, the worker holds until resumed; Status follows.
TEST_F(IntAnimTest, PauseHoldsTheWorkerUntilResumed) {
  anim.EndValue = 4;
  anim.SetSteps(5);
  std::vector<FXTaskStatus> seen;
  anim.OnStep = [&](auto& sender, int step, int) {
    log.steps.push_back(step);
    if (step == 1)
      sender.SetPaused(true);
  };
  // The worker holds inside Start, so the test body can't resume it; this hook has to, or Start
  // would not return.
  host.whilePaused = [&] {
    seen.push_back(anim.Status());
    anim.SetPaused(false);
  };
  anim.Start();
  EXPECT_EQ(host.pauseHolds, 1);
  EXPECT_EQ(seen, (std::vector<FXTaskStatus>{FXTaskStatus::Paused}));
  EXPECT_EQ(log.steps, (std::vector<int>{0, 1, 2, 3, 4}));
}

// Start refuses a missing, unsuitable or read-only property, and StartFromCurrent without a component.
TEST_F(IntAnimTest, UnsuitablePropertyMakesStartDoNothing) {
  TestPanel panel;
  // Without a parent, the path Parent.Left meets a null object halfway.
  panel.SetParent(nullptr);
  // Layout is an object rather than a number, and Left.Left tries to go on through a number. The
  // last case has no component, which is fine for a plain run but leaves StartFromCurrent nothing
  // to read.
  struct Case {
    const wchar_t* property;
    bool component;
    bool fromCurrent;
  } cases[] = {
      {L"", true, false},          {L"Right", true, false}, {L"Layout", true, false}, {L"Parent.Left", true, false},
      {L"Left.Left", true, false}, {L"", false, true},
  };
  for (const Case& c : cases) {
    anim.PropertyName = c.property;
    anim.Component = c.component ? &panel : nullptr;
    anim.StartFromCurrent = c.fromCurrent;
    anim.Start();
    EXPECT_EQ(anim.Status(), FXTaskStatus::Stopped) << platform::WideToUtf8(c.property);
  }
  EXPECT_TRUE(log.events.empty());
  EXPECT_TRUE(host.sleeps.empty());
}

TEST_F(IntAnimTest, DottedPathAnimatesTheInnerProperty) {
  TestPanel panel;
  panel.Layout()->SetLeft(30);
  anim.Component = &panel;
  anim.PropertyName = L"Layout.Left";
  anim.StartFromCurrent = true;
  anim.EndValue = 0;
  anim.SetSteps(4);
  std::vector<int> inner;
  // The handler reads the property itself, so this also shows that the value is written before
  // OnStep is called.
  anim.OnStep = [&](auto&, int, int) { inner.push_back(panel.Layout()->Left()); };
  anim.Start();
  EXPECT_EQ(inner, (std::vector<int>{30, 20, 10, 0}));
  // The outer Left must stay untouched; a lookup that used only the last part of the path would
  // have moved it.
  EXPECT_EQ(panel.Left(), 0);
}

TEST_F(IntAnimTest, Int64PropertyIsAnimated) {
  TestPanel panel;
  anim.Component = &panel;
  anim.PropertyName = L"Tag";
  anim.EndValue = 9;
  anim.SetSteps(4);
  anim.Start();
  EXPECT_EQ(panel.Tag(), 9);
}

// The component dies in the middle of the run: the later steps write nothing (the sanitizer would see it)
// and the run still finishes.
TEST_F(IntAnimTest, StepAfterTheComponentDiedDoesNothing) {
  // Declared before the panel and owned by the test, so the log can still be read after the panel
  // is gone.
  std::vector<int> lefts;
  auto panel = std::make_unique<TestPanel>(&lefts);
  anim.Component = panel.get();
  anim.PropertyName = L"Left";
  anim.EndValue = 50;
  anim.SetSteps(6);
  anim.OnStep = [&](auto&, int step, int) {
    if (step == 2)
      panel.reset();
  };
  anim.Start();
  // Step 2 writes 20 before its handler destroys the panel; steps 3 to 5 would have written 30, 40
  // and 50.
  EXPECT_EQ(lefts, (std::vector<int>{0, 10, 20}));
  EXPECT_EQ(log.events, (std::vector<std::string>{"start", "finish"}));
}

// Stop and Start again before the old worker ran: the old one winds down without a step, the new run is whole.
TEST(IntAnimDeferredTest, StopAndStartAgainKeepsTheRunsApart) {
  TestAnimationHost host;
  host.deferWorkers = true;
  FXIntAnim anim(host);
  StepLog log;
  Record(anim, log);
  anim.EndValue = 3;
  anim.SetSteps(4);
  anim.Start();
  anim.Stop();
  anim.EndValue = 30;
  anim.Start();
  // Stop doesn't take the first worker out of the queue. It still runs, and must see that its own
  // run is over although the controller is running again.
  EXPECT_EQ(host.PendingWorkers(), 2);
  host.RunWorkers();
  EXPECT_EQ(log.values, (std::vector<int>{0, 10, 20, 30}));
  EXPECT_EQ(log.events, (std::vector<std::string>{"start", "finish"}));
}

TEST(IntAnimDeferredTest, RestartBeginsANewRun) {
  TestAnimationHost host;
  host.deferWorkers = true;
  FXIntAnim anim(host);
  StepLog log;
  Record(anim, log);
  anim.EndValue = 2;
  anim.SetSteps(3);
  anim.Restart();  // stopped: nothing to restart
  EXPECT_EQ(host.PendingWorkers(), 0);
  anim.Start();
  // The first run's worker is still queued, so two workers run below, but only the new run may
  // deliver: one start, three values, one finish.
  anim.Restart();
  host.RunWorkers();
  EXPECT_EQ(log.values, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(log.events, (std::vector<std::string>{"start", "finish"}));
}

TEST(IntAnimDeferredTest, RunningSetterStartsAndStops) {
  TestAnimationHost host;
  host.deferWorkers = true;
  FXIntAnim anim(host);
  anim.SetRunning(true);
  EXPECT_TRUE(anim.Running());
  anim.SetPaused(true);
  EXPECT_TRUE(anim.Paused());
  // Running and Paused exclude each other: a paused run isn't Running, though it isn't Stopped
  // either.
  EXPECT_FALSE(anim.Running());
  anim.SetPaused(false);
  anim.SetRunning(false);
  EXPECT_EQ(anim.Status(), FXTaskStatus::Stopped);
  anim.SetPaused(true);  // only while running or paused
  EXPECT_EQ(anim.Status(), FXTaskStatus::Stopped);
  // Lets the queued worker wind down while the controller still exists.
  host.RunWorkers();
}

// The controller destroyed before its worker ran, or from its own handler: nothing of it is touched again.
TEST(IntAnimLifetimeTest, DestroyedControllerIsNeverTouched) {
  TestAnimationHost host;
  host.deferWorkers = true;
  StepLog log;
  auto anim = std::make_unique<FXIntAnim>(host);
  Record(*anim, log);
  anim->SetSteps(4);
  anim->Start();
  // The queued worker outlives its controller. The log lives on, so any event it still raised
  // would show.
  anim.reset();
  host.RunWorkers();
  EXPECT_TRUE(log.events.empty());

  host.deferWorkers = false;
  anim = std::make_unique<FXIntAnim>(host);
  Record(*anim, log);
  anim->SetSteps(6);
  anim->OnStep = [&](auto&, int step, int) {
    log.steps.push_back(step);
    if (step == 2)
      anim.reset();
  };
  // The controller is destroyed while this call is still on the stack, so Start must return
  // without using its members after step 2.
  anim->Start();
  EXPECT_EQ(log.steps, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(log.events, (std::vector<std::string>{"start"}));
}

// OnFinish may start the next run at once.
TEST_F(IntAnimTest, OnFinishCanStartAgain) {
  anim.SetSteps(2);
  anim.EndValue = 1;
  int runs = 0;
  // The status is already Stopped when OnFinish runs, so Start can open a new run from here. The
  // count lets it do so twice, for three runs in all.
  anim.OnFinish = [&](auto& sender) {
    if (++runs < 3)
      sender.Start();
  };
  anim.Start();
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(log.values, (std::vector<int>{0, 1, 0, 1, 0, 1}));
}

}  // namespace
