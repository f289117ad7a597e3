// Drawing at a graphic's own size goes through GDI's blend rather than GDI+: the pixels must be the ones
// GDI+ gives for the same drawing, over an opaque background and over a transparent layer alike.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "orb/picture_drawing_win.h"
#include "platform/bitmap_win.h"
#include "platform/gdiplus_api_win.h"
#include "platform/picture_samples.h"
#include "platform/picture_win.h"

namespace {

using platform::AlphaFormat;
using platform::Bitmap;
using platform::PixelFormat;
using platform::Rect;

// What the GDI+ path draws: the bitmap wrapped over its memory, drawn into the rectangle on the device
// context with the settings the drawing functions use.
void DrawThroughGdiplus(HDC dc, const Rect& rect, const Bitmap& bitmap) {
  const platform::GdiplusApi* api = platform::GetGdiplus();
  // A failed ASSERT leaves only this helper, not the calling test. The caller then goes on to
  // compare pixels, and that comparison is expected to fail as well.
  ASSERT_NE(api, nullptr);
  // GDI may still hold batched drawing for this thread. GDI+ is about to use bitmap memory
  // directly, so the batch has to be written out first.
  GdiFlush();
  // A 32-bit bitmap whose alpha is not premultiplied is read as plain RGB, so its fourth byte has
  // no effect on the drawing.
  const Gdiplus::PixelFormat format = bitmap.Format() == PixelFormat::Bits24         ? PixelFormat24bppRGB
                                      : bitmap.Alpha() == AlphaFormat::Premultiplied ? PixelFormat32bppPARGB
                                                                                     : PixelFormat32bppRGB;
  Gdiplus::GpBitmap* source = nullptr;
  api->GdipCreateBitmapFromScan0(bitmap.Width(), bitmap.Height(), -static_cast<INT>(bitmap.RowBytes()), format,
                                 const_cast<BYTE*>(bitmap.ScanLine(0)), &source);
  ASSERT_NE(source, nullptr);
  Gdiplus::GpGraphics* graphics = nullptr;
  api->GdipCreateFromHDC(dc, &graphics);
  ASSERT_NE(graphics, nullptr);
  // The offset and the filter decide which source pixels are mixed when the size changes. The
  // scaled test matches exactly only while these two settings equal those of the function it
  // checks.
  api->GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHalf);
  api->GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeHighQuality);
  api->GdipDrawImageRectI(graphics, source, rect.Left, rect.Top, rect.Width(), rect.Height());
  api->GdipDeleteGraphics(graphics);
  api->GdipDisposeImage(source);
}

// A background of distinct pixels: a gradient in colour and, for a layer, in alpha (premultiplied).
Bitmap Background(bool layer) {
  Bitmap b(12, 10, PixelFormat::Bits32);
  b.SetAlphaFormat(layer ? AlphaFormat::Premultiplied : AlphaFormat::Ignored);
  for (int y = 0; y < b.Height(); ++y) {
    uint8_t* p = b.ScanLine(y);
    for (int x = 0; x < b.Width(); ++x, p += 4) {
      // Without a layer a is 255, so multiplying by a and dividing by 255 leaves the colours as
      // they are: blue at x = 3, y = 2 is 51 + 10 = 61.
      const int a = layer ? 40 + 20 * x : 255;
      p[0] = static_cast<uint8_t>((17 * x + 5 * y) % 256 * a / 255);
      p[1] = static_cast<uint8_t>((90 + 11 * y) % 256 * a / 255);
      p[2] = static_cast<uint8_t>((200 - 13 * x) % 256 * a / 255);
      p[3] = static_cast<uint8_t>(a);
    }
  }
  return b;
}

// A premultiplied source with every kind of alpha: clear, partial and opaque.
Bitmap TranslucentSource() {
  Bitmap b(6, 5, PixelFormat::Bits32);
  b.SetAlphaFormat(AlphaFormat::Premultiplied);
  for (int y = 0; y < b.Height(); ++y) {
    uint8_t* p = b.ScanLine(y);
    for (int x = 0; x < b.Width(); ++x, p += 4) {
      // The first row runs 0, 51, 102 up to 255, so fully clear and fully opaque pixels both
      // occur. Later rows wrap round: x = 5, y = 1 gives 268 % 256 = 12.
      const int a = (x * 51 + y * 13) % 256;
      // Premultiplied colour may not exceed its alpha, so each channel is scaled by it. With a =
      // 51, blue is 30 * 51 / 255 = 6 and green is 44.
      p[0] = static_cast<uint8_t>(30 * a / 255);
      p[1] = static_cast<uint8_t>(220 * a / 255);
      p[2] = static_cast<uint8_t>((40 * y) % 256 * a / 255);
      p[3] = static_cast<uint8_t>(a);
    }
  }
  return b;
}

// Takes four bytes a pixel, so it fits 32-bit bitmaps only. Reading by scan line gives
// top-to-bottom order whatever the layout in memory, and the alpha byte is compared along with the
// colours.
std::vector<uint8_t> PixelsOf(const Bitmap& b) {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < b.Height(); ++y)
    pixels.insert(pixels.end(), b.ScanLine(y), b.ScanLine(y) + b.Width() * 4);
  return pixels;
}

std::unique_ptr<platform::Picture> Load(const unsigned char* bytes, size_t size) {
  return platform::Picture::FromBytes(bytes, size);
}

TEST(UnscaledDrawingWinTest, APremultipliedBitmapBlendsAsGdiplusBlendsIt) {
  const Bitmap source = TranslucentSource();
  // The 6 by 5 source covers columns 3 to 8 and rows 2 to 6 of the 12 by 10 background. The border
  // left around it shows any drawing that lands outside the rectangle.
  const Rect at = Rect::FromSize(3, 2, source.Width(), source.Height());
  for (const bool layer : {false, true}) {
    // Both targets start with the same pixels, so a difference can come only from the drawing. The
    // comparison allows no tolerance.
    Bitmap ours = Background(layer);
    Bitmap theirs = Background(layer);
    orb::DrawBitmapGDIP(ours.GetCanvas(), at, source, false, 255);
    DrawThroughGdiplus(theirs.GetCanvas().Handle(), at, source);
    EXPECT_EQ(PixelsOf(ours), PixelsOf(theirs)) << (layer ? "over a layer" : "over an opaque background");
  }
}

TEST(UnscaledDrawingWinTest, PngPicturesDrawAsGdiplusDrawsThem) {
  struct Case {
    const char* name;
    const unsigned char* bytes;
    size_t size;
  };
  for (const Case c : {Case{"opaque", picture_samples::kRgbPng, sizeof picture_samples::kRgbPng},
                       Case{"with alpha", picture_samples::kRgbaPng, sizeof picture_samples::kRgbaPng}}) {
    const auto picture = Load(c.bytes, c.size);
    // The reference drawing takes a bitmap, not a picture, so the PNG is converted once and that
    // copy is drawn through GDI+ for both backgrounds.
    Bitmap converted;
    orb::PictureToBitmap(converted, *picture);
    const Rect at = Rect::FromSize(4, 3, picture->Width(), picture->Height());
    for (const bool layer : {false, true}) {
      Bitmap ours = Background(layer);
      Bitmap theirs = Background(layer);
      orb::DrawGraphicGDIP(ours.GetCanvas(), at, picture.get(), false, 255);
      DrawThroughGdiplus(theirs.GetCanvas().Handle(), at, converted);
      EXPECT_EQ(PixelsOf(ours), PixelsOf(theirs)) << c.name << (layer ? " over a layer" : " over an opaque background");
    }
  }
}

TEST(UnscaledDrawingWinTest, ScaledDrawingStillResamples) {
  const Bitmap source = TranslucentSource();
  // Twice 6 by 5 is 12 by 10, which covers the background exactly. At this size pixels have to be
  // interpolated, so a plain one-to-one blend could not give the expected result.
  const Rect at = Rect::FromSize(0, 0, source.Width() * 2, source.Height() * 2);
  Bitmap ours = Background(false);
  Bitmap theirs = Background(false);
  orb::DrawBitmapGDIP(ours.GetCanvas(), at, source, true, 255);
  DrawThroughGdiplus(theirs.GetCanvas().Handle(), at, source);
  EXPECT_EQ(PixelsOf(ours), PixelsOf(theirs));
}

}  // namespace
