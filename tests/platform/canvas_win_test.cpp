/*
 * Draws into small in-memory bitmaps through their canvas, then reads single pixels or scan-line
 * bytes back to see what reached the memory. Brush, pen and font settings stay with the canvas, so
 * each test sets them before the call that uses them. The bitmap tests follow the pixels through
 * resizing, format conversion, release and comparison; the canvas tests follow fills, changed
 * drawing settings and alpha blending.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/bitmap_win.h"
#include "platform/canvas_win.h"
#include "support/pixels_win.h"

namespace {

using platform::Bitmap;
using platform::PixelFormat;
using platform::Rect;

using testing_support::PixelOf;

TEST(BitmapWinTest, CanvasDrawingLandsInTheScanLinesTopDown) {
  for (PixelFormat format : {PixelFormat::Bits24, PixelFormat::Bits32}) {
    Bitmap b(7, 5, format);
    EXPECT_EQ(PixelOf(b, 3, 3), RGB(0, 0, 0)) << "a new bitmap is black";
    b.GetCanvas().Brush().SetColor(RGB(10, 20, 30));
    // Right and bottom edges are exclusive: this fills row 0 up to x = 6 and leaves row 1 black.
    b.GetCanvas().FillRect({0, 0, 7, 1});
    EXPECT_EQ(PixelOf(b, 6, 0), RGB(10, 20, 30));
    EXPECT_EQ(PixelOf(b, 6, 1), RGB(0, 0, 0));
    // Seven pixels of 24 bits take 21 bytes, so this holds only if rows are padded; at 32 bits the
    // 28 bytes fit already.
    EXPECT_EQ(b.RowBytes() % 4, 0);
  }
}

TEST(BitmapWinTest, ResizeKeepsPixelsAndFormatChangeConverts) {
  Bitmap b(4, 4, PixelFormat::Bits24);
  b.GetCanvas().Brush().SetColor(RGB(200, 100, 50));
  b.GetCanvas().FillRect({0, 0, 2, 2});
  // Wider but lower: the padded row grows from 12 to 28 bytes, so pixel (1, 1) survives only if
  // rows are carried over one by one.
  b.SetSize(9, 3);
  EXPECT_EQ(PixelOf(b, 1, 1), RGB(200, 100, 50));
  EXPECT_EQ(PixelOf(b, 8, 2), RGB(0, 0, 0));
  b.SetPixelFormat(PixelFormat::Bits32);
  // Byte 3 of a 32-bit pixel is its alpha; 24-bit pixels have none and must come out opaque.
  EXPECT_EQ(b.ScanLine(0)[3], 255);
  EXPECT_EQ(PixelOf(b, 0, 0), RGB(200, 100, 50));
  b.SetSize(-3, 2);
  EXPECT_TRUE(b.Empty());
}

// Released memory may serve the next bitmap of the size: what it held must not show there.
TEST(BitmapWinTest, ReleasedPixelsComeBackAsZerosAndTheCanvasKeepsItsSettings) {
  Bitmap a(16, 8, PixelFormat::Bits24);
  a.GetCanvas().Brush().SetColor(RGB(255, 255, 255));
  a.GetCanvas().FillRect({0, 0, 16, 8});
  a.GetCanvas().Font().SetHeight(-20);
  a.ReleasePixels();
  EXPECT_TRUE(a.Empty());
  EXPECT_EQ(a.Handle(), nullptr);
  EXPECT_EQ(a.GetCanvas().Font().Height(), -20);
  EXPECT_EQ(a.GetCanvas().Brush().Color(), RGB(255, 255, 255));
  Bitmap b(16, 8, PixelFormat::Bits24);
  EXPECT_EQ(PixelOf(b, 15, 7), RGB(0, 0, 0));
  b.GetCanvas().Brush().SetColor(RGB(255, 255, 255));
  b.GetCanvas().FillRect({0, 0, 16, 8});
  b.ReleasePixels();
  // The roles swap: now SetSize, not the constructor, has to deliver zeros after white pixels were
  // released.
  a.SetSize(16, 8);
  EXPECT_EQ(PixelOf(a, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(PixelOf(a, 15, 7), RGB(0, 0, 0));
  // Drawn over whole, a buffer may start from whatever the memory held; only its size is given.
  Bitmap c;
  c.Allocate(12, 5);
  EXPECT_EQ(c.Width(), 12);
  EXPECT_EQ(c.Height(), 5);
  EXPECT_NE(c.Handle(), nullptr);
}

TEST(BitmapWinTest, SamePixelsComparesSizeFormatAndEveryByte) {
  const auto filled = [](int width, int height, PixelFormat format, COLORREF color) {
    auto b = std::make_unique<Bitmap>(width, height, format);
    b->GetCanvas().Brush().SetColor(color);
    b->GetCanvas().FillRect({0, 0, width, height});
    return b;
  };
  const auto a = filled(9, 4, PixelFormat::Bits24, RGB(1, 2, 3));
  EXPECT_TRUE(a->SamePixels(*filled(9, 4, PixelFormat::Bits24, RGB(1, 2, 3))));
  EXPECT_FALSE(a->SamePixels(*filled(9, 4, PixelFormat::Bits24, RGB(1, 2, 4))));
  EXPECT_FALSE(a->SamePixels(*filled(9, 5, PixelFormat::Bits24, RGB(1, 2, 3))));
  EXPECT_FALSE(a->SamePixels(*filled(9, 4, PixelFormat::Bits32, RGB(1, 2, 3))));
  const auto b = filled(9, 4, PixelFormat::Bits24, RGB(1, 2, 3));
  // Only the last pixel of the last row differs, and by one in blue, so a comparison that stops
  // early would miss it.
  b->GetCanvas().SetPixel(8, 3, RGB(1, 2, 2));
  EXPECT_FALSE(a->SamePixels(*b));
  EXPECT_TRUE(Bitmap().SamePixels(Bitmap()));
}

TEST(CanvasWinTest, FillSolidLeavesTheCanvasBrushAsItWas) {
  Bitmap b(10, 4, PixelFormat::Bits24);
  platform::Canvas& c = b.GetCanvas();
  c.Brush().SetColor(RGB(0, 0, 255));
  c.FillSolid({0, 0, 5, 4}, RGB(10, 20, 30));
  // Sets no colour again: columns 5 to 9 turn blue only if FillSolid left the brush alone.
  c.FillRect({5, 0, 10, 4});
  EXPECT_EQ(PixelOf(b, 4, 3), RGB(10, 20, 30));
  EXPECT_EQ(PixelOf(b, 5, 0), RGB(0, 0, 255));
  EXPECT_EQ(PixelOf(b, 9, 3), RGB(0, 0, 255));
}

TEST(CanvasWinTest, FontBrushAndPenCanChangeWhileSelected) {
  Bitmap b(60, 30, PixelFormat::Bits24);
  platform::Canvas& c = b.GetCanvas();
  const int small = c.TextExtent(L"Wg").cy;
  c.Font().SetHeight(-24);
  const int large = c.TextExtent(L"Wg").cy;
  EXPECT_GT(large, small);
  c.Pen().SetColor(RGB(0, 255, 0));
  c.MoveTo(0, 10);
  c.LineTo(60, 10);
  c.Pen().SetColor(RGB(255, 0, 0));
  c.MoveTo(0, 20);
  c.LineTo(60, 20);
  EXPECT_EQ(PixelOf(b, 30, 10), RGB(0, 255, 0));
  EXPECT_EQ(PixelOf(b, 30, 20), RGB(255, 0, 0));
}

TEST(CanvasWinTest, PremultipliedBitmapBlendsByItsAlpha) {
  Bitmap dest(4, 1, PixelFormat::Bits24);
  dest.GetCanvas().Brush().SetColor(RGB(0, 0, 200));
  dest.GetCanvas().FillRect({0, 0, 4, 1});
  Bitmap layer(4, 1, PixelFormat::Bits32);
  layer.SetAlphaFormat(platform::AlphaFormat::Premultiplied);
  // Pixels lie as blue, green, red, alpha. Pixels 2 and 3 are not written and rely on a new bitmap
  // being all zeros, hence transparent.
  uint8_t* p = layer.ScanLine(0);
  p[0 * 4 + 2] = 255, p[0 * 4 + 3] = 255;  // opaque red
  p[1 * 4 + 2] = 128, p[1 * 4 + 3] = 128;  // half red
  dest.GetCanvas().Draw(0, 0, layer);
  EXPECT_EQ(PixelOf(dest, 0, 0), RGB(255, 0, 0));
  const uint8_t* q = dest.ScanLine(0) + 3;
  EXPECT_NEAR(q[2], 128, 2);
  // Blue keeps the share the layer lets through: 200 * (255 - 128) / 255 is about 99, with 2
  // allowed for rounding.
  EXPECT_NEAR(q[0], 200 * 127 / 255, 2);
  EXPECT_EQ(PixelOf(dest, 2, 0), RGB(0, 0, 200)) << "transparent pixels leave the destination";
}

}  // namespace
