/*
 * Checks the number-only side of the image control: where a picture lands, how rectangles and
 * pixel rows are mirrored, how bounds grow and how a GIF is timed. The functions take plain sizes,
 * rectangles or bytes, so no window is needed. ImageDrawRects yields the target rectangles,
 * InflateAndFlip then changes them in place, and Unreverse turns a reversed rectangle back into
 * ordinary bounds plus mirror flags.
 */
#include "orb/visual_image_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using orb::TDrawMode;
using platform::Align;
using platform::Rect;

struct DrawRectsCase {
  const char* name;
  int width, height, pw, ph;
  TDrawMode mode;
  int inflation;
  bool flip_x, flip_y;
  // Left, top, right, bottom. A flip is encoded by swapped edges, so left may exceed right and top
  // may exceed bottom.
  Rect expected;
};

class ImageDrawRectsTest : public testing::TestWithParam<DrawRectsCase> {};

TEST_P(ImageDrawRectsTest, PlacesInflatesAndFlips) {
  const DrawRectsCase c = GetParam();
  std::vector<Rect> rects = orb::ImageDrawRects(c.width, c.height, c.pw, c.ph, c.mode);
  // The growth has to act on unswapped edges: OverflowFlipY becomes {-10, -10, 160, 110} first,
  // and exchanging top and bottom then gives {-10, 110, 160, -10}.
  orb::InflateAndFlip(rects, c.inflation, c.flip_x, c.flip_y);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0], c.expected);
}

// In CoverColumnWide the 450 x 300 picture shrinks to 225 x 150; half of the remaining 283 rows,
// rounded down, gives the top edge 141. A picture with a zero side yields the whole control, even
// in Tile mode.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ImageDrawRectsTest,
    testing::Values(
        // A wide picture in the cover column sits centred vertically at full width.
        DrawRectsCase{"CoverColumnWide", 225, 433, 450, 300, TDrawMode::CenterFit, 0, false, false, {0, 141, 225, 291}},
        DrawRectsCase{"NoPicture", 150, 100, 0, 0, TDrawMode::CenterFit, 0, false, false, {0, 0, 150, 100}},
        DrawRectsCase{"ZeroHeight", 150, 100, 40, 0, TDrawMode::Tile, 0, false, false, {0, 0, 150, 100}},
        DrawRectsCase{"StretchFlipX", 150, 100, 10, 10, TDrawMode::Stretch, 0, true, false, {150, 0, 0, 100}},
        DrawRectsCase{"StretchFlipBoth", 150, 100, 10, 10, TDrawMode::Stretch, 0, true, true, {150, 100, 0, 0}},
        DrawRectsCase{"Margin", 150, 100, 10, 10, TDrawMode::Stretch, -10, false, false, {10, 10, 140, 90}},
        DrawRectsCase{"Overflow", 150, 100, 10, 10, TDrawMode::Stretch, 10, false, false, {-10, -10, 160, 110}},
        DrawRectsCase{"OverflowFlipY", 150, 100, 10, 10, TDrawMode::Stretch, 10, false, true, {-10, 110, 160, -10}}),
    [](const testing::TestParamInfo<DrawRectsCase>& info) { return std::string(info.param.name); });

TEST(ImageDrawRects, TilesCoverTheControlAndInflateEach) {
  // A width of 25 needs tiles at 0, 10 and 20. The last one runs to 30, past the control, and is
  // not cut; shrinking by 1 turns it into 21..29.
  std::vector<Rect> rects = orb::ImageDrawRects(25, 10, 10, 10, TDrawMode::Tile);
  orb::InflateAndFlip(rects, -1, false, false);
  EXPECT_EQ(rects, (std::vector<Rect>{{1, 1, 9, 9}, {11, 1, 19, 9}, {21, 1, 29, 9}}));
}

TEST(Unreverse, TellsTheMirrorsOfAReversedRectangle) {
  struct Case {
    Rect in;
    Rect bounds;
    bool fx, fy;
  };
  const Case cases[] = {
      {{0, 0, 10, 5}, {0, 0, 10, 5}, false, false},
      {{10, 0, 0, 5}, {0, 0, 10, 5}, true, false},
      {{0, 5, 10, 0}, {0, 0, 10, 5}, false, true},
      {{10, 5, 0, 0}, {0, 0, 10, 5}, true, true},
  };
  for (const Case& c : cases) {
    const orb::MirroredRect m = orb::Unreverse(c.in);
    EXPECT_EQ(m.Bounds, c.bounds);
    EXPECT_EQ(m.FlipX, c.fx);
    EXPECT_EQ(m.FlipY, c.fy);
  }
}

// A 3 x 2 picture of one byte per pixel, numbered row by row, with padded rows.
struct MirrorCase {
  bool fx, fy;
  // True puts the top row last in memory and reaches the next row through a negative stride.
  bool bottom_up;
  std::array<uint8_t, 6> expected;
};

class MirrorPixelsTest : public testing::TestWithParam<MirrorCase> {};

TEST_P(MirrorPixelsTest, MirrorsRowsAndColumns) {
  const MirrorCase c = GetParam();
  constexpr std::ptrdiff_t kRowBytes = 4;
  std::array<uint8_t, 8> memory{};
  const std::array<uint8_t, 6> picture{1, 2, 3, 4, 5, 6};
  // Bottom-up, the top row starts at offset 4 and the stride is -4, so the second row starts at
  // offset 0.
  uint8_t* top = c.bottom_up ? memory.data() + kRowBytes : memory.data();
  const std::ptrdiff_t stride = c.bottom_up ? -kRowBytes : kRowBytes;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      top[y * stride + x] = picture[static_cast<size_t>(y * 3 + x)];
  // A value absent from the picture: reversing all 4 bytes of a row instead of its 3 pixels would
  // move it and show up below.
  const uint8_t padding = 0xEE;
  top[3] = padding;
  top[stride + 3] = padding;

  orb::MirrorPixels(top, stride, 3, 2, 1, c.fx, c.fy);

  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(top[y * stride + x], c.expected[static_cast<size_t>(y * 3 + x)]) << x << "," << y;
  EXPECT_EQ(top[3], padding);
  EXPECT_EQ(top[stride + 3], padding);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         MirrorPixelsTest,
                         testing::Values(MirrorCase{false, false, false, {1, 2, 3, 4, 5, 6}},
                                         MirrorCase{true, false, false, {3, 2, 1, 6, 5, 4}},
                                         MirrorCase{false, true, false, {4, 5, 6, 1, 2, 3}},
                                         MirrorCase{true, true, true, {6, 5, 4, 3, 2, 1}},
                                         MirrorCase{true, false, true, {3, 2, 1, 6, 5, 4}}));

TEST(MirrorPixels, KeepsMultiBytePixelsWhole) {
  std::array<uint8_t, 8> row{1, 2, 3, 4, 5, 6, 7, 8};
  // Two pixels of 4 bytes trade places as units; a bytewise reversal would give 8, 7, 6 and so on.
  orb::MirrorPixels(row.data(), 8, 2, 1, 4, true, false);
  EXPECT_EQ(row, (std::array<uint8_t, 8>{5, 6, 7, 8, 1, 2, 3, 4}));
}

TEST(InflateBounds, GrowsOutwardOnEachSide) {
  // The amounts run top, right, bottom, left: 20 - 1, 110 + 2, 70 + 3 and 10 - 4. Negative amounts
  // pull a side inward.
  EXPECT_EQ(orb::InflateBounds({10, 20, 110, 70}, 1, 2, 3, 4), (Rect{6, 19, 112, 73}));
  EXPECT_EQ(orb::InflateBounds({10, 20, 110, 70}, -5, 0, 0, -5), (Rect{15, 25, 110, 70}));
}

TEST(AutoSizeBounds, FollowsThePictureAlongTheFreeSides) {
  struct Case {
    Align align;
    Rect expected;
  };
  const Rect bounds{5, 6, 155, 106};
  // The picture is 40 x 30. Alignment to an edge frees one dimension, so Left keeps the height of
  // 100 and takes the width 40, while Client frees neither.
  const Case cases[] = {
      {Align::None, {5, 6, 45, 36}}, {Align::Left, {5, 6, 45, 106}},   {Align::Right, {5, 6, 45, 106}},
      {Align::Top, {5, 6, 155, 36}}, {Align::Bottom, {5, 6, 155, 36}}, {Align::Client, bounds},
  };
  for (const Case& c : cases)
    EXPECT_EQ(orb::AutoSizeBounds(bounds, 40, 30, c.align), c.expected) << static_cast<int>(c.align);
  EXPECT_EQ(orb::AutoSizeBounds(bounds, 0, 30, Align::None), bounds);
}

TEST(GifFrameInterval, ScalesTheDelayBySpeed) {
  struct Case {
    int delay, speed;
    unsigned expected;
  };
  // The interval is delay * 100 / speed. Delays of 0 and 10 count as 100 before scaling, whereas
  // 30 at speed 1000 scales to 3 and is raised to 10. A speed of zero or below gives 0, and an
  // oversized result is capped.
  const Case cases[] = {
      {200, 100, 200}, {200, 200, 100}, {200, 50, 400},
      {0, 100, 100},   {10, 100, 100},  {500, 0, 0},
      {500, -5, 0},    {30, 1000, 10},  {2000000000, 1, 0x7FFFFFFF},
  };
  for (const Case& c : cases)
    EXPECT_EQ(orb::GifFrameInterval(c.delay, c.speed), c.expected) << c.delay << " at " << c.speed;
}

TEST(NextGifFrame, LoopsContinuously) {
  EXPECT_EQ(orb::NextGifFrame(0, 3), 1);
  EXPECT_EQ(orb::NextGifFrame(2, 3), 0);
  EXPECT_EQ(orb::NextGifFrame(0, 1), 0);
  // An index already past the end restarts at 0; a plain (7 + 1) % 3 would give 2.
  EXPECT_EQ(orb::NextGifFrame(7, 3), 0);
}

}  // namespace
