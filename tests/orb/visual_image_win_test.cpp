/*
 * Sets up an image control on a shown white form, has it paint and checks the colours of single
 * pixels in its buffer. The fixture builds the form and the control afresh for each test. A test
 * gives the control a picture and its settings, calls Painted to draw, and compares pixels through
 * Near. After that first call it can read the buffer again directly, as long as nothing has
 * changed that needs a new paint. The animation test pumps messages instead, so that the frames
 * advance by themselves.
 */
#include "orb/visual_image_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "orb/buffered_paint_win.h"
#include "platform/application_win.h"
#include "platform/form_win.h"
#include "platform/picture_samples.h"
#include "platform/thread_win.h"
#include "support/defaults_table.h"
#include "support/pixels_win.h"
#include "support/pump_win.h"

namespace {

using orb::OrbImage;
using orb::TDrawMode;
using platform::Bitmap;

using testing_support::At;
using testing_support::Rgb;

::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 4) {
  // The tolerance holds for each channel on its own, not for their sum. It absorbs the rounding of
  // blending and resampling; a caller that needs an exact match passes 0.
  if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.r << "," << actual.g << "," << actual.b << ") instead of ("
                                       << expected.r << "," << expected.g << "," << expected.b << ")";
}

// Four quadrants: red top-left, blue top-right, green bottom-left, black bottom-right.
Bitmap Quadrants() {
  // Four plain colours make a mirrored or turned picture show at once, since each quarter differs
  // from the other three.
  Bitmap b(20, 20, platform::PixelFormat::Bits24);
  for (int y = 0; y < 20; ++y) {
    // The row pointer is fetched anew for each line, because 24-bit rows can end in padding that a
    // pointer simply running on would not skip.
    uint8_t* row = b.ScanLine(y);
    for (int x = 0; x < 20; ++x, row += 3) {
      const bool right = x >= 10, bottom = y >= 10;
      const Rgb c = !bottom ? (right ? Rgb{0, 0, 255} : Rgb{255, 0, 0}) : (right ? Rgb{0, 0, 0} : Rgb{0, 255, 0});
      // A 24-bit pixel is stored blue first, then green, then red.
      row[0] = static_cast<uint8_t>(c.b);
      row[1] = static_cast<uint8_t>(c.g);
      row[2] = static_cast<uint8_t>(c.r);
    }
  }
  return b;
}

using testing_support::PumpUntil;

class ImageViewWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.reset(platform::BuildForm<platform::Form>(nullptr));
    form_->SetBorderStyle(platform::BorderStyle::None);
    form_->SetBounds(60, 60, 320, 240);
    // White is the colour that the tests expect in margins and behind a half-opaque picture.
    form_->SetColor(RGB(255, 255, 255));
    form_->Show();
    image_ = new OrbImage(form_.get());
    image_->SetParent(form_.get());
    image_->SetBounds(10, 10, 200, 100);
  }
  // Paints now and gives what the control drew.
  const Bitmap& Painted() {
    // The result refers to the control's own buffer, not to a copy, so a later paint changes what
    // an earlier reference shows.
    image_->InvalidateControl();
    return image_->Buffer();
  }

  std::unique_ptr<platform::Form> form_;
  // Created with the form as its owner; the fixture does not delete it itself.
  OrbImage* image_ = nullptr;
};

// The length comes from the array type, so this takes a real array and not a pointer to bytes.
template <size_t N>
std::unique_ptr<platform::Picture> Load(const unsigned char (&bytes)[N]) {
  return platform::Picture::FromBytes(bytes, N);
}

TEST_F(ImageViewWinTest, NewImageHasItsDefaults) {
  // A second image is needed here, since SetUp has already changed the bounds of the fixture's
  // own.
  OrbImage fresh(nullptr);
  EXPECT_TRUE(testing_support::HoldsDefaults({
      {"Width", fresh.Width(), 150},
      {"Height", fresh.Height(), 100},
      {"DrawMode", fresh.DrawMode(), TDrawMode::CenterFit},
      {"Opacity", fresh.Opacity(), 255},
      {"Smooth", fresh.Smooth(), true},
      {"Transparent", fresh.Transparent(), true},
      {"GifSettings.Enable", fresh.GifSettings().Enable(), false},
      {"GifSettings.AnimationSpeed", fresh.GifSettings().AnimationSpeed(), 100},
      {"GifSettings.Owner", fresh.GifSettings().Owner(), &fresh},
  }));
}

struct FlipCase {
  const char* name;
  bool flip_x, flip_y;
  uint8_t opacity;
  // Expected at the centres of the control's four quarters: top-left, top-right, bottom-left, bottom-right.
  Rgb tl, tr, bl, br;
};

class ImageViewFlipWinTest : public ImageViewWinTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(ImageViewFlipWinTest, StretchedPictureIsMirroredAndBlendedOverTheParent) {
  const FlipCase c = GetParam();
  const Bitmap quadrants = Quadrants();
  image_->SetPicture(&quadrants);
  // Stretched to 200 by 100, each quadrant covers 100 by 50. The sample points lie at the quadrant
  // centres, far from the edges where resampling mixes neighbouring colours.
  image_->SetDrawMode(TDrawMode::Stretch);
  image_->SetFlipX(c.flip_x);
  image_->SetFlipY(c.flip_y);
  image_->SetOpacity(c.opacity);
  const Bitmap& drawn = Painted();
  EXPECT_TRUE(Near(At(drawn, 50, 25), c.tl)) << c.name << " top-left";
  EXPECT_TRUE(Near(At(drawn, 150, 25), c.tr)) << c.name << " top-right";
  EXPECT_TRUE(Near(At(drawn, 50, 75), c.bl)) << c.name << " bottom-left";
  EXPECT_TRUE(Near(At(drawn, 150, 75), c.br)) << c.name << " bottom-right";
}

constexpr Rgb kR{255, 0, 0}, kB{0, 0, 255}, kG{0, 255, 0}, kK{0, 0, 0};
// Half of each colour over the white form.
constexpr Rgb kHalfR{255, 127, 127}, kHalfB{127, 127, 255}, kHalfG{127, 255, 127}, kHalfK{127, 127, 127};

// FlipX swaps left and right, so the top-left quarter turns from red to blue. At opacity 128 over
// white, a channel of 0 becomes 255 * 127 / 255 = 127 and a channel of 255 stays, which makes that
// blue (127, 127, 255).
INSTANTIATE_TEST_SUITE_P(Cases,
                         ImageViewFlipWinTest,
                         ::testing::Values(FlipCase{"Plain", false, false, 255, kR, kB, kG, kK},
                                           FlipCase{"FlipX", true, false, 255, kB, kR, kK, kG},
                                           FlipCase{"FlipY", false, true, 255, kG, kK, kR, kB},
                                           FlipCase{"FlipXHalf", true, false, 128, kHalfB, kHalfR, kHalfK, kHalfG},
                                           FlipCase{"BothHalf", true, true, 128, kHalfK, kHalfG, kHalfB, kHalfR}),
                         [](const ::testing::TestParamInfo<FlipCase>& info) { return std::string(info.param.name); });

TEST_F(ImageViewWinTest, InflationLeavesAMarginOrOverflows) {
  const Bitmap quadrants = Quadrants();
  image_->SetPicture(&quadrants);
  image_->SetDrawMode(TDrawMode::Stretch);
  // A negative value shrinks the picture on all sides: it spans 10 to 190 across and 10 to 90
  // down. So (5, 5) and (194, 94) lie in the margin and (15, 15) in the red quadrant.
  image_->SetInflationValue(-10);
  EXPECT_TRUE(Near(At(Painted(), 5, 5), {255, 255, 255})) << "the margin shows the parent";
  EXPECT_TRUE(Near(At(image_->Buffer(), 15, 15), kR));
  EXPECT_TRUE(Near(At(image_->Buffer(), 194, 94), {255, 255, 255}));
  image_->SetInflationValue(10);
  // The picture now spans -10..210: its middle column moves right of the control's middle.
  EXPECT_TRUE(Near(At(Painted(), 0, 0), kR));
  EXPECT_TRUE(Near(At(image_->Buffer(), 199, 99), kK));
}

TEST_F(ImageViewWinTest, RotationIsKeptButThePictureIsDrawnUnrotated) {
  const Bitmap quadrants = Quadrants();
  image_->SetPicture(&quadrants);
  image_->SetDrawMode(TDrawMode::Stretch);
  image_->SetRotationAngle(90);
  EXPECT_EQ(image_->RotationAngle(), 90);
  // A quarter turn either way would bring green or blue to the top-left, so red there shows that
  // the angle had no effect on the drawing.
  EXPECT_TRUE(Near(At(Painted(), 50, 25), kR));
  EXPECT_TRUE(Near(At(image_->Buffer(), 150, 25), kB));
}

TEST_F(ImageViewWinTest, CenterFitOfTheCoverColumnCentresAWidePicture) {
  // A 450 by 300 picture fits a width of 225 at half size, 225 by 150. Centred in a height of 433,
  // it starts near row 141 and ends near row 291. The samples keep a few rows away from both
  // edges, so the rounding of the half pixel does not matter.
  image_->SetBounds(0, 0, 225, 433);
  Bitmap wide(450, 300, platform::PixelFormat::Bits24);  // black
  image_->SetPicture(&wide);
  const Bitmap& drawn = Painted();
  EXPECT_TRUE(Near(At(drawn, 112, 139), {255, 255, 255}));
  EXPECT_TRUE(Near(At(drawn, 112, 143), kK));
  EXPECT_TRUE(Near(At(drawn, 112, 288), kK));
  EXPECT_TRUE(Near(At(drawn, 112, 293), {255, 255, 255}));
}

TEST_F(ImageViewWinTest, EnabledGifStepsThroughItsFramesAndLoops) {
  auto gif = Load(picture_samples::kTwoFrameGif);
  image_->SetDrawMode(TDrawMode::Stretch);
  image_->SetPicture(gif.get());
  EXPECT_TRUE(Near(At(Painted(), 100, 50), kR)) << "the first frame";
  image_->GifSettings().SetEnable(true);
  ASSERT_TRUE(image_->GifAnimation().Animate());
  // The buffer is read without calling Painted, so the new colour can only come from the animation
  // repainting the control while messages are pumped.
  EXPECT_TRUE(PumpUntil([&] { return Near(At(image_->Buffer(), 100, 50), kB); })) << "the second frame shows";
  EXPECT_TRUE(PumpUntil([&] { return Near(At(image_->Buffer(), 100, 50), kR); })) << "and the first again";

  image_->GifSettings().SetAnimationSpeed(300);
  EXPECT_TRUE(image_->GifAnimation().Animate()) << "a new speed restarts the animation";
  EXPECT_EQ(image_->GifAnimation().Speed(), 300);
  image_->GifSettings().SetEnable(false);
  EXPECT_FALSE(image_->GifAnimation().Animate());
}

TEST_F(ImageViewWinTest, GifSettingsOnOtherPicturesAreOnlyStored) {
  const Bitmap quadrants = Quadrants();
  image_->SetPicture(&quadrants);
  orb::OrbImageGif settings;
  settings.SetEnable(true);
  settings.SetAnimationSpeed(250);
  // The control takes over the values but remains the owner of its settings, as the check of Owner
  // below shows. With a plain bitmap set, the animation has no picture to run.
  image_->SetGifSettings(settings);
  EXPECT_TRUE(image_->GifSettings().Enable());
  EXPECT_EQ(image_->GifSettings().AnimationSpeed(), 250);
  EXPECT_EQ(image_->GifSettings().Owner(), image_);
  EXPECT_EQ(image_->GifAnimation().Picture(), nullptr);

  // A GIF set afterwards picks the stored settings up.
  auto gif = Load(picture_samples::kTwoFrameGif);
  image_->SetPicture(gif.get());
  EXPECT_TRUE(image_->GifAnimation().Animate());
  EXPECT_EQ(image_->GifAnimation().Speed(), 250);
}

TEST_F(ImageViewWinTest, CanvasNeedsABitmap) {
  // With no picture set, asking for the canvas creates a bitmap of the control's size, 200 by 100,
  // and what is drawn on it becomes the picture.
  platform::Canvas& canvas = image_->Canvas();
  ASSERT_NE(image_->Picture(), nullptr);
  EXPECT_EQ(image_->Picture()->Width(), 200);
  EXPECT_EQ(image_->Picture()->Height(), 100);
  canvas.Brush().SetColor(RGB(0, 0, 255));
  canvas.FillRect({0, 0, 200, 100});
  EXPECT_TRUE(Near(At(Painted(), 100, 50), kB));
  EXPECT_EQ(&image_->CachedCanvas(), &canvas) << "without a cache";

  auto png = Load(picture_samples::kRgbaPng);
  image_->SetPicture(png.get());
  // A PNG is not a bitmap to draw on, and the control throws rather than convert or replace it.
  EXPECT_THROW(image_->Canvas(), orb::EInvalidOperation);
}

TEST_F(ImageViewWinTest, AGivenPictureIsCopiedATakenOneIsKept) {
  const Bitmap quadrants = Quadrants();
  image_->SetPicture(&quadrants);
  EXPECT_NE(image_->Picture(), &quadrants) << "the caller keeps its own";
  auto png = Load(picture_samples::kRgbaPng);
  // The address is noted before the move, because the unique_ptr is empty afterwards.
  const platform::Graphic* taken = png.get();
  image_->SetPicture(std::move(png));
  EXPECT_EQ(image_->Picture(), taken) << "no second copy of a picture nobody else holds";
  EXPECT_EQ(image_->Picture()->Width(), 3);
}

TEST_F(ImageViewWinTest, DrawCacheFollowsTheSwitchAndTheSize) {
  const Bitmap quadrants = Quadrants();
  image_->SetPicture(&quadrants);
  image_->SetDrawMode(TDrawMode::Stretch);
  image_->SetDrawCache(true);
  ASSERT_TRUE(image_->CacheExists());
  Painted();
  EXPECT_TRUE(Near(At(*image_->Cache(), 50, 25), kR)) << "the cache holds what was drawn";
  image_->SetDrawCache(false);
  EXPECT_FALSE(image_->CacheExists());
  image_->SetDrawCache(true);
  ASSERT_TRUE(image_->CacheExists());
  // The same point was red in the earlier cache, so black means that switching off dropped the old
  // content. The tolerance is 0 because nothing has been drawn here that could round.
  EXPECT_TRUE(Near(At(*image_->Cache(), 50, 25), kK, 0)) << "a fresh cache holds nothing yet";
  image_->SetBounds(10, 10, 120, 60);
  EXPECT_EQ(image_->Cache()->Width(), 120);
  EXPECT_EQ(image_->Cache()->Height(), 60);
}

TEST_F(ImageViewWinTest, AutoSizeAndInflateMoveTheBounds) {
  const Bitmap quadrants = Quadrants();
  image_->SetAutoSize(true);
  image_->SetPicture(&quadrants);
  // The 20 by 20 picture sets the size and the top-left corner stays at (10, 10).
  EXPECT_EQ(image_->BoundsRect(), (platform::Rect{10, 10, 30, 30}));
  // The amounts go top, right, bottom, left: 10 - 1 = 9, 30 + 2 = 32, 30 + 3 = 33 and 10 - 4 = 6.
  image_->Inflate(1, 2, 3, 4);
  EXPECT_EQ(image_->BoundsRect(), (platform::Rect{6, 9, 32, 33}));
}

TEST_F(ImageViewWinTest, GlassPaintKeepsThePictureOpaque) {
  if (!orb::BufferedPaintAvailable())
    GTEST_SKIP() << "no buffered painting here";
  const Bitmap quadrants = Quadrants();
  image_->SetPicture(&quadrants);
  image_->SetDrawMode(TDrawMode::Stretch);
  image_->SetOpacity(128);
  image_->SetGlassPaint(true);
  const Bitmap& drawn = Painted();
  // Without glass, opacity 128 over white would give (255, 127, 127) here; pure red shows that the
  // opacity is left out.
  EXPECT_TRUE(Near(At(drawn, 50, 25), kR)) << "drawn at full opacity";
  // The buffer has four bytes a pixel with alpha last, so this is the alpha of the same pixel.
  EXPECT_EQ(drawn.ScanLine(25)[50 * 4 + 3], 255) << "with opaque alpha";
}

}  // namespace
