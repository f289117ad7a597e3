/*
 * Checks the scroll bar's arithmetic without a window: a value's share of the range, the places of
 * thumb and buttons, the position a dragged mouse stands for, and the clamping of positions and
 * steps. Positions are 64-bit, so several rows go to the ends of that range, where plain integer
 * arithmetic would overflow. Halves round to the even neighbour, and the expected pixels depend on
 * it.
 */
#include "lyra/controls/scrollbar_layout.h"

#include <gtest/gtest.h>

#include <limits>

namespace lyra {
namespace {

constexpr auto kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr auto kMax64 = std::numeric_limits<std::int64_t>::max();

struct PercentCase {
  const char* name;
  std::int64_t value, min, max;
  double expected;
};

TEST(ScrollbarPercentageTest, ValueShareOfTheRange) {
  // A value below min takes its place as the start of the range: -50 in 0 to 100 counts as 0 of
  // 150. An empty range gives 0 instead of a division by zero. In the whole 64-bit range max - min
  // doesn't fit the integer type, so the difference can't be taken there.
  const PercentCase cases[] = {
      {"middle", 50, 0, 100, 0.5},
      {"offset range", 0, -100, 100, 0.5},
      {"below min widens the range", -50, 0, 100, 0.0},
      {"above max is not capped", 150, 0, 100, 1.5},
      {"empty range", 5, 5, 5, 0.0},
      {"whole 64-bit range", 0, kMin64, kMax64, 0.5},
      {"far values", kMax64, 0, kMax64, 1.0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(ScrollbarPercentage(c.value, c.min, c.max), c.expected, 1e-9) << c.name;
}

struct GeometryCase {
  const char* name;
  FXScrollbarGeometryInput in;
  TRect slider;
  TRect button1;
  TRect button2;
};

FXScrollbarGeometryInput Vertical(std::int64_t position,
                                  std::int64_t max,
                                  int page,
                                  int custom = 0,
                                  bool buttons = true) {
  // Orientation keeps its default, which must be vertical for these rows; the horizontal case sets
  // its own.
  FXScrollbarGeometryInput in;
  in.Client = TRect::FromSize(0, 0, 12, 225);
  in.Position = position;
  in.Max = max;
  in.PageSize = page;
  in.CustomScrollbarSize = custom;
  in.EnableButtons = buttons;
  return in;
}

TEST(ScrollbarGeometryTest, ThumbLengthAndPlace) {
  FXScrollbarGeometryInput horizontal = Vertical(0, 100, 1);
  horizontal.Client = TRect::FromSize(0, 0, 225, 12);
  horizontal.Orientation = FXOrientation::Horizontal;
  const TRect b1{0, 0, 12, 12};
  const TRect b2{0, 213, 12, 225};
  // The track of a 12 x 225 bar is 225 - 6 - 6 - 24 = 189 pixels; the thumb starts 3 below button 1.
  const GeometryCase cases[] = {
      {"page size 1 gives 40", Vertical(0, 100, 1), {3, 15, 9, 55}, b1, b2},
      {"page 50 of 100 gives half the track", Vertical(0, 100, 50), {3, 15, 9, 109}, b1, b2},
      {"short thumbs become 20", Vertical(0, 1000, 2), {3, 15, 9, 35}, b1, b2},
      {"at max ends 9 above button 2", Vertical(100, 100, 1), {3, 164, 9, 204}, b1, b2},
      {"half way", Vertical(50, 100, 1), {3, 89, 9, 129}, b1, b2},
      {"custom size", Vertical(0, 100, 50, 60), {3, 15, 9, 75}, b1, b2},
      {"no buttons: track 213", Vertical(100, 100, 1, 0, false), {3, 176, 9, 216}, b1, b2},
      {"horizontal", horizontal, {15, 3, 55, 9}, {0, 0, 12, 12}, {213, 0, 225, 12}},
  };
  for (const auto& c : cases) {
    const FXScrollbarGeometry g = ComputeScrollbarGeometry(c.in);
    EXPECT_EQ(g.SliderRect, c.slider) << c.name;
    EXPECT_EQ(g.Button1, c.button1) << c.name;
    EXPECT_EQ(g.Button2, c.button2) << c.name;
    EXPECT_EQ(g.Roundness, 6) << c.name;
    // With 3 pixels free on both sides of a 12 pixel bar the thumb is 6 thick, so half of it is 3.
    EXPECT_EQ(g.ThumbHalfThickness, 3) << c.name;
  }
}

struct DragCase {
  const char* name;
  int point, start, length, thumb;
  std::int64_t min, max;
  std::int64_t expected;
};

TEST(ScrollbarDragTest, PositionOfTheMouse) {
  // The mouse stands for the thumb's centre, so half the thumb is taken off first: (120 - 20) /
  // (240 - 40) of 100 is 50. When track and thumb are equally long that divisor is 0, and the
  // answer is min.
  const DragCase cases[] = {
      {"thumb centre at start", 20, 0, 240, 40, 0, 100, 0},
      {"middle", 120, 0, 240, 40, 0, 100, 50},
      {"end", 220, 0, 240, 40, 0, 100, 100},
      {"past the end is left to the clamp", 240, 0, 240, 40, 0, 100, 110},
      {"half rounds to even down", 21, 0, 240, 40, 0, 100, 0},  // 0.5
      {"half rounds to even up", 23, 0, 240, 40, 0, 100, 2},    // 1.5
      {"empty range stays at min", 200, 0, 240, 40, 7, 7, 7},
      {"track no longer than the thumb", 10, 0, 40, 40, 0, 100, 0},
      {"far past a huge range saturates", 1000000, 0, 240, 40, 0, kMax64, kMax64},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ScrollbarDragPosition(c.point, c.start, c.length, c.thumb, c.min, c.max), c.expected) << c.name;
}

// The order shows in the inverted range: 5 is raised to the min of 10, then lowered to the max of
// 0. The other way round it would end at 10.
TEST(ScrollbarClampTest, MinFirstThenMax) {
  EXPECT_EQ(ClampScrollPosition(-5, 0, 100), 0);
  EXPECT_EQ(ClampScrollPosition(150, 0, 100), 100);
  EXPECT_EQ(ClampScrollPosition(40, 0, 100), 40);
  // An inverted range ends at Max.
  EXPECT_EQ(ClampScrollPosition(5, 10, 0), 0);
  // Steps stop at the ends of the 64-bit range instead of wrapping round to the other sign.
  EXPECT_EQ(AddScrollStep(kMax64, 1), kMax64);
  EXPECT_EQ(AddScrollStep(kMin64, -1), kMin64);
  EXPECT_EQ(AddScrollStep(100, -3), 97);
}

}  // namespace
}  // namespace lyra
