/*
 * Runs the same setter calls on a controller animation and an async animation, then compares what
 * their getters report with values written out for each. A table of cases drives this: a row holds
 * a function that changes settings through the shared base type, and one set of expected readings
 * per animation, so a rule that differs between the two shows as a differing pair. A separate test
 * checks the public fields a new animation starts with, which the table does not cover.
 */
#include "lyra/animation/animation_settings.h"

#include <gtest/gtest.h>

#include "lyra/animation/animation_controller.h"
#include "lyra/animation/async_anim.h"
#include "lyra/animation_test_host.h"

namespace {

using lyra::FXAnimationKind;
using lyra::FXAnimationSettings;
using lyra_test::TestAnimationHost;

// Read and the case table fill this by position, so the field order matters: {0, 2, 2.0f, 8} is
// delay 0, delay_max_segment 2, duration 2 and steps 8.
struct Readings {
  float delay;
  int delay_max_segment;
  float duration;
  int steps;
};

Readings Read(const FXAnimationSettings& settings) {
  return {settings.Delay(), settings.DelayMaxSegment(), settings.Duration(), settings.Steps()};
}

// EXPECT rather than ASSERT, so one run reports every wrong field; `what` tells which animation it
// came from.
void ExpectReadings(const Readings& actual, const Readings& expected, const char* what) {
  EXPECT_FLOAT_EQ(actual.delay, expected.delay) << what;
  EXPECT_EQ(actual.delay_max_segment, expected.delay_max_segment) << what;
  EXPECT_FLOAT_EQ(actual.duration, expected.duration) << what;
  EXPECT_EQ(actual.steps, expected.steps) << what;
}

// `change` is a plain function pointer, so its lambdas can capture nothing. `name` ends up in the
// test's name and must be unique, without blanks or punctuation.
struct SetterCase {
  const char* name;
  void (*change)(FXAnimationSettings&);
  Readings controller;
  Readings async;
};

class AnimationSettingsTest : public testing::TestWithParam<SetterCase> {};

// The controller and the async animation share the settings, and differ only in the fewest steps they take.
TEST_P(AnimationSettingsTest, SettersKeepTheirRulesOnBothAnimations) {
  // Declared before the animations built on it, so it is destroyed after them.
  TestAnimationHost host;
  lyra::FXIntAnim controller(host);
  lyra::FXAsyncIntAnim async(host);
  GetParam().change(controller);
  GetParam().change(async);
  ExpectReadings(Read(controller), GetParam().controller, "controller");
  ExpectReadings(Read(async), GetParam().async, "async animation");
}

INSTANTIATE_TEST_SUITE_P(
    Setters,
    AnimationSettingsTest,
    testing::Values(SetterCase{"Defaults", [](FXAnimationSettings&) {}, {0, 2, 2.0f, 0}, {0, 2, 2.0f, 0}},
                    SetterCase{"Taken",
                               [](FXAnimationSettings& s) {
                                 s.SetDelay(0.25f);
                                 s.SetDelayMaxSegment(5);
                                 s.SetDuration(0.5f);
                                 s.SetSteps(8);
                               },
                               {0.25f, 5, 0.5f, 8},
                               {0.25f, 5, 0.5f, 8}},
                    SetterCase{"ZeroesTaken",
                               [](FXAnimationSettings& s) {
                                 s.SetDelayMaxSegment(0);
                                 s.SetDuration(0);
                               },
                               {0, 0, 0, 0},
                               {0, 0, 0, 0}},
                    SetterCase{"NegativesIgnored",
                               [](FXAnimationSettings& s) {
                                 // Starting from 8 instead of the default 0 tells an ignored -3 (8
                                 // stays) from a reset to 0.
                                 s.SetSteps(8);
                                 s.SetDelayMaxSegment(-2);
                                 s.SetDuration(-1);
                                 s.SetSteps(-3);
                               },
                               {0, 2, 2.0f, 8},
                               {0, 2, 2.0f, 8}},
                    SetterCase{"ZeroStepsBackToTheDurationOnlyOnTheController",
                               [](FXAnimationSettings& s) {
                                 // The 8 has to come first, since steps already start at 0. The
                                 // controller then reads 0 again, while the async animation
                                 // refuses the zero and keeps 8.
                                 s.SetSteps(8);
                                 s.SetSteps(0);
                               },
                               {0, 2, 2.0f, 0},
                               {0, 2, 2.0f, 8}},
                    SetterCase{"ANegativeDelayIsKept",
                               [](FXAnimationSettings& s) { s.SetDelay(-1); },
                               {-1, 2, 2.0f, 0},
                               {-1, 2, 2.0f, 0}}),
    [](const testing::TestParamInfo<SetterCase>& info) { return std::string(info.param.name); });

TEST(AnimationSettingsDefaultsTest, CurveDirectionAndLatencyRulesAreTheSameOnBothAnimations) {
  TestAnimationHost host;
  const lyra::FXIntAnim controller(host);
  const lyra::FXAsyncIntAnim async(host);
  // The casts give both list elements one pointer type, which the loop's braced list needs.
  for (const FXAnimationSettings* settings :
       {static_cast<const FXAnimationSettings*>(&controller), static_cast<const FXAnimationSettings*>(&async)}) {
    EXPECT_EQ(settings->Kind, FXAnimationKind::Linear);
    EXPECT_FALSE(settings->Inverse);
    EXPECT_FALSE(settings->LatencyAdjustments);
    EXPECT_TRUE(settings->LatencyCanSkipSteps);
  }
}

}  // namespace
