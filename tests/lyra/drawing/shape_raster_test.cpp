/*
 * Tests the software rasteriser that turns rounded rectangles and lines into a layer of
 * premultiplied pixels, without any canvas. Most expectations are exact alpha values derived from
 * how much of a pixel's square the shape covers, with pixel centres on integer coordinates. A
 * final test compares fills with a brute force sampler, which repeats the geometry in its simplest
 * form and so serves as an independent reference.
 */
#include "lyra/drawing/shape_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using lyra::ShapeLayer;

// Pixels are packed with alpha in the top byte, followed by red, green and blue.
int Alpha(const ShapeLayer& l, int x, int y) {
  return static_cast<int>(l.At(x, y) >> 24);
}
int Red(const ShapeLayer& l, int x, int y) {
  return static_cast<int>((l.At(x, y) >> 16) & 0xFF);
}

TEST(ShapeRasterTest, RectangleFillCoversPixelsByArea) {
  struct Case {
    int x, y, alpha;
  };
  ShapeLayer layer(12, 8);
  lyra::RasterRoundRect(layer, lyra::MakeRoundRect({2, 2, 10, 6}, 0), 0xFFFF0000u, std::nullopt);
  // Pixel centres on integer coordinates: the pixels on the left and top edges are half covered,
  // and so are those just past the right and bottom edges.
  const Case cases[] = {{5, 4, 255},  {2, 4, 128}, {5, 2, 128}, {2, 2, 64}, {9, 5, 255},
                        {10, 4, 128}, {5, 6, 128}, {1, 4, 0},   {11, 4, 0}, {5, 7, 0}};
  // Pixel 2, 2 spans 1.5 to 2.5 on both axes, so the rectangle covers a quarter of it: 255 / 4
  // rounds to 64.
  for (const Case& c : cases)
    EXPECT_EQ(Alpha(layer, c.x, c.y), c.alpha) << c.x << "," << c.y;
}

TEST(ShapeRasterTest, TranslucentColourIsPremultiplied) {
  ShapeLayer layer(4, 4);
  lyra::RasterRoundRect(layer, lyra::MakeRoundRect({-1, -1, 5, 5}, 0), 0x80FF4000u, std::nullopt);
  // Colour channels are stored multiplied by alpha 128 / 255: red 0xFF becomes 0x80 and green 0x40
  // becomes 0x20. The rectangle reaches past the layer on all sides, so the fill is also clipped.
  EXPECT_EQ(layer.At(2, 2), 0x80802000u);
}

TEST(ShapeRasterTest, RoundedCornersAreCutAndSmoothed) {
  ShapeLayer layer(40, 40);
  lyra::RasterRoundRect(layer, lyra::MakeRoundRect({0, 0, 40, 40}, 20), 0xFFFFFFFFu, std::nullopt);
  // Size 20 gives a radius of 10 around 10, 10, and this pixel is about 12.7 from that centre.
  EXPECT_EQ(Alpha(layer, 1, 1), 0) << "outside the corner arc";
  EXPECT_EQ(Alpha(layer, 10, 10), 255);
  EXPECT_EQ(Alpha(layer, 20, 1), 255) << "the straight part of the top edge";
  int partial = 0;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x)
      partial += (Alpha(layer, x, y) > 0 && Alpha(layer, x, y) < 255) ? 1 : 0;
  }
  EXPECT_GE(partial, 6);
  EXPECT_EQ(Alpha(layer, 3, 3), Alpha(layer, 37, 37)) << "corners are symmetric about the centre, 20";
}

TEST(ShapeRasterTest, OutlineIsCentredOnTheEdgeAndDrawnOverTheFill) {
  ShapeLayer layer(30, 30);
  lyra::RasterRoundRect(layer, lyra::MakeRoundRect({5, 5, 25, 25}, 0), 0xFFFF0000u, lyra::ShapePen{0xFF0000FFu, 2});
  // The pen spans y = 4 to 6 and row 5 needs 4.5 to 5.5, so the pen hides the fill there
  // completely and no red remains.
  EXPECT_EQ(layer.At(15, 5) & 0xFFFFFF, 0x0000FFu) << "on the edge: pen";
  EXPECT_EQ(layer.At(15, 15), 0xFFFF0000u) << "inside: fill";
  EXPECT_EQ(Alpha(layer, 15, 2), 0);
  EXPECT_EQ(Red(layer, 15, 5), 0);
}

TEST(ShapeRasterTest, LineCoversItsStrokeOnlyBetweenItsEnds) {
  ShapeLayer layer(30, 10);
  lyra::RasterLine(layer, 5, 5, 25, 5, {0xFF000000u, 2});
  EXPECT_EQ(Alpha(layer, 15, 5), 255);
  // The stroke reaches up to y = 4, the middle of row 4, which is therefore half covered.
  EXPECT_EQ(Alpha(layer, 15, 4), 128);
  EXPECT_EQ(Alpha(layer, 15, 6), 128);
  EXPECT_EQ(Alpha(layer, 15, 3), 0);
  EXPECT_EQ(Alpha(layer, 5, 5), 128) << "a flat end through the pixel centre";
  EXPECT_EQ(Alpha(layer, 3, 5), 0);
  EXPECT_EQ(Alpha(layer, 27, 5), 0);

  ShapeLayer diagonal(20, 20);
  lyra::RasterLine(diagonal, 2, 2, 18, 18, {0xFF000000u, 1});
  EXPECT_GT(Alpha(diagonal, 10, 10), 180);
  // The centre of this pixel is about 0.71 from the line, beyond the half width of 0.5, but a
  // corner of its square still reaches into the stroke.
  EXPECT_GT(Alpha(diagonal, 11, 10), 0);
  EXPECT_LT(Alpha(diagonal, 11, 10), 255) << "anti-aliased beside the centre line";
  EXPECT_EQ(Alpha(diagonal, 14, 10), 0);
}

TEST(ShapeRasterTest, DegenerateShapesDrawNothing) {
  ShapeLayer layer(10, 10);
  // A line without length, a pen without width and a rectangle without width each count as
  // nothing, even when the rectangle has an outline pen.
  lyra::RasterLine(layer, 3, 3, 3, 3, {0xFF000000u, 4});
  lyra::RasterLine(layer, 1, 1, 8, 8, {0xFF000000u, 0});
  lyra::RasterRoundRect(layer, lyra::MakeRoundRect({5, 5, 5, 9}, 2), 0xFF000000u, lyra::ShapePen{0xFF000000u, 1});
  for (uint32_t p : layer.pixels)
    ASSERT_EQ(p, 0u);
  // A negative width yields an empty layer instead of a huge allocation.
  EXPECT_TRUE(ShapeLayer(-3, 4).pixels.empty());
}

}  // namespace

namespace {

// Brute force: the share of 16 x 16 samples of each pixel square inside the shape.
bool InsideRoundRect(const lyra::FXRoundRect& s, float x, float y) {
  const float l = static_cast<float>(s.Rect.Left), t = static_cast<float>(s.Rect.Top);
  const float r = static_cast<float>(s.Rect.Right), b = static_cast<float>(s.Rect.Bottom);
  if (x < l || x > r || y < t || y > b)
    return false;
  // No radius may exceed half the shorter side, or opposite arcs would overlap. The 8 x 29 case
  // below asks for size 40, a radius of 20, and gets 4.
  const float limit = std::min(r - l, b - t) / 2;
  auto in_corner = [&](int size, float cx, float cy, bool left, bool top) {
    const float radius = std::min(static_cast<float>(size) / 2, limit);
    const float ox = left ? cx + radius : cx - radius;
    const float oy = top ? cy + radius : cy - radius;
    const bool beyond_x = left ? x < ox : x > ox;
    const bool beyond_y = top ? y < oy : y > oy;
    // A point is cut off when it lies beyond the arc's centre on both axes and farther from it
    // than the radius. Elsewhere the straight edges tested above decide.
    return !(beyond_x && beyond_y) || std::hypot(x - ox, y - oy) <= radius;
  };
  return in_corner(s.RoundTL, l, t, true, true) && in_corner(s.RoundTR, r, t, false, true) &&
         in_corner(s.RoundBL, l, b, true, false) && in_corner(s.RoundBR, r, b, false, false);
}

struct FillCase {
  lyra::FXRoundRect shape;
  int width;
  int height;
};

// The outline band, the corners and the wholly covered inside all agree with plain sampling.
TEST(ShapeRasterTest, FillMatchesPlainSampling) {
  // Every corner differs, with the bottom left one kept sharp at 0, so a mix-up between corners
  // cannot go unnoticed.
  lyra::FXRoundRect mixed = lyra::MakeRoundRect({3, 2, 57, 39}, 0);
  mixed.RoundTL = 30;
  mixed.RoundTR = 4;
  mixed.RoundBR = 13;
  const FillCase cases[] = {{lyra::MakeRoundRect({2, 3, 61, 40}, 18), 64, 44},
                            {mixed, 60, 42},
                            {lyra::MakeRoundRect({1, 1, 9, 30}, 40), 12, 32},
                            {lyra::MakeRoundRect({0, 0, 5, 5}, 2), 6, 6}};
  for (const FillCase& c : cases) {
    ShapeLayer layer(c.width, c.height);
    lyra::RasterRoundRect(layer, c.shape, 0xFFFFFFFFu, std::nullopt);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        int hits = 0;
        for (int j = 0; j < 16; ++j) {
          for (int i = 0; i < 16; ++i) {
            // Samples sit in the middle of a 16 x 16 grid over the pixel's square: the first is at
            // x - 0.46875 and the last at x + 0.46875.
            hits += InsideRoundRect(c.shape, x - 0.5f + (i + 0.5f) / 16, y - 0.5f + (j + 0.5f) / 16) ? 1 : 0;
          }
        }
        // All 256 hits scale to 255. The tolerance of 6 allows for the sampling error along curved
        // edges.
        ASSERT_NEAR(Alpha(layer, x, y), hits * 255 / 256, 6) << x << "," << y << " of " << c.width;
      }
    }
  }
}

}  // namespace
