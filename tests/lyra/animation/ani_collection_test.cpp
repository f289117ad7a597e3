/*
 * Compares the easing curves with values worked out by hand, then checks that the right curve is
 * picked for a kind and a family. The curves are static functions of one collection class, called
 * through a plain function value, so one table and one parameterised test serve them all. A second
 * table names the function expected for each pair, including pairs outside the enumerations.
 */
#include "lyra/animation/ani_collection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using lyra::TAniFunction;
using lyra::TAniFunctionKind;
using lyra::TAniKind;
using C = lyra::TIntAniCollection;

// One point on one curve. `expected` is a double so that the exact value is not itself rounded to
// single precision before the comparison.
struct EasingCase {
  const char* name;
  TAniFunction curve;
  float percent;
  double expected;
};

class EasingTest : public testing::TestWithParam<EasingCase> {};

// Single precision: a curve may differ from the exact value by a few units in the last place.
TEST_P(EasingTest, ValueAtPercent) {
  const EasingCase& c = GetParam();
  const float value = c.curve(c.percent);
  // The tolerance has a fixed part and a part that grows with the expected value. The fixed part
  // matters where 0 is expected, as at the start of Expo_Out, because a purely relative tolerance
  // would be zero there.
  EXPECT_NEAR(value, c.expected, 1e-6 + std::abs(c.expected) * 1e-6) << c.name << " at " << c.percent;
}

// The InOut curves have a row on each side of the middle, or at an end, because their two halves
// use different formulas. Quadratic_InOut gives 2 * 0.25^2 = 0.125 at 0.25 and 1 - 2 * 0.25^2 =
// 0.875 at 0.75. The Expo curves are not forced to meet their ends: Expo_In starts at 2^-10 =
// 0.0009765625 and Expo_Out stops at 1 - 2^-10. Bounce_In mirrors Bounce_Out, so at 0.75 it is 1 -
// 0.47265625 = 0.52734375.
const EasingCase kEasingCases[] = {
    {"Linear", C::Linear, 0.3f, 0.3f},
    {"Quadratic_In", C::Quadratic_In, 0.5f, 0.25},
    {"Quadratic_Out", C::Quadratic_Out, 0.25f, 0.4375},
    {"Quadratic_InOut low", C::Quadratic_InOut, 0.25f, 0.125},
    {"Quadratic_InOut high", C::Quadratic_InOut, 0.75f, 0.875},
    {"Cubic_In", C::Cubic_In, 0.5f, 0.125},
    {"Cubic_Out", C::Cubic_Out, 0.5f, 0.875},
    {"Cubic_InOut low", C::Cubic_InOut, 0.25f, 0.0625},
    {"Cubic_InOut high", C::Cubic_InOut, 0.75f, 0.9375},
    {"Quartic_In", C::Quartic_In, 0.5f, 0.0625},
    {"Quartic_Out", C::Quartic_Out, 0.5f, 0.9375},
    {"Quartic_InOut low", C::Quartic_InOut, 0.25f, 0.03125},
    {"Quartic_InOut high", C::Quartic_InOut, 0.75f, 0.96875},
    {"Quintic_In", C::Quintic_In, 0.5f, 0.03125},
    {"Quintic_Out", C::Quintic_Out, 0.5f, 0.96875},
    {"Quintic_InOut low", C::Quintic_InOut, 0.25f, 0.015625},
    {"Quintic_InOut high", C::Quintic_InOut, 0.75f, 0.984375},
    {"Back_In overshoots below 0", C::Back_In, 0.5f, 0.25 * (1.35079 - 1.70158)},
    {"Back_In end", C::Back_In, 1.0f, 1.0},
    {"Back_Out overshoots above 1", C::Back_Out, 0.5f, 1 + 0.25 * (1.70158 - 1.35079)},
    {"Back_InOut low", C::Back_InOut, 0.25f, 0.125 * (3.5949095 * 0.5 - 2.5949095)},
    {"Back_InOut end", C::Back_InOut, 1.0f, 1.0},
    {"Bounce_Out first arc", C::Bounce_Out, 0.25f, 0.47265625},
    {"Bounce_Out second arc", C::Bounce_Out, 0.5f, 0.765625},
    {"Bounce_Out third arc", C::Bounce_Out, 0.8f, 0.94},
    {"Bounce_Out end", C::Bounce_Out, 1.0f, 1.0},
    {"Bounce_In", C::Bounce_In, 0.75f, 0.52734375},
    {"Bounce_InOut low", C::Bounce_InOut, 0.25f, 0.1171875},
    {"Bounce_InOut high", C::Bounce_InOut, 0.75f, 0.8828125},
    {"Expo_In start is not 0", C::Expo_In, 0.0f, 0.0009765625},
    {"Expo_In middle", C::Expo_In, 0.5f, 0.03125},
    {"Expo_In end", C::Expo_In, 1.0f, 1.0},
    {"Expo_Out start", C::Expo_Out, 0.0f, 0.0},
    {"Expo_Out end is not 1", C::Expo_Out, 1.0f, 0.9990234375},
    {"Expo_InOut start", C::Expo_InOut, 0.0f, 0.00048828125},
    {"Expo_InOut low", C::Expo_InOut, 0.25f, 0.015625},
    {"Expo_InOut high", C::Expo_InOut, 0.75f, 0.984375},
    {"Expo_InOut end", C::Expo_InOut, 1.0f, 0.99951171875},
    {"Sine_In", C::Sine_In, 0.5f, 1 - std::sqrt(0.5)},
    {"Sine_Out", C::Sine_Out, 0.5f, std::sqrt(0.5)},
    {"Sine_InOut low", C::Sine_InOut, 0.25f, (1 - std::sqrt(0.5)) / 2},
    {"Sine_InOut middle", C::Sine_InOut, 0.5f, 0.5},
    {"Circle_In", C::Circle_In, 0.6f, 0.2},
    {"Circle_Out", C::Circle_Out, 0.4f, 0.8},
    {"Circle_InOut low", C::Circle_InOut, 0.25f, (1 - std::sqrt(0.75)) / 2},
    {"Circle_InOut high", C::Circle_InOut, 0.75f, (1 + std::sqrt(0.75)) / 2},
};

// Turns each row into its own test, so a new row needs no other change. The generated test names
// carry only the row's index, which is why the failure message prints `name`.
INSTANTIATE_TEST_SUITE_P(Curves, EasingTest, testing::ValuesIn(kEasingCases));

// Percent values beyond 1 (a rounded interval can overshoot) still give numbers, as the curves are written.
TEST(EasingTest, PercentAboveOneExtrapolates) {
  // 1.04 squared is 1.0816. A curve that clamped its input to 1 would give 1 here and fail.
  EXPECT_NEAR(C::Quadratic_In(1.04f), 1.0816, 1e-5);
  EXPECT_NEAR(C::Linear(1.04f), 1.04, 1e-6);
}

struct ChoiceCase {
  TAniKind kind;
  TAniFunctionKind family;
  TAniFunction expected;
};

TEST(ChooseAniFunctionTest, PicksTheFunctionOfKindAndFamily) {
  // Each family appears at least once, but not with every kind; Linear has no In or Out form, so
  // all three kinds must give the same function. The last two rows cast numbers outside the
  // enumerations and expect nullptr, so a caller with an unchecked kind or family has to test the
  // result before calling it.
  const ChoiceCase cases[] = {
      {TAniKind::akIn, TAniFunctionKind::afkLinear, C::Linear},
      {TAniKind::akOut, TAniFunctionKind::afkLinear, C::Linear},
      {TAniKind::akInOut, TAniFunctionKind::afkLinear, C::Linear},
      {TAniKind::akIn, TAniFunctionKind::afkQuadratic, C::Quadratic_In},
      {TAniKind::akOut, TAniFunctionKind::afkCubic, C::Cubic_Out},
      {TAniKind::akInOut, TAniFunctionKind::afkQuartic, C::Quartic_InOut},
      {TAniKind::akIn, TAniFunctionKind::afkQuintic, C::Quintic_In},
      {TAniKind::akOut, TAniFunctionKind::afkBack, C::Back_Out},
      {TAniKind::akInOut, TAniFunctionKind::afkBounce, C::Bounce_InOut},
      {TAniKind::akIn, TAniFunctionKind::afkExpo, C::Expo_In},
      {TAniKind::akOut, TAniFunctionKind::afkSine, C::Sine_Out},
      {TAniKind::akInOut, TAniFunctionKind::afkCircle, C::Circle_InOut},
      {TAniKind::akIn, static_cast<TAniFunctionKind>(10), nullptr},
      {static_cast<TAniKind>(3), TAniFunctionKind::afkLinear, nullptr},
  };
  for (const ChoiceCase& c : cases) {
    // Compares the functions themselves, not their values, so a wrong choice shows even where two
    // curves meet, as many do at 1.
    EXPECT_EQ(lyra::ChooseAniFunction(c.kind, c.family), c.expected)
        << static_cast<int>(c.kind) << "/" << static_cast<int>(c.family);
  }
}

}  // namespace
