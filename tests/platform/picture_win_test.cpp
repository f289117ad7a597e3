/*
 * Checks the decoding of PNG, BMP, JPEG, GIF and icon data into Picture, the errors for bad input,
 * and the conversion of a picture to a bitmap. Load turns a sample array into a Picture, whose
 * straight ARGB pixels are read through Pixels for the active frame. The conversion test passes
 * one Bitmap through several calls, so each call has to replace the format, alpha kind and pixels
 * that the previous one left.
 */
#include "platform/picture_win.h"

#include <gtest/gtest.h>

#include "lyra/drawing/graphics_win.h"
#include "platform/bitmap_win.h"
#include "platform/os_error.h"
#include "platform/picture_samples.h"

namespace {

using platform::Picture;
using platform::PictureFormat;

template <size_t N>
std::unique_ptr<Picture> Load(const unsigned char (&bytes)[N]) {
  return Picture::FromBytes(bytes, N);
}

// B, G, R, A of a 32-bit bitmap.
std::array<int, 4> Bgra(platform::Bitmap& b, int x, int y) {
  // Four bytes a pixel, so this must not be used on the 24-bit result further down.
  const uint8_t* p = b.ScanLine(y) + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

TEST(PictureWinTest, DecodesFormatSizeAndAlpha) {
  struct Case {
    const char* name;
    std::unique_ptr<Picture> picture;
    PictureFormat format;
    int width;
    int height;
    bool alpha;
    uint32_t first_pixel;  // straight ARGB
  };
  // The grey pixel 0x33646464 has alpha 51 and grey 100: the colour is not multiplied by alpha.
  Case cases[] = {
      {"rgba png", Load(picture_samples::kRgbaPng), PictureFormat::Png, 3, 2, true, 0xFFFF0000u},
      {"grey alpha png", Load(picture_samples::kGreyAlphaPng), PictureFormat::Png, 2, 1, true, 0x33646464u},
      {"rgb png", Load(picture_samples::kRgbPng), PictureFormat::Png, 2, 2, false, 0xFF0A141Eu},
      {"bmp", Load(picture_samples::kSolidBmp), PictureFormat::Bmp, 5, 3, false, 0xFF010203u},
  };
  for (Case& c : cases) {
    ASSERT_TRUE(c.picture) << c.name;
    EXPECT_EQ(c.picture->Format(), c.format) << c.name;
    EXPECT_EQ(c.picture->Width(), c.width) << c.name;
    EXPECT_EQ(c.picture->Height(), c.height) << c.name;
    EXPECT_EQ(c.picture->HasAlpha(), c.alpha) << c.name;
    EXPECT_EQ(c.picture->FrameCount(), 1) << c.name;
    EXPECT_EQ(c.picture->Pixels()[0], c.first_pixel) << c.name;
  }
}

TEST(PictureWinTest, JpegDecodesWithoutAlpha) {
  auto jpeg = Load(picture_samples::kSolidJpeg);
  EXPECT_EQ(jpeg->Format(), PictureFormat::Jpeg);
  EXPECT_EQ(jpeg->Width(), 8);
  EXPECT_FALSE(jpeg->HasAlpha());
  // In a picture 8 wide, index 27 is column 3 of row 3. JPEG is lossy, so the colours get a
  // tolerance of 4, but alpha must be exact.
  const uint32_t p = jpeg->Pixels()[27];
  EXPECT_EQ(p >> 24, 255u);
  EXPECT_NEAR(static_cast<int>(p & 0xFF), 255, 4);  // blue
  EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 128, 4);
}

TEST(PictureWinTest, GifKeepsItsFramesAndDelays) {
  auto gif = Load(picture_samples::kTwoFrameGif);
  EXPECT_EQ(gif->Format(), PictureFormat::Gif);
  ASSERT_EQ(gif->FrameCount(), 2);
  EXPECT_EQ(gif->Pixels()[0] & 0xFFFFFF, 0xFF0000u);
  gif->SetActiveFrame(1);
  EXPECT_EQ(gif->ActiveFrame(), 1);
  EXPECT_EQ(gif->Pixels()[11] & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(gif->FrameDelayMs(0), 200);
  EXPECT_EQ(gif->FrameDelayMs(1), 500);
  // There is no frame 7; the active frame must still be 1, which is both the current and the last
  // one.
  gif->SetActiveFrame(7);
  EXPECT_EQ(gif->ActiveFrame(), 1);
}

TEST(PictureWinTest, DamagedDataRaises) {
  const unsigned char truncated[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00};
  EXPECT_THROW(Picture::FromBytes(truncated, sizeof truncated), platform::OsError);
  EXPECT_THROW(Picture::FromBytes(nullptr, 0), platform::OsError);
  EXPECT_THROW(Picture::FromFile(L"C:\\no such folder\\picture.png"), platform::OsError);
}

TEST(PictureWinTest, IconKeepsItsMask) {
  // Four one-bit pixels fit in one byte, but CreateIcon wants rows aligned to 16 bits, hence the
  // second byte. Rows 0 and 1 are opaque, rows 2 and 3 transparent, so pixel 12, the first of row
  // 3, has alpha 0.
  const BYTE and_mask[4 * 2] = {0x00, 0, 0x00, 0, 0xFF, 0, 0xFF, 0};  // rows of two bytes, top first
  const BYTE xor_mask[4 * 2] = {};
  HICON icon = CreateIcon(GetModuleHandleW(nullptr), 4, 4, 1, 1, and_mask, xor_mask);
  ASSERT_NE(icon, nullptr);
  auto picture = Picture::FromIcon(icon);
  // Destroyed before the checks, so the picture must hold pixels of its own.
  DestroyIcon(icon);
  EXPECT_EQ(picture->Format(), PictureFormat::Icon);
  EXPECT_EQ(picture->Width(), 4);
  EXPECT_EQ(picture->Pixels()[0] >> 24, 255u) << "an AND bit of 0 is opaque";
  EXPECT_EQ(picture->Pixels()[12] >> 24, 0u) << "an AND bit of 1 is transparent";
}

// Colour times alpha divided by 255 (integer division) when premultiplied, copied otherwise.
TEST(PngToBitmap32WinTest, ConvertsWithStraightOrPremultipliedAlpha) {
  auto png = Load(picture_samples::kRgbaPng);
  platform::Bitmap b;
  lyra::PngToBitmap32(b, png.get(), true);
  EXPECT_EQ(b.Format(), platform::PixelFormat::Bits32);
  EXPECT_EQ(b.Alpha(), platform::AlphaFormat::Premultiplied);
  EXPECT_EQ(Bgra(b, 1, 0), (std::array<int, 4>{0, 128, 0, 128}));
  EXPECT_EQ(Bgra(b, 2, 0), (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(Bgra(b, 0, 1), (std::array<int, 4>{64, 64, 64, 64}));
  // Gives 39, 78 and 156: 200 * 200 / 255 is 156.86 and is cut, not rounded to 157.
  EXPECT_EQ(Bgra(b, 1, 1), (std::array<int, 4>{50 * 200 / 255, 100 * 200 / 255, 200 * 200 / 255, 200}));
  lyra::PngToBitmap32(b, png.get(), false);
  EXPECT_EQ(b.Alpha(), platform::AlphaFormat::Straight);
  EXPECT_EQ(Bgra(b, 1, 1), (std::array<int, 4>{50, 100, 200, 200}));
  // The blue under a fully transparent pixel survives here, while the premultiplied form above
  // loses it.
  EXPECT_EQ(Bgra(b, 2, 0), (std::array<int, 4>{255, 0, 0, 0}));

  auto grey = Load(picture_samples::kGreyAlphaPng);
  lyra::PngToBitmap32(b, grey.get(), true);
  // Grey 100 with alpha 51 gives 100 * 51 / 255 = 20.
  EXPECT_EQ(Bgra(b, 0, 0), (std::array<int, 4>{20, 20, 20, 51}));

  auto opaque = Load(picture_samples::kRgbPng);
  lyra::PngToBitmap32(b, opaque.get(), true);
  EXPECT_EQ(b.Format(), platform::PixelFormat::Bits24) << "a picture without alpha is assigned plainly";
  // Three bytes a pixel in the order blue, green, red: this is the red of the second pixel in row
  // 1.
  EXPECT_EQ(b.ScanLine(1)[3 + 2], 100);

  // The bitmap still holds the previous picture, so a null picture has to clear it.
  lyra::PngToBitmap32(b, nullptr, true);
  EXPECT_TRUE(b.Empty());
}

}  // namespace
