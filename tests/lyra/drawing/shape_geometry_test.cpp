/*
 * Checks the rectangle, line and rounding arithmetic of the drawing helpers with plain numbers,
 * without a canvas. Tables of inputs and expected rectangles cover reversed, empty and half-way
 * values.
 */
#include "lyra/drawing/shape_geometry.h"

#include <gtest/gtest.h>

namespace {

using lyra::TRect;

TEST(GeometryTest, MakeRoundRectSetsAllFourCorners) {
  const TRect r{1, 2, 30, 40};
  const lyra::FXRoundRect a = lyra::MakeRoundRect(r, 8);
  EXPECT_EQ(a.Rect, r);
  EXPECT_EQ((std::array{a.RoundTL, a.RoundTR, a.RoundBL, a.RoundBR}), (std::array{8, 8, 8, 8}));
  // Two values still give one radius for all corners: 5 and 8 average 6.5, and 6 is expected.
  const lyra::FXRoundRect b = lyra::MakeRoundRect(r, 5, 8);
  EXPECT_EQ((std::array{b.RoundTL, b.RoundTR, b.RoundBL, b.RoundBR}), (std::array{6, 6, 6, 6}));
}

TEST(GeometryTest, LineRectangleSpansThePointsEitherWay) {
  struct Case {
    lyra::FXLine line;
    TRect rect;
  };
  const Case cases[] = {
      {lyra::MakeLine(10, 20, 40, 25), {10, 20, 40, 25}},
      {lyra::MakeLine(40, 25, 10, 20), {10, 20, 40, 25}},
      {lyra::MakeLine(5, 30, 15, 0), {5, 0, 15, 30}},
      {lyra::MakeLine(7, 7, 7, 7), {7, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.line.Rect(), c.rect);
    // The extents are never negative: the line from x = 40 to x = 10 also gives 30.
    EXPECT_EQ(c.line.HorizontalExtent(), c.rect.Width());
    EXPECT_EQ(c.line.VerticalExtent(), c.rect.Height());
  }
  lyra::FXLine moved = lyra::MakeLine(1, 2, 3, 4);
  moved.Offset(10, -2);
  EXPECT_EQ(moved, lyra::MakeLine(11, 0, 13, 2));
}

TEST(GeometryTest, RectFromPointsKeepsTheOrder) {
  // The points are not sorted, so this rectangle has a negative width and height.
  EXPECT_EQ(lyra::RectFromPoints({5, 6}, {1, 2}), (TRect{5, 6, 1, 2}));
}

TEST(GeometryTest, ScaleRectPercentRoundsHalfToEven) {
  struct Case {
    TRect rect;
    double percent;
    TRect expected;
  };
  // Only the size is scaled; the top left corner stays. At 33.3 percent, 200 x 10 becomes 66.6 x
  // 3.33, rounded to 67 x 3.
  const Case cases[] = {
      {{10, 20, 15, 27}, 50, {10, 20, 12, 24}},  // 2.5 -> 2, 3.5 -> 4
      {{0, 0, 100, 40}, 100, {0, 0, 100, 40}},  {{-5, -5, 5, 5}, 0, {-5, -5, -5, -5}},
      {{0, 0, 3, 1}, 150, {0, 0, 4, 2}},  // 4.5 -> 4, 1.5 -> 2
      {{0, 0, 200, 10}, 33.3, {0, 0, 67, 3}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lyra::ScaleRectPercent(c.rect, c.percent), c.expected) << c.percent;
}

}  // namespace
