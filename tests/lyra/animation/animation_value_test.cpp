/*
 * Checks the curve function, which maps a step of a run to the signed distance from the start
 * value. A table covers the deterministic kinds at chosen steps, and two separate tests cover the
 * return to the start and the random kind. Time runs as t = step / (totalSteps - 1), so step 0 is
 * the start and the last step is t = 1.
 */
#include "lyra/animation/animation_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

using lyra::AnimationValue;
using lyra::FXAnimationKind;

struct ValueCase {
  const char* name;
  FXAnimationKind kind;
  int step;
  int totalSteps;
  double delta;
  double expected;
};

class AnimationValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(AnimationValueTest, ValueAtStep) {
  const ValueCase& c = GetParam();
  // The tolerance is absolute plus relative: the fixed 1e-9 serves expected zeros, and an expected
  // 100 allows about 1e-7.
  EXPECT_NEAR(AnimationValue(c.kind, c.step, c.totalSteps, c.delta), c.expected, 1e-9 + std::abs(c.expected) * 1e-9)
      << c.name;
}

// Exponential is (|delta| + 1)^t - 1 with delta's sign put back, so 99 at t = 0.5 gives 10 - 1 =
// 9. ReverseExpo is its mirror, 99 - 9 = 90. Sinus at t = 1/3 is sin(30°) = 0.5. Spring doesn't
// land on delta, so its last step is 98.3 rather than 100. A single step would divide by zero in t
// and counts as the end instead.
const ValueCase kValueCases[] = {
    {"Linear start", FXAnimationKind::Linear, 0, 5, 100, 0},
    {"Linear middle", FXAnimationKind::Linear, 2, 5, 100, 50},
    {"Linear end", FXAnimationKind::Linear, 4, 5, 100, 100},
    {"Exponential middle", FXAnimationKind::Exponential, 2, 5, 99, 9},
    {"Exponential negative", FXAnimationKind::Exponential, 2, 5, -99, -9},
    {"Exponential end", FXAnimationKind::Exponential, 4, 5, 99, 99},
    {"ReverseExpo start", FXAnimationKind::ReverseExpo, 0, 5, 99, 0},
    {"ReverseExpo middle", FXAnimationKind::ReverseExpo, 2, 5, 99, 90},
    {"ReverseExpo negative middle", FXAnimationKind::ReverseExpo, 2, 5, -99, -90},
    {"ReverseExpo end", FXAnimationKind::ReverseExpo, 4, 5, -99, -99},
    {"ReverseExpo no distance", FXAnimationKind::ReverseExpo, 2, 5, 0, 0},
    {"Spring start", FXAnimationKind::Spring, 0, 11, 100, 0},
    {"Spring swings back", FXAnimationKind::Spring, 1, 11, 100, -15.52786404500042},
    {"Spring turning point", FXAnimationKind::Spring, 2, 11, 100, -20},
    {"Spring approaches", FXAnimationKind::Spring, 3, 11, 100, 29.504546681224753},
    {"Spring ends short", FXAnimationKind::Spring, 10, 11, 100, 98.29776255984385},
    {"Spring negative mirrors", FXAnimationKind::Spring, 1, 11, -100, 15.52786404500042},
    {"Sinus", FXAnimationKind::Sinus, 1, 4, 100, 50},
    {"Sinus end", FXAnimationKind::Sinus, 3, 4, 100, 100},
    {"SinusArc first half", FXAnimationKind::SinusArc, 1, 5, 100, 100 * std::sqrt(0.5) / 2},
    {"SinusArc middle", FXAnimationKind::SinusArc, 2, 5, 100, 50},
    {"SinusArc second half", FXAnimationKind::SinusArc, 3, 5, 100, 100 * (1 - std::sqrt(0.5) / 2)},
    {"SinusArc end", FXAnimationKind::SinusArc, 4, 5, 100, 100},
    {"Wobbly quarter", FXAnimationKind::Wobbly, 1, 5, 100, 100},
    {"Wobbly three quarters", FXAnimationKind::Wobbly, 3, 5, 100, -100},
    {"Pulse middle", FXAnimationKind::Pulse, 2, 5, 100, 100},
    {"Unknown kind", static_cast<FXAnimationKind>(42), 2, 5, 100, 0},
    {"Single step stands at the end", FXAnimationKind::Linear, 0, 1, 100, 100},
};

// Without this line the table's cases wouldn't run. The Kinds prefix also keeps their suite name
// apart from the plain tests below.
INSTANTIATE_TEST_SUITE_P(Kinds, AnimationValueTest, testing::ValuesIn(kValueCases));

// Wobbly and Pulse end where they began (up to rounding of sin(pi)).
TEST(AnimationValueTest, WobblyAndPulseEndOnTheStart) {
  for (FXAnimationKind kind : {FXAnimationKind::Wobbly, FXAnimationKind::Pulse}) {
    EXPECT_NEAR(AnimationValue(kind, 0, 50, 300), 0, 1e-9);
    EXPECT_NEAR(AnimationValue(kind, 49, 50, 300), 0, 1e-9);
  }
}

// Random gives multiples of delta / totalSteps below delta, and differs from run to run.
TEST(AnimationValueTest, RandomIsAStepOfTheDistanceDrawnAnew) {
  const int total = 50;
  const double delta = 200;
  std::vector<double> first;
  std::vector<double> second;
  // Both series ask for the same steps with the same arguments, so any difference between them
  // comes from the random draw alone.
  for (int step = 0; step < total; ++step) {
    first.push_back(AnimationValue(FXAnimationKind::Random, step, total, delta));
    second.push_back(AnimationValue(FXAnimationKind::Random, step, total, delta));
  }
  for (double value : first) {
    EXPECT_GE(value, 0);
    EXPECT_LT(value, delta);
    // One unit is 200 / 50 = 4, so the possible values are 0, 4, 8 and so on up to 196, and
    // dividing by the unit must give a whole number.
    const double units = value * total / delta;
    EXPECT_NEAR(units, std::round(units), 1e-9);
  }
  EXPECT_NE(first, second);
  // Two constant series could also differ from each other, so this checks that the value changes
  // within one run too.
  EXPECT_GT(std::set<double>(first.begin(), first.end()).size(), 1u);
}

}  // namespace
