#include "lyra/drawing/gdi_win.h"

#include <gtest/gtest.h>

#include <cstring>

#include "lyra/theme/colors.h"
#include "platform/bitmap_win.h"
#include "support/pixels_win.h"

namespace {

using lyra::TRect;
using platform::Bitmap;

using testing_support::At;
using testing_support::Rgb;

bool IsWhite(const Rgb& c) {
  return c.r == 255 && c.g == 255 && c.b == 255;
}
bool IsRed(const Rgb& c) {
  return c.r == 255 && c.g == 0 && c.b == 0;
}
// Neither the shape's colour nor the background: an anti-aliased edge.
bool IsPartial(const Rgb& c) {
  // Green alone decides, which works for colours without green, such as red or black, on white:
  // full cover gives 0 and none gives 255. The margin of 10 keeps nearly pure pixels out of the
  // count.
  return c.g > 10 && c.g < 245;
}

Bitmap WhiteBitmap(int w, int h) {
  Bitmap b(w, h, platform::PixelFormat::Bits24);
  b.GetCanvas().Brush().SetColor(RGB(255, 255, 255));
  b.GetCanvas().FillRect({0, 0, w, h});
  return b;
}

TEST(GdiWinTest, RoundRectFillLandsInItsRectangleWithSmoothCorners) {
  Bitmap b = WhiteBitmap(140, 100);
  int changes = 0;
  // The handler is attached after WhiteBitmap has done its own fill, so the count covers the shape
  // alone.
  b.GetCanvas().OnChange = [&] { ++changes; };
  // The brush colour carries alpha in its top byte, then red, green and blue, unlike the RGB macro
  // used for canvas brushes. The corner size 30 is a diameter, so the arcs have radius 15.
  lyra::GDIRoundRect(b.GetCanvas(), lyra::MakeRoundRect({20, 20, 120, 80}, 30), lyra::GDIBrush{0xFFFF0000u},
                     std::nullopt);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(IsRed(At(b, 70, 50)));
  // The last two points lie inside the rectangle but outside the arcs. The top left arc is centred
  // on 35, 35, and 21, 21 is about 19.8 away from it, more than the radius of 15.
  for (auto [x, y] : {std::pair{18, 50}, {121, 50}, {70, 18}, {70, 81}, {21, 21}, {118, 78}}) {
    EXPECT_TRUE(IsWhite(At(b, x, y))) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{22, 50}, {117, 50}, {70, 22}, {70, 77}}) {
    EXPECT_TRUE(IsRed(At(b, x, y))) << x << "," << y;
  }
  int partial = 0;
  // Columns and rows 20 to 34 are the 15 x 15 square that holds the top left arc.
  for (int y = 20; y < 35; ++y) {
    for (int x = 20; x < 35; ++x)
      partial += IsPartial(At(b, x, y)) ? 1 : 0;
  }
  EXPECT_GE(partial, 8) << "the corner arc is anti-aliased";
  const Rgb edge = At(b, 20, 50);
  // Half red over white leaves green at about 255 / 2.
  EXPECT_NEAR(edge.g, 127, 2) << "pixel centres lie on the edge: half covered";
}

// A layer kept for a shape drawn often gives the pixels GDIRoundRect gives, translucent edges included.
TEST(GdiWinTest, KeptRoundRectLayerDrawsTheSamePixels) {
  for (uint32_t argb : {0xFF2050A0u, 0x28000000u, 0x14FFFFFFu}) {
    Bitmap drawn = WhiteBitmap(240, 40);
    Bitmap kept = WhiteBitmap(240, 40);
    lyra::GDIRoundRect(drawn.GetCanvas(), lyra::MakeRoundRect(TRect{10, 2, 227, 33}, 15), lyra::GDIBrush{argb},
                       std::nullopt);
    Bitmap layer;
    // The layer gets the size of the rectangle above, 227 - 10 = 217 by 33 - 2 = 31, and drawing
    // it at 10, 2 puts it in the same place.
    lyra::RoundRectLayer(layer, 217, 31, 15, argb);
    kept.GetCanvas().Draw(10, 2, layer);
    for (int y = 0; y < 40; ++y) {
      // All 240 pixels of a row are compared byte for byte, so a rounding difference of one in a
      // translucent edge already fails.
      ASSERT_EQ(std::memcmp(drawn.ScanLine(y), kept.ScanLine(y), 240 * 3), 0) << std::hex << argb << " row " << y;
    }
  }
}

TEST(GdiWinTest, RoundRectOutlineStaysInsideItsPenMargin) {
  Bitmap b = WhiteBitmap(100, 100);
  lyra::GDIRoundRect(b.GetCanvas(), lyra::MakeRoundRect({30, 30, 70, 70}, 0), std::nullopt,
                     lyra::GDIPen{0xFF0000FFu, 3});
  // A pen 3 wide centred on y = 30 reaches from 28.5 to 31.5. It covers row 30 wholly and stays
  // clear of row 26.
  const Rgb edge = At(b, 50, 30);
  EXPECT_LT(edge.r, 40) << "the pen runs along the top edge";
  EXPECT_GT(edge.b, 200);
  EXPECT_TRUE(IsWhite(At(b, 50, 50))) << "no brush, no fill";
  EXPECT_TRUE(IsWhite(At(b, 50, 26)));
  EXPECT_LT(At(b, 30, 30).r, 40) << "a corner size of 0 is a sharp corner";
}

TEST(GdiWinTest, TranslucentShapesComposeOverTheCanvas) {
  Bitmap b = WhiteBitmap(60, 40);
  lyra::GDIRoundRect(b.GetCanvas(), lyra::MakeRoundRect({10, 10, 50, 30}, 6), lyra::GDIBrush{0x80FF0000u},
                     std::nullopt);
  // Alpha 0x80 is 128 of 255, so white's green and blue fall to 127, while red is 255 in both
  // colours and cannot change.
  const Rgb mid = At(b, 30, 20);
  EXPECT_EQ(mid.r, 255);
  EXPECT_NEAR(mid.g, 127, 2);
  EXPECT_NEAR(mid.b, 127, 2);
  lyra::FillRectangleAlpha(b.GetCanvas(), {0, 0, 5, 5}, lyra::RGBColor(0, 0, 255), 255);
  // The right and bottom bounds are exclusive here: pixel 4 is filled and pixel 5 is not.
  EXPECT_EQ(At(b, 4, 4).b, 255);
  EXPECT_EQ(At(b, 4, 4).r, 0);
  EXPECT_TRUE(IsWhite(At(b, 5, 5)));
}

TEST(GdiWinTest, RectangleFillsLayeredOrStraightOntoTheCanvas) {
  // Both routes have to blend the half transparent blue alike. The probes keep away from pixels 10
  // and 20 on the edges, which are left unchecked.
  for (bool layered : {true, false}) {
    Bitmap b = WhiteBitmap(30, 30);
    lyra::GDIFillRectangle(b.GetCanvas(), {10, 10, 20, 20}, 0x800000FFu, layered);
    const Rgb mid = At(b, 15, 15);
    EXPECT_NEAR(mid.r, 127, 2) << layered;
    EXPECT_EQ(mid.b, 255) << layered;
    EXPECT_TRUE(IsWhite(At(b, 15, 8))) << layered;
    EXPECT_TRUE(IsWhite(At(b, 21, 15))) << layered;
  }
}

TEST(GdiWinTest, LineIsAntiAliasedAndEndsAtItsPoints) {
  Bitmap b = WhiteBitmap(100, 60);
  lyra::GDILine(b.GetCanvas(), lyra::MakeLine(10, 10, 90, 50), lyra::GDIPen{0xFF000000u, 2});
  EXPECT_LT(At(b, 50, 30).r, 128) << "the middle of the line";
  EXPECT_TRUE(IsWhite(At(b, 50, 45))) << "off the line";
  // The line falls one pixel for every two across, so its continuation passes x = 95 at 52.5 and x
  // = 5 at 7.5. These two probes would catch a stroke running past its end points.
  EXPECT_TRUE(IsWhite(At(b, 95, 53))) << "beyond its end";
  EXPECT_TRUE(IsWhite(At(b, 5, 7))) << "before its start";
  int partial = 0;
  for (int y = 20; y < 40; ++y)
    partial += IsPartial(At(b, 50, y)) ? 1 : 0;
  EXPECT_GE(partial, 1);
}

// A pen thinner than a pixel along an axis still has a layer to land in.
TEST(GdiWinTest, ThinAxisLinesAreDrawn) {
  Bitmap b = WhiteBitmap(40, 20);
  lyra::GDILine(b.GetCanvas(), lyra::MakeLine(5, 10, 35, 10), lyra::GDIPen{0xFF000000u, 0.5f});
  // A line at y = 10 lies between or on rows depending on where pixel centres are placed, so the
  // darker of the two neighbouring rows is tested.
  EXPECT_LT(std::min(At(b, 20, 9).r, At(b, 20, 10).r), 255);
  EXPECT_TRUE(IsWhite(At(b, 20, 5)));
}

TEST(DrawBitmapGdipWinTest, OpacityBlendsConstantly) {
  struct Case {
    uint8_t opacity;
    int red;
  };
  // The expected red equals the opacity because full red is laid over a ground without red; blue
  // gives up the same share. Opacity 0 must leave the ground as it was.
  for (const Case c : {Case{255, 255}, Case{128, 128}, Case{0, 0}}) {
    Bitmap dest(40, 40, platform::PixelFormat::Bits24);
    dest.GetCanvas().Brush().SetColor(RGB(0, 0, 255));
    dest.GetCanvas().FillRect({0, 0, 40, 40});
    Bitmap red(20, 20, platform::PixelFormat::Bits24);
    red.GetCanvas().Brush().SetColor(RGB(255, 0, 0));
    red.GetCanvas().FillRect({0, 0, 20, 20});
    lyra::DrawBitmapGDIP(dest.GetCanvas(), {10, 10, 30, 30}, red, false, c.opacity);
    const Rgb mid = At(dest, 20, 20);
    EXPECT_NEAR(mid.r, c.red, 2) << int(c.opacity);
    EXPECT_NEAR(mid.b, 255 - c.red, 2) << int(c.opacity);
    EXPECT_EQ(At(dest, 5, 5).b, 255);
    EXPECT_EQ(At(dest, 5, 5).r, 0);
  }
}

TEST(DrawBitmapGdipWinTest, TiledEdgesStretchWithoutFadingBorders) {
  Bitmap dest = WhiteBitmap(64, 64);
  Bitmap small(4, 4, platform::PixelFormat::Bits24);
  small.GetCanvas().Brush().SetColor(RGB(0, 0, 0));
  small.GetCanvas().FillRect({0, 0, 4, 4});
  // The source is enlarged 16 times. Interpolation that mixed in anything from beyond its border
  // would let the white ground show through at the corners, which therefore have to be exactly 0.
  // This overload takes the device context handle instead of the canvas.
  lyra::DrawBitmapGDIP(dest.GetCanvas().Handle(), {0, 0, 64, 64}, small, true, false, 255);
  EXPECT_EQ(At(dest, 0, 0).r, 0);
  EXPECT_EQ(At(dest, 63, 63).r, 0);
}

// A 32-bit bitmap whose fourth byte is declared meaningless draws opaque, not transparent.
TEST(DrawBitmapGdipWinTest, IgnoredAlphaDrawsOpaque) {
  Bitmap dest = WhiteBitmap(10, 10);
  Bitmap source(10, 10, platform::PixelFormat::Bits32);
  source.GetCanvas().Brush().SetColor(RGB(0, 0, 0));
  source.GetCanvas().FillRect({0, 0, 10, 10});  // GDI leaves the fourth byte 0
  lyra::DrawBitmapGDIP(dest.GetCanvas(), {0, 0, 10, 10}, source, false, 255);
  EXPECT_EQ(At(dest, 5, 5).r, 0);
}

TEST(CopyRectAlphaWinTest, BlendsWithConstantAlphaOnly) {
  Bitmap dest(10, 10, platform::PixelFormat::Bits24);  // black
  Bitmap source(10, 10, platform::PixelFormat::Bits32);
  source.GetCanvas().Brush().SetColor(RGB(255, 255, 255));
  source.GetCanvas().FillRect({0, 0, 10, 10});  // alpha bytes stay 0: not read
  lyra::CopyRectAlpha(dest.GetCanvas(), {0, 0, 10, 10}, source.GetCanvas(), 100, {0, 0, 10, 10});
  // White over black at constant alpha 100 gives 255 * 100 / 255 = 100.
  EXPECT_NEAR(At(dest, 3, 3).g, 100, 1);
}

// At full opacity the copy gives exactly what the system's blend gives, stretched or not, and touches nothing
// outside its destination.
TEST(CopyRectAlphaWinTest, FullOpacityGivesTheBlendsPixels) {
  struct Case {
    const char* name;
    TRect dest;
    TRect source;
  };
  const Case cases[] = {
      {"unstretched", {2, 3, 12, 13}, {4, 4, 14, 14}},
      {"stretched", {0, 0, 16, 12}, {1, 2, 9, 8}},
  };
  Bitmap source(20, 20, platform::PixelFormat::Bits32);
  // Red grows with x and green with y in steps of 12, so a copy shifted by a single pixel shows
  // up. The largest value is 19 * 12 = 228, so no channel wraps.
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x)
      SetPixel(source.GetCanvas().Handle(), x, y, RGB(x * 12, y * 12, (x + y) * 6));
  }
  for (const Case& c : cases) {
    Bitmap copied = WhiteBitmap(20, 20);
    Bitmap blended = WhiteBitmap(20, 20);
    lyra::CopyRectAlpha(copied.GetCanvas(), c.dest, source.GetCanvas(), 255, c.source);
    // The third field is the constant alpha and the last one, 0, tells the system to ignore alpha
    // in the source pixels.
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, 0};
    GdiAlphaBlend(blended.GetCanvas().Handle(), c.dest.Left, c.dest.Top, c.dest.Width(), c.dest.Height(),
                  source.GetCanvas().Handle(), c.source.Left, c.source.Top, c.source.Width(), c.source.Height(), blend);
    // GDI may batch its calls, and At reads the bitmap memory directly, so pending drawing has to
    // be finished first.
    GdiFlush();
    int differing = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        const Rgb a = At(copied, x, y);
        const Rgb b = At(blended, x, y);
        differing += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
      }
    }
    EXPECT_EQ(differing, 0) << c.name;
    EXPECT_EQ(At(copied, 19, 19).r, 255) << c.name << ": outside the destination";
    // The first destination pixel shows the first source pixel: red is 4 * 12 = 48 unstretched and
    // 1 * 12 = 12 stretched.
    EXPECT_EQ(At(copied, c.dest.Left, c.dest.Top).r, (c.source.Left * 12) & 0xFF) << c.name;
  }
}

TEST(InitTransparentBitmapWinTest, MakesAnEmptyPremultipliedLayer) {
  Bitmap b(3, 3, platform::PixelFormat::Bits24);
  b.GetCanvas().Brush().SetColor(RGB(9, 9, 9));
  b.GetCanvas().FillRect({0, 0, 3, 3});
  // A negative height is treated as 0. The bitmap starts out 24-bit and filled with grey, so that
  // a format or pixels left over from before would be noticed.
  lyra::InitTransparentBitmap(b, 5, -2);
  EXPECT_EQ(b.Width(), 5);
  EXPECT_EQ(b.Height(), 0);
  lyra::InitTransparentBitmap(b, 5, 4);
  EXPECT_EQ(b.Format(), platform::PixelFormat::Bits32);
  EXPECT_EQ(b.Alpha(), platform::AlphaFormat::Premultiplied);
  for (int y = 0; y < 4; ++y) {
    // Five pixels of four bytes make 20 bytes in a row.
    for (int i = 0; i < 20; ++i)
      ASSERT_EQ(b.ScanLine(y)[i], 0);
  }
}

}  // namespace
