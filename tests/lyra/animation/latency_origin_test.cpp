// With latency adjustment, a pause that the system ends late is made up for by the next one: the steps keep
// to their pace instead of falling behind by the overrun at every step. A hold of a whole step or more is
// not made up for.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lyra/animation/animation_controller.h"
#include "lyra/animation/animation_timing.h"
#include "lyra/animation/async_anim.h"
#include "lyra/animation_test_host.h"

namespace {

using lyra::LatencyOrigin;
using lyra_test::TestAnimationHost;

TEST(LatencyOriginTest, ALateStartCountsFromItsDueTimeUpToAStep) {
  struct Case {
    const char* name;
    std::optional<std::uint64_t> due;
    std::uint64_t started;
    std::uint64_t origin;
  } cases[] = {
      {"the first step", std::nullopt, 100, 100},  {"on time", 100, 100, 100},
      {"late by less than a step", 100, 109, 100}, {"late by a whole step: a hold", 100, 110, 110},
      {"late by much more", 100, 500, 500},        {"earlier than due", 100, 99, 99},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LatencyOrigin(c.due, c.started, 10), c.origin) << c.name;
}

// A host whose sleeps end later than asked: by `overrun` ms each, and by `hold` ms more at the sleep
// numbered `held` (counted from 1).
struct LateHost : TestAnimationHost {
  unsigned overrun = 1;
  unsigned hold = 0;
  size_t held = 0;
  void Sleep(unsigned ms) override {
    TestAnimationHost::Sleep(ms);
    now += overrun + (sleeps.size() == held ? hold : 0);
  }
};

struct Timeline {
  std::vector<std::uint64_t> starts;  // when each step ran
  std::vector<unsigned> sleeps;
};

// The wizard's slide timing (50 steps, 10 ms apart) on the controller or on the async animation.
template <class Animation>
Timeline RunOn(LateHost& host, bool latency) {
  Animation anim(host);
  anim.SetDuration(0.5f);
  anim.EndValue = 100;
  anim.LatencyAdjustments = latency;
  Timeline run;
  anim.OnStep = [&](auto&&...) { run.starts.push_back(host.now); };
  anim.Start();
  run.sleeps = host.sleeps;
  return run;
}

struct Animator {
  const char* name;
  Timeline (*run)(LateHost&, bool);
};

class LatencyOverrunTest : public ::testing::TestWithParam<Animator> {};

TEST_P(LatencyOverrunTest, LateWakingStepsKeepToThePace) {
  LateHost host;
  const Timeline run = GetParam().run(host, true);
  ASSERT_EQ(run.starts.size(), 50u);
  // Each step after the first starts one millisecond (the overrun) after its place on the 10 ms grid.
  for (size_t i = 1; i < run.starts.size(); ++i)
    EXPECT_EQ(run.starts[i], 10 * i + 1) << "step " << i;
  ASSERT_EQ(run.sleeps.size(), 49u);
  EXPECT_EQ(run.sleeps.front(), 10u);
  EXPECT_EQ(std::vector<unsigned>(run.sleeps.begin() + 1, run.sleeps.end()), std::vector<unsigned>(48, 9u));
}

TEST_P(LatencyOverrunTest, WithoutAdjustmentEveryOverrunAddsUp) {
  LateHost host;
  const Timeline run = GetParam().run(host, false);
  ASSERT_EQ(run.starts.size(), 50u);
  EXPECT_EQ(run.starts.back(), 49u * 11);
  EXPECT_EQ(run.sleeps, std::vector<unsigned>(49, 10u));
}

// A hold of 30 ms after the fifth pause is lost time, not latency: no step is skipped for it, and the steps
// after it keep the pace from where they are.
TEST_P(LatencyOverrunTest, AHoldIsNotMadeUpFor) {
  LateHost host;
  host.overrun = 0;
  host.hold = 30;
  host.held = 5;
  const Timeline run = GetParam().run(host, true);
  ASSERT_EQ(run.starts.size(), 50u);
  EXPECT_EQ(run.starts[5], 80u);
  EXPECT_EQ(run.starts.back(), 490u + 30);
  EXPECT_EQ(run.sleeps, std::vector<unsigned>(49, 10u));
}

INSTANTIATE_TEST_SUITE_P(Animators,
                         LatencyOverrunTest,
                         ::testing::Values(Animator{"Controller", RunOn<lyra::FXIntAnim>},
                                           Animator{"Async", RunOn<lyra::FXAsyncIntAnim>}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
