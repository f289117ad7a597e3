#include "lyra/animation/int_ani.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "lyra/animation_test_host.h"

namespace {

using lyra::TAniFunctionKind;
using lyra::TAniKind;
using lyra::TIntAni;
using lyra_test::TestAnimationHost;

struct Recorder {
  std::vector<int> values;
  int done = 0;
};

std::unique_ptr<TIntAni> LinearAni(TestAnimationHost& host, Recorder& r, int start, int delta) {
  return std::make_unique<TIntAni>(
      host, false, TAniKind::akIn, TAniFunctionKind::afkLinear, start, delta, [&r](int v) { r.values.push_back(v); },
      [&r] { ++r.done; });
}

// Step 25 and Duration 400: values at 1/25 ... 25/25, the last delivered twice, 16 ms apart, then OnDone.
TEST(TIntAniTest, TwentyFiveStepsDeliverTwentySixValues) {
  TestAnimationHost host;
  Recorder r;
  auto ani = LinearAni(host, r, 0, 100);
  ani->Start();
  std::vector<int> expected;
  for (int i = 1; i <= 25; ++i)
    expected.push_back(4 * i);
  expected.push_back(100);
  EXPECT_EQ(r.values, expected);
  EXPECT_EQ(r.done, 1);
  EXPECT_EQ(host.sleeps, std::vector<unsigned>(25, 16));
  EXPECT_EQ(ani->CurrentValue, 100);
  EXPECT_DOUBLE_EQ(ani->Percent(), 1.0);
}

// The value and the handler that draws it come in one hand-over: between two, the main thread never reads
// a value (or percent) the handler has not seen.
TEST(TIntAniTest, AValueNeverShowsBeforeItsHandlerRan) {
  TestAnimationHost host;
  TIntAni* ani = nullptr;
  int drawn = 0;
  double drawn_percent = 0;
  auto owned = std::make_unique<TIntAni>(
      host, false, TAniKind::akIn, TAniFunctionKind::afkLinear, 0, 255,
      [&](int value) {
        drawn = value;
        drawn_percent = ani->Percent();
      },
      [] {});
  ani = owned.get();
  ani->Step = 5;
  int hand_overs = 0;
  int ahead = 0;
  host.betweenHandOvers = [&] {
    ++hand_overs;
    if (ani->CurrentValue != drawn || ani->Percent() != drawn_percent)
      ++ahead;
  };
  ani->Start();
  EXPECT_EQ(drawn, 255);
  EXPECT_GE(hand_overs, 5);
  EXPECT_EQ(ahead, 0);
}

// The interval is rounded half to even, so the last percent can stop short of or pass the end of the curve.
TEST(TIntAniTest, RoundedIntervalMovesTheLastPercent) {
  struct Case {
    unsigned duration;
    int steps;
    unsigned interval;
    int lastValue;
    double lastPercent;
  } cases[] = {
      {130, 25, 5, 962, 125.0 / 130},   // 5.2 -> 5: stops at 0.9615
      {100, 40, 2, 800, 0.8},           // 2.5 -> 2
      {140, 40, 4, 1143, 160.0 / 140},  // 3.5 -> 4: runs past the end
  };
  for (const Case& c : cases) {
    TestAnimationHost host;
    Recorder r;
    auto ani = LinearAni(host, r, 0, 1000);
    ani->Duration = c.duration;
    ani->Step = static_cast<std::uint8_t>(c.steps);
    ani->Start();
    ASSERT_EQ(r.values.size(), static_cast<size_t>(c.steps) + 1) << c.duration;
    EXPECT_EQ(r.values.back(), c.lastValue) << c.duration;
    EXPECT_EQ(r.values[r.values.size() - 2], c.lastValue) << c.duration;
    EXPECT_NEAR(ani->Percent(), c.lastPercent, 1e-12) << c.duration;
    EXPECT_EQ(host.sleeps, std::vector<unsigned>(static_cast<size_t>(c.steps), c.interval)) << c.duration;
  }
}

TEST(TIntAniTest, CurveStartValueDelayAndEndValue) {
  TestAnimationHost host;
  Recorder r;
  auto ani = std::make_unique<TIntAni>(host);
  ani->OnSync = [&r](int v) { r.values.push_back(v); };
  ani->AniKind = TAniKind::akOut;
  ani->AniFunctionKind = TAniFunctionKind::afkQuadratic;
  ani->StartValue = 50;
  ani->SetEndValue(-50);
  ani->Step = 4;
  ani->Duration = 40;
  ani->DelayStartTime = 30;
  EXPECT_EQ(ani->DeltaValue, -100);
  ani->Start();
  // 1 - (1 - p)^2 at 0.25, 0.5, 0.75, 1 of -100, rounded half to even: -43.75, -75, -93.75, -100.
  EXPECT_EQ(r.values, (std::vector<int>{6, -25, -44, -50, -50}));
  EXPECT_EQ(host.sleeps, (std::vector<unsigned>{30, 10, 10, 10, 10}));
}

// Terminate does not cut a run short: every value still arrives.
TEST(TIntAniTest, TerminateLetsTheRunComplete) {
  TestAnimationHost host;
  Recorder r;
  auto ani = LinearAni(host, r, 0, 100);
  ani->OnSync = [&](int v) {
    r.values.push_back(v);
    ani->Terminate();
  };
  ani->Start();
  ani->WaitFor();
  EXPECT_TRUE(ani->Terminated());
  EXPECT_EQ(r.values.size(), 26u);
  EXPECT_EQ(r.done, 1);
}

TEST(TIntAniTest, CurveOutsideTheEnumerationsRunsNothing) {
  TestAnimationHost host;
  Recorder r;
  auto ani = LinearAni(host, r, 0, 100);
  ani->AniFunctionKind = static_cast<TAniFunctionKind>(99);
  EXPECT_FALSE(ani->UpdateFunction());
  ani->Start();
  EXPECT_TRUE(r.values.empty());
  EXPECT_EQ(r.done, 0);
}

TEST(TIntAniTest, NoStepsOrNoDurationStandAtTheEnd) {
  struct Case {
    int steps;
    unsigned duration;
    std::vector<int> values;
  } cases[] = {
      {0, 400, {70}},
      {3, 0, {70, 70, 70, 70}},
  };
  for (const Case& c : cases) {
    TestAnimationHost host;
    Recorder r;
    auto ani = LinearAni(host, r, 10, 60);
    ani->Step = static_cast<std::uint8_t>(c.steps);
    ani->Duration = c.duration;
    ani->Start();
    EXPECT_EQ(r.values, c.values) << c.steps << "/" << c.duration;
    EXPECT_EQ(r.done, 1);
  }
}

// Destroyed from its own callback: nothing more is delivered and the worker touches nothing of it.
TEST(TIntAniTest, DestroyedInItsCallbackDeliversNothingMore) {
  TestAnimationHost host;
  Recorder r;
  auto ani = LinearAni(host, r, 0, 100);
  ani->OnSync = [&](int v) {
    r.values.push_back(v);
    if (r.values.size() == 3)
      ani.reset();
  };
  ani->Start();
  EXPECT_EQ(r.values, (std::vector<int>{4, 8, 12}));
  EXPECT_EQ(r.done, 0);
}

// Destroyed before its worker ran: the late worker delivers nothing.
TEST(TIntAniTest, DestroyedBeforeItsWorkerRanDeliversNothing) {
  TestAnimationHost host;
  host.deferWorkers = true;
  Recorder r;
  auto ani = LinearAni(host, r, 0, 100);
  ani->Start();
  EXPECT_TRUE(ani->Running());
  ani.reset();
  host.RunWorkers();
  EXPECT_TRUE(r.values.empty());
  EXPECT_EQ(r.done, 0);
}

// The guarded control died: the values still on their way are dropped.
TEST(TIntAniTest, ExpiredGuardDropsTheValues) {
  TestAnimationHost host;
  Recorder r;
  auto control = std::make_shared<int>(0);
  auto ani = LinearAni(host, r, 0, 100);
  ani->Guard = platform::LifetimeWatch(control);
  ani->OnSync = [&](int v) {
    r.values.push_back(v);
    if (r.values.size() == 2)
      control.reset();
  };
  ani->Start();
  EXPECT_EQ(r.values, (std::vector<int>{4, 8}));
  EXPECT_EQ(r.done, 0);
}

// With FreeOnFinish the animation deletes itself after OnDone (the sanitizer sees a leak or a double free).
TEST(TIntAniTest, FreeOnFinishDeletesItselfAfterDone) {
  TestAnimationHost host;
  Recorder r;
  auto* ani = new TIntAni(
      host, true, TAniKind::akInOut, TAniFunctionKind::afkSine, 0, 10, [&r](int v) { r.values.push_back(v); },
      [&r] { ++r.done; });
  ani->Step = 2;
  ani->Start();
  EXPECT_EQ(r.values, (std::vector<int>{5, 10, 10}));
  EXPECT_EQ(r.done, 1);
}

}  // namespace
