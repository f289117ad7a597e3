/*
 * Draws into bitmaps through their canvases and reads the bytes back from the scan lines, so
 * drawing, pixel layout and memory reuse are checked together. Bgr packs a pixel with blue in the
 * lowest byte, so expected values read as red, green, blue in hexadecimal, while the RGB macro
 * keeps red lowest. Rectangles in braces are left, top, right, bottom, with the right and bottom
 * edges outside the filled part.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/bitmap_win.h"
#include "platform/canvas_win.h"

namespace {

using platform::Bitmap;
using platform::PixelFormat;
using platform::Rect;

// Blue, green, red at a pixel of a 24- or 32-bit bitmap.
uint32_t Bgr(Bitmap& b, int x, int y) {
  // A pixel takes 3 or 4 bytes, so other formats would give a wrong offset. The fourth byte of a
  // 32-bit pixel is left out of the result.
  const uint8_t* p = b.ScanLine(y) + x * (b.BitsPerPixel() / 8);
  return p[0] | (p[1] << 8) | (p[2] << 16);
}

TEST(BitmapWinTest, CanvasDrawingLandsInTheScanLinesTopDown) {
  for (PixelFormat format : {PixelFormat::Bits24, PixelFormat::Bits32}) {
    // An odd width makes row padding matter: 7 pixels of 3 bytes are 21 bytes, which must be
    // rounded up to 24.
    Bitmap b(7, 5, format);
    EXPECT_EQ(Bgr(b, 3, 3), 0u) << "a new bitmap is black";
    b.GetCanvas().Brush().SetColor(RGB(10, 20, 30));
    b.GetCanvas().FillRect({0, 0, 7, 1});
    EXPECT_EQ(Bgr(b, 6, 0), 0x0A141Eu);  // red 10 in the third byte
    EXPECT_EQ(Bgr(b, 6, 1), 0u);
    EXPECT_EQ(b.RowBytes() % 4, 0);
  }
}

TEST(BitmapWinTest, ResizeKeepsPixelsAndFormatChangeConverts) {
  Bitmap b(4, 4, PixelFormat::Bits24);
  b.GetCanvas().Brush().SetColor(RGB(200, 100, 50));
  b.GetCanvas().FillRect({0, 0, 2, 2});
  // Grows one side and shrinks the other at once: pixel (1,1) lies in both sizes and survives,
  // while (8,2) is new and must be black.
  b.SetSize(9, 3);
  EXPECT_EQ(Bgr(b, 1, 1), 0xC86432u);
  EXPECT_EQ(Bgr(b, 8, 2), 0u);
  b.SetPixelFormat(PixelFormat::Bits32);
  // Converting from 24 bits has no alpha to copy, so the pixels must come out opaque.
  EXPECT_EQ(b.ScanLine(0)[3], 255);
  EXPECT_EQ(Bgr(b, 0, 0), 0xC86432u);
  // A negative side yields an empty bitmap instead of an error.
  b.SetSize(-3, 2);
  EXPECT_TRUE(b.Empty());
}

// Released memory may serve the next bitmap of the size: what it held must not show there.
TEST(BitmapWinTest, ReleasedPixelsComeBackAsZerosAndTheCanvasKeepsItsSettings) {
  // Filled white so that any leftover byte would differ from the zeros expected later.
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
  EXPECT_EQ(Bgr(b, 15, 7), 0u);
  b.GetCanvas().Brush().SetColor(RGB(255, 255, 255));
  b.GetCanvas().FillRect({0, 0, 16, 8});
  b.ReleasePixels();
  // Here the bitmap that was emptied gets pixels again, right after another one of the same size
  // released white ones. Both corners are read to cover the first and the last row.
  a.SetSize(16, 8);
  EXPECT_EQ(Bgr(a, 0, 0), 0u);
  EXPECT_EQ(Bgr(a, 15, 7), 0u);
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
  // The temporary bitmap lives until the end of the full expression, long enough for the
  // comparison.
  EXPECT_TRUE(a->SamePixels(*filled(9, 4, PixelFormat::Bits24, RGB(1, 2, 3))));
  EXPECT_FALSE(a->SamePixels(*filled(9, 4, PixelFormat::Bits24, RGB(1, 2, 4))));
  EXPECT_FALSE(a->SamePixels(*filled(9, 5, PixelFormat::Bits24, RGB(1, 2, 3))));
  EXPECT_FALSE(a->SamePixels(*filled(9, 4, PixelFormat::Bits32, RGB(1, 2, 3))));
  const auto b = filled(9, 4, PixelFormat::Bits24, RGB(1, 2, 3));
  // Changes one byte in the last pixel of the last row, which a comparison that stops early would
  // miss.
  b->GetCanvas().SetPixel(8, 3, RGB(1, 2, 2));
  EXPECT_FALSE(a->SamePixels(*b));
  EXPECT_TRUE(Bitmap().SamePixels(Bitmap()));
}

TEST(CanvasWinTest, FillSolidLeavesTheCanvasBrushAsItWas) {
  Bitmap b(10, 4, PixelFormat::Bits24);
  platform::Canvas& c = b.GetCanvas();
  c.Brush().SetColor(RGB(0, 0, 255));
  c.FillSolid({0, 0, 5, 4}, RGB(10, 20, 30));
  // Uses the canvas brush again: blue here proves that the colour given to FillSolid did not stay
  // behind.
  c.FillRect({5, 0, 10, 4});
  EXPECT_EQ(Bgr(b, 4, 3), 0x0A141Eu);
  EXPECT_EQ(Bgr(b, 5, 0), 0x0000FFu);  // blue in the first byte
  EXPECT_EQ(Bgr(b, 9, 3), 0x0000FFu);
}

TEST(CanvasWinTest, FontBrushAndPenCanChangeWhileSelected) {
  Bitmap b(60, 30, PixelFormat::Bits24);
  platform::Canvas& c = b.GetCanvas();
  // Measuring before the change puts the first font to use, so the second measurement shows
  // whether the new height replaces it.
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
  EXPECT_EQ(Bgr(b, 30, 10), 0x00FF00u);
  EXPECT_EQ(Bgr(b, 30, 20), 0xFF0000u);
}

TEST(CanvasWinTest, PremultipliedBitmapBlendsByItsAlpha) {
  Bitmap dest(4, 1, PixelFormat::Bits24);
  dest.GetCanvas().Brush().SetColor(RGB(0, 0, 200));
  dest.GetCanvas().FillRect({0, 0, 4, 1});
  Bitmap layer(4, 1, PixelFormat::Bits32);
  layer.SetAlphaFormat(platform::AlphaFormat::Premultiplied);
  uint8_t* p = layer.ScanLine(0);
  // Each pixel is 4 bytes with red at offset 2 and alpha at 3. Premultiplied means the colour is
  // already scaled by alpha, so half-transparent full red is stored as 128, not 255.
  p[0 * 4 + 2] = 255, p[0 * 4 + 3] = 255;  // opaque red
  p[1 * 4 + 2] = 128, p[1 * 4 + 3] = 128;  // half red
  dest.GetCanvas().Draw(0, 0, layer);
  EXPECT_EQ(Bgr(dest, 0, 0), 0xFF0000u);
  const uint8_t* q = dest.ScanLine(0) + 3;
  EXPECT_NEAR(q[2], 128, 2);
  // The destination keeps 255 - 128 = 127 parts of its blue, 200 * 127 / 255 = 99, and the
  // tolerance of 2 allows for rounding in the blend.
  EXPECT_NEAR(q[0], 200 * 127 / 255, 2);
  EXPECT_EQ(Bgr(dest, 2, 0), 200u) << "transparent pixels leave the destination";
}

}  // namespace
