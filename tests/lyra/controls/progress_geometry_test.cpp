/*
 * Checks the arithmetic of the progress bar without a window: which values it takes, where the bar
 * and its track line lie, how the moving segment advances and how round the ends are. The small
 * builders take and return a geometry by value, so a table row can wrap Horizontal or Vertical in
 * Segment or Inset. Rectangles are compared exactly, so a change of rounding by one pixel fails
 * here.
 */
#include "lyra/controls/progress_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using lyra::FXOrientation;
using lyra::FXProgressGeometry;
using lyra::FXProgressSegment;
using lyra::TRect;

// Both ends of 0 to 100 are taken, while a value equal to the current one is refused. 100.01 and
// -0.01 pin the limits as exact. NaN has its own row because comparisons with it are false, so a
// check written as "below 0 or above 100" would let it through.
TEST(ProgressValueTest, TakesOnlyNewValuesInsideTheRange) {
  const struct {
    float current, value;
    bool accepted;
  } cases[] = {
      {0, 33, true},
      {33, 33, false},
      {0, 100, true},
      {100, 0, true},
      {50, 150, false},
      {50, -1, false},
      {50, 100.01f, false},
      {50, -0.01f, false},
      {50, std::numeric_limits<float>::quiet_NaN(), false},
      {50, std::numeric_limits<float>::infinity(), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(lyra::ProgressValueAccepted(c.current, c.value), c.accepted) << c.current << " -> " << c.value;
}

struct RectsCase {
  const char* name;
  FXProgressGeometry geometry;
  TRect filled;
  TRect line;
};

class ProgressRectsTest : public testing::TestWithParam<RectsCase> {};

TEST_P(ProgressRectsTest, PlacesBarAndTrack) {
  const RectsCase& c = GetParam();
  const lyra::FXProgressRects rects = lyra::ProgressRects(c.geometry);
  EXPECT_EQ(rects.FilledRect, c.filled);
  EXPECT_EQ(rects.LineRect, c.line);
}

FXProgressGeometry Horizontal(int width, int height, float value) {
  FXProgressGeometry g;
  g.DrawRect = TRect::FromSize(0, 0, width, height);
  g.ShownValue = value;
  return g;
}

FXProgressGeometry Vertical(int width, int height, float value) {
  FXProgressGeometry g = Horizontal(width, height, value);
  g.Orientation = FXOrientation::Vertical;
  return g;
}

// The segment spans Offset to Offset + InterSize whatever the value is: offset 40 and size 137 end
// at 177, although a value of 70 alone would fill to 209.
FXProgressGeometry Segment(FXProgressGeometry g, int offset, int size) {
  g.Intermediate = true;
  g.Offset = offset;
  g.InterSize = size;
  return g;
}

// Replaces the size given to the builder by a 200 x 20 rectangle at (5, 3), so a full bar ends at
// 5 + 199 = 204 and starts at row 3 + 8 = 11.
FXProgressGeometry Inset(FXProgressGeometry g) {
  g.DrawRect = TRect{5, 3, 205, 23};
  return g;
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ProgressRectsTest,
    testing::Values(
        // The wizard's bar: full is one pixel short of the client width.
        RectsCase{"Full423", Horizontal(423, 20, 100), {0, 8, 422, 12}, {0, 9, 423, 11}},
        RectsCase{"Empty", Horizontal(423, 20, 0), {0, 8, 0, 12}, {0, 9, 423, 11}},
        RectsCase{"Third", Horizontal(423, 20, 33), {0, 8, 139, 12}, {0, 9, 423, 11}},
        RectsCase{"TwoThirds", Horizontal(423, 20, 67), {0, 8, 283, 12}, {0, 9, 423, 11}},
        // 199 x 0.5 = 99.5 rounds to the even 100; 201 x 0.5 = 100.5 to 100 as well.
        RectsCase{"HalfToEvenUp", Horizontal(200, 20, 50), {0, 8, 100, 12}, {0, 9, 200, 11}},
        RectsCase{"HalfToEvenDown", Horizontal(202, 20, 50), {0, 8, 100, 12}, {0, 9, 202, 11}},
        RectsCase{"OddHeight", Horizontal(100, 21, 100), {0, 8, 99, 12}, {0, 9, 100, 11}},
        RectsCase{"Inset", Inset(Horizontal(0, 0, 100)), {5, 11, 204, 15}, {5, 12, 205, 14}},
        RectsCase{"Vertical", Vertical(20, 200, 50), {8, 0, 12, 100}, {9, 0, 11, 200}},
        RectsCase{"VerticalFull", Vertical(20, 200, 100), {8, 0, 12, 199}, {9, 0, 11, 200}},
        RectsCase{"SegmentEntering", Segment(Horizontal(300, 20, 0), -100, 100), {-100, 8, 0, 12}, {0, 9, 300, 11}},
        RectsCase{"SegmentIgnoresValue", Segment(Horizontal(300, 20, 70), 40, 137), {40, 8, 177, 12}, {0, 9, 300, 11}},
        RectsCase{"VerticalSegment", Segment(Vertical(20, 300, 0), 30, 100), {8, 30, 12, 130}, {9, 0, 11, 300}}),
    [](const testing::TestParamInfo<RectsCase>& info) { return info.param.name; });

TEST(ProgressSegmentTest, ShortSlowSegmentThenLongFastOneAlternately) {
  const int M = 300;
  FXProgressSegment s;
  struct Expect {
    int step, offset, size, state;
  };
  // A third (100 px) moves 10 px a step; past the end a 137 px segment (300 / 2.2 rounded up) re-enters at
  // -137 and moves 15 px a step, then the short one again.
  const Expect expected[] = {{1, 10, 100, 0},   {29, 290, 100, 0},  {30, -137, 137, 1}, {31, -122, 137, 1},
                             {59, 298, 137, 1}, {60, -100, 100, 0}, {61, -90, 100, 0}};
  // The count runs on from row to row, so the rows must stay in rising step order. Step 59 stands
  // at -137 + 29 x 15 = 298; step 60 would reach 313, past 300, and so re-enters at -100.
  int step = 0;
  for (const Expect& e : expected) {
    while (step < e.step) {
      lyra::AdvanceProgressSegment(s, M);
      ++step;
    }
    EXPECT_EQ(s.Offset, e.offset) << "step " << step;
    EXPECT_EQ(s.InterSize, e.size) << "step " << step;
    EXPECT_EQ(s.LengthState, e.state) << "step " << step;
  }
}

TEST(ProgressSegmentTest, ATrackOfNoLengthStaysPut) {
  FXProgressSegment s;
  for (int i = 0; i < 4; ++i) {
    lyra::AdvanceProgressSegment(s, 0);
    EXPECT_EQ(s.Offset, 0);
    EXPECT_EQ(s.InterSize, 0);
  }
}

// The last row is a bar shorter than it is thick: 2 by 4 gives 2.
TEST(ProgressRoundnessTest, IsTheShorterSide) {
  EXPECT_EQ(lyra::ProgressRoundness(TRect{0, 8, 422, 12}), 4);
  EXPECT_EQ(lyra::ProgressRoundness(TRect{8, 0, 12, 199}), 4);
  EXPECT_EQ(lyra::ProgressRoundness(TRect{0, 8, 2, 12}), 2);
}

}  // namespace
