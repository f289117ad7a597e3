/*
 * Draws into small in-memory bitmaps and reads pixels back to check text fitting and layout,
 * borders, blurs and picture drawing. A test typically fills a bitmap with one colour, makes a
 * drawing call on its canvas and samples the result, often by the green channel alone, since white
 * has 255 there and black or pure red has 0. The wrapped-text tests first measure and then draw
 * with the same flags, so the computed rectangle and the real ink are held to each other. Within a
 * test, ink stays on the bitmap from one call to the next.
 */
#include "lyra/drawing/graphics_win.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "lyra/drawing/blur_functions_win.h"
#include "lyra/drawing/gaussian_blur.h"
#include "orb/picture_drawing_win.h"
#include "platform/bitmap_win.h"
#include "platform/picture_samples.h"
#include "support/pixels_win.h"

namespace {

using lyra::FXTextFlag;
using lyra::TRect;
using platform::Bitmap;

using testing_support::At;
using testing_support::Rgb;

Bitmap Filled(int w, int h, COLORREF color) {
  Bitmap b(w, h, platform::PixelFormat::Bits24);
  b.GetCanvas().Brush().SetColor(color);
  b.GetCanvas().FillRect({0, 0, w, h});
  return b;
}

// Rows that hold a dark pixel.
std::vector<int> InkRows(Bitmap& b) {
  // Rows come out in ascending order and at most once each, because the inner loop stops at the
  // first dark pixel. Callers may therefore take front() as the top of the ink and back() as its
  // bottom, once they have checked that the list is not empty.
  std::vector<int> rows;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      if (At(b, x, y).g < 128) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}

// The fit is checked from both sides: the returned height must stay within the box, and the next
// larger one must reach or pass a limit.
TEST(FitFontHeightWinTest, FindsTheLargestFontThatFits) {
  struct Case {
    const wchar_t* text;
    int max_width;
    int max_height;
  };
  const Case cases[] = {{L"Hello", 100, 30}, {L"W", 50, 80}, {L"A much longer caption", 120, 200}};
  for (const Case& c : cases) {
    Bitmap b(10, 10);
    platform::Canvas& canvas = b.GetCanvas();
    const int height = lyra::FitFontHeight(canvas, c.text, c.max_width, c.max_height);
    ASSERT_LT(height, 0) << c.text;
    EXPECT_EQ(canvas.Font().Height(), height) << "the canvas keeps the font";
    const platform::TextSize fits = canvas.TextExtent(c.text);
    EXPECT_LE(fits.cx, c.max_width) << c.text;
    EXPECT_LE(fits.cy, c.max_height) << c.text;
    // Font heights are negative here, so subtracting one makes the font larger: -20 would become
    // -21. Reaching a limit exactly already counts as too large, hence >= below.
    canvas.Font().SetHeight(height - 1);
    const platform::TextSize larger = canvas.TextExtent(c.text);
    EXPECT_TRUE(larger.cx >= c.max_width || larger.cy >= c.max_height) << c.text;
  }
}

TEST(FitFontHeightWinTest, EmptyTextLeavesTheFont) {
  Bitmap b(10, 10);
  // An arbitrary height that is easy to recognise afterwards. The result 0 cannot be mistaken for
  // a fitted height, since those are negative.
  b.GetCanvas().Font().SetHeight(-17);
  EXPECT_EQ(lyra::FitFontHeight(b.GetCanvas(), L"", 100, 100), 0);
  EXPECT_EQ(b.GetCanvas().Font().Height(), -17);
}

// Gives each text test a fresh white 200 x 120 bitmap with a black font of known line height, from
// which the expected coordinates are worked out.
class TextWinTest : public testing::Test {
 protected:
  TextWinTest() : bitmap_(Filled(200, 120, RGB(255, 255, 255))), canvas_(bitmap_.GetCanvas()) {
    canvas_.Font().SetHeight(20);  // a 20-pixel cell
    canvas_.Font().SetColor(RGB(0, 0, 0));
    // With a clear brush the text paints no background, so only the glyphs themselves change
    // pixels.
    canvas_.Brush().SetStyle(platform::BrushStyle::Clear);
  }
  // Must stay declared before canvas_, which refers to this bitmap's canvas: members are
  // initialised in declaration order.
  Bitmap bitmap_;
  platform::Canvas& canvas_;
};

TEST_F(TextWinTest, OneWrappedLineCentresVertically) {
  // The coordinates below hold only for a 20-pixel line, so the test stops here if the font gives
  // another height.
  ASSERT_EQ(lyra::TextLineHeight(canvas_, L"Short"), 20);
  TRect bounds;
  lyra::MeasureTextRect(canvas_, {0, 0, 200, 100}, L"Short", bounds, 0,
                        {FXTextFlag::WordWrap, FXTextFlag::VerticalCenter});
  // The line takes (100 - 20) / 2 = 40 as its top and 60 as its bottom. The bounds keep the full
  // width of 200, not the width of the word.
  EXPECT_EQ(bounds, (TRect{0, 40, 200, 60}));
  lyra::DrawTextRect(canvas_, {0, 0, 200, 100}, L"Short", 0, {FXTextFlag::WordWrap, FXTextFlag::VerticalCenter});
  const std::vector<int> rows = InkRows(bitmap_);
  ASSERT_FALSE(rows.empty());
  EXPECT_GE(rows.front(), 40);
  EXPECT_LT(rows.back(), 60);
}

TEST_F(TextWinTest, WrappedLinesStackFromTheComputedTop) {
  const std::wstring text = L"one two three four five six";
  const TRect r{10, 0, 90, 120};
  const int lines = static_cast<int>(lyra::WrapTextLines(canvas_, text, r).size());
  // Makes sure the text really wraps, so that stacking several lines is what gets tested.
  ASSERT_GT(lines, 2);
  TRect bounds;
  lyra::MeasureTextRect(canvas_, r, text, bounds, 0, {FXTextFlag::Auto, FXTextFlag::Bottom});
  EXPECT_EQ(bounds.Bottom, 120) << "Auto wraps the long text; Bottom puts its last line at the bottom";
  // Together with the bottom at 120 this fixes the top: four lines, for example, would start at
  // 120 - 80 = 40.
  EXPECT_EQ(bounds.Height(), 20 * lines);
  lyra::DrawTextRect(canvas_, r, text, 0, {FXTextFlag::Auto, FXTextFlag::Bottom});
  const std::vector<int> rows = InkRows(bitmap_);
  ASSERT_FALSE(rows.empty());
  EXPECT_GE(rows.front(), bounds.Top);
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 200; ++x) {
      // The rectangle is narrower than the bitmap, so the columns left of 10 and from 90 on must
      // stay white.
      if (x < 10 || x >= 90) {
        ASSERT_GT(At(bitmap_, x, y).g, 128) << "clipped to the rectangle at " << x;
      }
    }
  }
}

TEST_F(TextWinTest, SingleLineUsesTheInsetRectangle) {
  TRect bounds;
  lyra::MeasureTextRect(canvas_, {0, 0, 200, 100}, L"Short", bounds, 8, {FXTextFlag::VerticalCenter});
  // Without wrapping, the measured bounds are the whole rectangle moved in by 8 on each side,
  // whatever the height of the text.
  EXPECT_EQ(bounds, (TRect{8, 8, 192, 92}));
  lyra::DrawTextRect(canvas_, {0, 0, 200, 100}, L"Short", 8, {FXTextFlag::Bottom});
  const std::vector<int> rows = InkRows(bitmap_);
  ASSERT_FALSE(rows.empty());
  // Bottom alignment puts the 20-pixel cell against the inset edge at 92, so ink may appear in
  // rows 72 to 91 only.
  EXPECT_GE(rows.front(), 92 - 20);
  EXPECT_LT(rows.back(), 92);
  Bitmap untouched = Filled(50, 50, RGB(255, 255, 255));
  lyra::DrawTextRect(untouched.GetCanvas(), {0, 0, 50, 50}, L"", 0, {});
  EXPECT_TRUE(InkRows(untouched).empty());
}

// The pen runs inside the rectangle's size, drawn from the canvas origin.
TEST(DrawBorderWinTest, OutlineStaysInsideTheSize) {
  struct Case {
    int thickness;
    std::vector<int> border_columns;
  };
  const Case cases[] = {{2, {0, 1, 98, 99}}, {3, {0, 1, 2, 97, 98, 99}}, {1, {0, 99}}};
  for (const Case& c : cases) {
    Bitmap b = Filled(110, 60, RGB(255, 255, 255));
    b.GetCanvas().Brush().SetColor(RGB(0, 255, 0));
    // The rectangle measures 100 x 50 and lies at (40, 40), yet the outline is expected from
    // column 0 to 99: only its size counts. A thickness of 2 gives columns 0, 1, 98 and 99.
    lyra::DrawBorder(b.GetCanvas(), {40, 40, 140, 90}, lyra::RGBColor(255, 0, 0), 0, c.thickness);
    std::vector<int> border;
    for (int x = 0; x < 110; ++x) {
      // Row 25 is halfway down the 50-pixel height, so it crosses the left and right sides but not
      // the top or bottom one.
      const Rgb p = At(b, x, 25);
      if (p.r == 255 && p.g == 0)
        border.push_back(x);
    }
    EXPECT_EQ(border, c.border_columns) << c.thickness;
    EXPECT_EQ(At(b, 50, 25).g, 255) << "the brush fills the inside";
    // Blue tells untouched white from the green fill, which has the same green value.
    EXPECT_EQ(At(b, 105, 25).b, 255) << "nothing beyond the size";
  }
  Bitmap none = Filled(20, 20, RGB(255, 255, 255));
  lyra::DrawBorder(none.GetCanvas(), {0, 0, 20, 20}, lyra::RGBColor(255, 0, 0), 4, 0);
  EXPECT_EQ(At(none, 0, 0).g, 255);
}

TEST(GaussianBlurWinTest, BlursTheScanLinesOfA24BitBitmap) {
  // A row holds 23 * 3 = 69 bytes, which is not a multiple of four, so bitmap rows are padded
  // while the expected copy is packed tightly. This shows that the blur steps by scan line and not
  // by pixel bytes.
  Bitmap b(23, 17, platform::PixelFormat::Bits24);
  std::vector<uint8_t> expected;
  for (int y = 0; y < b.Height(); ++y) {
    uint8_t* row = b.ScanLine(y);
    for (int i = 0; i < b.Width() * 3; ++i)
      row[i] = static_cast<uint8_t>((i * 37 + y * 91) % 256);
  }
  const std::ptrdiff_t stride = b.Width() * 3;
  // The copy has to be taken before GaussianBlur runs, because that call changes the bitmap in
  // place.
  for (int y = 0; y < b.Height(); ++y)
    expected.insert(expected.end(), b.ScanLine(y), b.ScanLine(y) + stride);
  lyra::GaussianBlurPixels(expected.data(), b.Width(), b.Height(), stride, 3.5);
  lyra::GaussianBlur(b, 3.5);
  for (int y = 0; y < b.Height(); ++y) {
    ASSERT_TRUE(std::equal(b.ScanLine(y), b.ScanLine(y) + stride, expected.begin() + y * stride)) << y;
  }
}

TEST(GaussianBlurWinTest, RejectsOtherFormats) {
  Bitmap b(4, 4, platform::PixelFormat::Bits32);
  // Caught by hand rather than with EXPECT_THROW so that the message can be compared too.
  try {
    lyra::GaussianBlur(b, 2);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "GaussianBlur only works for 24-bit bitmaps");
  }
}

TEST(BlurBitmapWinTest, SoftensEdgesThroughAReducedCopy) {
  for (bool high_quality : {true, false}) {
    for (int downscale : {0, 4}) {
      Bitmap b = Filled(64, 32, RGB(255, 255, 255));
      b.GetCanvas().Brush().SetColor(RGB(0, 0, 0));
      // The left half is black and the right half white, so the edge lies between columns 31 and
      // 32. Without a blur, column 32 would still read 255 and fail the upper limit below.
      b.GetCanvas().FillRect({0, 0, 32, 32});
      lyra::BlurBitmap(b, downscale, high_quality, 2);
      EXPECT_LT(At(b, 2, 16).g, 40);
      EXPECT_GT(At(b, 61, 16).g, 215);
      const int edge = At(b, 32, 16).g;
      EXPECT_GT(edge, 40) << high_quality << downscale;
      EXPECT_LT(edge, 215) << high_quality << downscale;
    }
  }
  // Dividing 3 x 2 by 8 would leave no whole pixel in either direction. The bitmap has one colour,
  // so a working blur must give it back, apart from rounding.
  Bitmap tiny = Filled(3, 2, RGB(9, 9, 9));
  lyra::BlurBitmap(tiny, 8, true, 1);
  EXPECT_NEAR(At(tiny, 1, 1).g, 9, 1) << "a reduced copy never goes below 4 x 4";
}

template <size_t N>
std::unique_ptr<platform::Picture> Load(const unsigned char (&bytes)[N]) {
  // N is deduced from the array, so the length always matches the data. The caller owns the
  // picture and must keep it alive while drawing with the raw pointer.
  return platform::Picture::FromBytes(bytes, N);
}

TEST(DrawGraphicAlphaWinTest, BlendsPicturesAndBitmaps) {
  auto png = Load(picture_samples::kRgbaPng);
  struct Case {
    uint8_t opacity;
    int red_g;  // green over white after drawing the opaque red pixel
  };
  // Red has no green, so what remains is the white underneath: 255 - 128 = 127 at opacity 128, and
  // 0 at full opacity.
  for (const Case c : {Case{255, 0}, Case{128, 127}}) {
    Bitmap dest = Filled(3, 2, RGB(255, 255, 255));
    lyra::DrawGraphicAlpha(dest.GetCanvas(), {0, 0, 3, 2}, png.get(), c.opacity);
    EXPECT_EQ(At(dest, 0, 0).r, 255);
    EXPECT_NEAR(At(dest, 0, 0).g, c.red_g, 2) << int(c.opacity);
    EXPECT_EQ(At(dest, 2, 0).g, 255) << "a transparent pixel leaves the canvas";
  }
  Bitmap dest = Filled(4, 4, RGB(255, 255, 255));
  Bitmap black(4, 4, platform::PixelFormat::Bits24);
  lyra::DrawGraphicAlpha(dest.GetCanvas(), {0, 0, 4, 4}, &black, 64);
  // Black at opacity 64 leaves 255 - 64 = 191 of the white.
  EXPECT_NEAR(At(dest, 1, 1).g, 191, 2);
  // A null graphic is accepted and leaves the earlier result as it was.
  lyra::DrawGraphicAlpha(dest.GetCanvas(), {0, 0, 4, 4}, nullptr, 255);
  EXPECT_NEAR(At(dest, 1, 1).g, 191, 2);
}

TEST(DrawGraphicInModeWinTest, CenterFitPlacesTheBitmap) {
  Bitmap dest = Filled(200, 200, RGB(255, 255, 255));
  Bitmap red = Filled(100, 50, RGB(255, 0, 0));
  lyra::DrawGraphicInMode(dest.GetCanvas(), {0, 0, 200, 200}, &red, 0, lyra::TDrawMode::CenterFit);
  // The 100 x 50 bitmap is doubled to 200 x 100 and centred, so it covers rows 50 to 149. The
  // samples keep about two pixels away from both edges, where scaling may blend colours.
  for (auto [y, g] : {std::pair{48, 255}, {52, 0}, {100, 0}, {147, 0}, {152, 255}}) {
    EXPECT_EQ(At(dest, 100, y).g, g) << y;
  }
}

TEST(DrawGraphicGdipWinTest, PngKeepsItsTransparency) {
  auto png = Load(picture_samples::kRgbaPng);
  Bitmap dest = Filled(30, 20, RGB(255, 255, 255));
  // The target is 3 x 2 pixels, so the picture's columns land at x = 10, 11 and 12, and x = 9 must
  // stay white.
  orb::DrawGraphicGDIP(dest.GetCanvas(), {10, 10, 13, 12}, png.get(), false, 255);
  EXPECT_EQ(At(dest, 10, 10).r, 255) << "the red pixel";
  EXPECT_LT(At(dest, 10, 10).g, 3);
  EXPECT_GT(At(dest, 12, 10).g, 252) << "the transparent pixel";
  EXPECT_NEAR(At(dest, 11, 10).r, 127, 3) << "half green over white";
  EXPECT_EQ(At(dest, 9, 10).g, 255);
  auto jpeg = Load(picture_samples::kSolidJpeg);
  orb::DrawGraphicGDIP(dest.GetCanvas(), {0, 0, 30, 20}, jpeg.get(), true, 255);
  // This pixel was white before the call. The tolerance is wider because JPEG is lossy.
  EXPECT_NEAR(At(dest, 15, 10).g, 128, 4);
}

}  // namespace
