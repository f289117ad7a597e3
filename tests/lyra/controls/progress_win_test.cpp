// The progress bar on real windows: how far the bar reaches at given values, its colours per kind in both
// themes, the glide and the segment on their workers, and a bar destroyed while they run.

#include "lyra/control_test_support_win.h"

#include <vector>

#include "lyra/controls/progress_win.h"

namespace control_test {
namespace {

using lyra::FXDarkSetting;
using lyra::FXOrientation;
using lyra::FXProgress;
using lyra::FXProgressKind;

// Red, green and blue are equal in both, so the byte order of a TColor plays no part.
constexpr TColor kLightBackground = 15987699;  // #F3F3F3
constexpr TColor kDarkBackground = 2105376;    // #202020

// The wizard's bar: 423 x 20, opaque.
FXProgress* MakeBar(platform::Form& form, bool animations, int width = 423, int height = 20) {
  auto* bar = new FXProgress(&form);
  bar->SetAnimations(animations);
  // A new bar is transparent and would show what lies behind it; made opaque, it paints the
  // background the tests compare with.
  bar->SetTransparent(false);
  bar->SetBounds(10, 10, width, height);
  bar->SetParent(&form);
  return bar;
}

// The last column of the middle row in the bar's colour, from the left.
int FilledPixels(FXProgress& bar) {
  platform::Bitmap& buffer = bar.FrontBuffer();
  const int y = bar.Height() / 2;
  // The scan starts at column 2 to skip the rounded left end, and the tolerance of 40 admits
  // slightly blended pixels at the right one. For a bar ending at 211 the loop stops at x = 209,
  // where column 211 is the first outside, and 211 is returned. A bar that doesn't reach column 2
  // counts as 0.
  int x = 0;
  while (x < buffer.Width() && Near(PixelOf(buffer, x + 2, y), bar.BarColor(), 40))
    ++x;
  return x == 0 ? 0 : x + 2;
}

TEST(ProgressWinTest, BarReachesTheValuesShareOfTheTrack) {
  auto form = MakeForm(460, 60);
  FXProgress* bar = MakeBar(*form, false);
  const struct {
    float value;
    int right;  // FilledRect.Right: Round(422 x value / 100)
  } cases[] = {{0, 0}, {33, 139}, {67, 283}, {100, 422}, {50, 211}};
  for (const auto& c : cases) {
    bar->SetValue(c.value);
    EXPECT_EQ(bar->FilledRect().Right, c.right) << c.value;
    platform::Bitmap& buffer = bar->FrontBuffer();
    // The samples keep 3 pixels away from the bar's rounded end. A bar of 8 pixels or less has no
    // room for them, and a full one leaves no track to sample beside it.
    if (c.right > 8) {
      EXPECT_EQ(Hex(PixelOf(buffer, c.right / 2, 10)), Hex(bar->BarColor())) << c.value;
      EXPECT_EQ(Hex(PixelOf(buffer, c.right - 3, 10)), Hex(bar->BarColor())) << c.value;
    }
    if (c.right < 420) {
      EXPECT_EQ(Hex(PixelOf(buffer, c.right + 3, 10)), Hex(bar->DrawColors().BackGroundInterior)) << c.value;
    }
    // Above the bar and below it lies the background.
    EXPECT_EQ(Hex(PixelOf(buffer, 100, 4)), Hex(kLightBackground)) << c.value;
    // The bar covers rows 8 to 11, so rows 4 and 15 lie clear of it.
    EXPECT_EQ(Hex(PixelOf(buffer, 100, 15)), Hex(kLightBackground)) << c.value;
  }
  // The last value in the table is 50, so the bar still ends at 211; here the drawn pixels must
  // agree with FilledRect.
  EXPECT_EQ(FilledPixels(*bar), 211);
}

TEST(ProgressWinTest, ValuesOutsideTheRangeChangeNothing) {
  auto form = MakeForm(460, 60);
  FXProgress* bar = MakeBar(*form, false);
  bar->SetValue(40);
  // Such values are refused, not clamped: clamping would move the edge to 422 or 0, while it stays
  // at 169, which is 422 x 0.4 = 168.8 rounded.
  for (float value : {150.0f, -1.0f, 100.5f}) {
    bar->SetValue(value);
    EXPECT_EQ(bar->Value(), 40) << value;
    EXPECT_EQ(bar->FilledRect().Right, 169) << value;
  }
}

struct ColourCase {
  const char* name;
  bool dark;
  FXProgressKind kind;
  // Zero stands for the theme's accent, which is looked up when the test runs.
  TColor bar;
  TColor track;
  TColor background;
};

class ProgressColourTest : public testing::TestWithParam<ColourCase> {};

TEST_P(ProgressColourTest, DrawsTheKindsColourOverTheContrastingTrack) {
  const ColourCase& c = GetParam();
  // Declared before the form, so the form is destroyed first and the theme changes back after it.
  ForcedTheme theme(c.dark);
  auto form = MakeForm(460, 60);
  FXProgress* bar = MakeBar(*form, false);
  bar->SetValue(50);
  bar->SetProgressKind(c.kind);
  platform::Bitmap& buffer = bar->FrontBuffer();
  // Read after the theme is forced, so that the accent belongs to the tested theme. At value 50
  // the bar ends at 211, which puts column 100 in the bar and column 300 on the track.
  const TColor bar_colour = c.bar ? c.bar : lyra::ThemeManager().AccentColor();
  EXPECT_EQ(Hex(PixelOf(buffer, 100, 10)), Hex(bar_colour));
  EXPECT_EQ(Hex(PixelOf(buffer, 300, 10)), Hex(c.track));
  EXPECT_EQ(Hex(PixelOf(buffer, 300, 4)), Hex(c.background));
  EXPECT_EQ(Hex(WindowPixel(bar->WindowHandle(), 100, 10)), Hex(bar_colour));
  EXPECT_EQ(bar->Background(), c.background);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds,
    ProgressColourTest,
    testing::Values(ColourCase{"LightNormal", false, FXProgressKind::Normal, 0, 2829099, kLightBackground},
                    ColourCase{"DarkNormal", true, FXProgressKind::Normal, 0, 16514043, kDarkBackground},
                    ColourCase{"LightPaused", false, FXProgressKind::Paused, 23965, 2829099, kLightBackground},
                    ColourCase{"DarkPaused", true, FXProgressKind::Paused, 57852, 16514043, kDarkBackground},
                    ColourCase{"LightError", false, FXProgressKind::Error, 1846212, 2829099, kLightBackground},
                    ColourCase{"DarkError", true, FXProgressKind::Error, 10787327, 16514043, kDarkBackground}),
    [](const testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

TEST(ProgressWinTest, DisabledBarIsGrey) {
  auto form = MakeForm(460, 60);
  FXProgress* bar = MakeBar(*form, false);
  bar->SetValue(50);
  bar->SetEnabled(false);
  const TColor grey = lyra::GrayscaleColor(lyra::ThemeManager().AccentColor());
  EXPECT_EQ(bar->BarColor(), grey);
  EXPECT_EQ(Hex(PixelOf(bar->FrontBuffer(), 100, 10)), Hex(grey));
}

TEST(ProgressWinTest, CustomColoursReplaceTheThemes) {
  auto form = MakeForm(460, 60);
  FXProgress* bar = MakeBar(*form, false);
  bar->SetValue(50);
  // No theme is forced here, yet the colours given to the Light setters are expected back, so the
  // test counts on the light theme being in effect.
  bar->CustomColors().SetAccent(lyra::RGBColor(10, 200, 30));
  bar->CustomColors().SetLightBackGroundInterior(lyra::RGBColor(200, 10, 10));
  bar->CustomColors().SetEnabled(true);
  bar->CustomOtherColors().SetLightBackGround(lyra::RGBColor(1, 2, 3));
  bar->CustomOtherColors().SetEnabled(true);
  EXPECT_EQ(Hex(PixelOf(bar->FrontBuffer(), 100, 10)), Hex(lyra::RGBColor(10, 200, 30)));
  EXPECT_EQ(Hex(PixelOf(bar->FrontBuffer(), 300, 10)), Hex(lyra::RGBColor(200, 10, 10)));
  // The error kind takes its colour from the second custom set, from the light background there,
  // and no longer from the custom accent.
  bar->SetProgressKind(FXProgressKind::Error);
  EXPECT_EQ(Hex(PixelOf(bar->FrontBuffer(), 100, 10)), Hex(lyra::RGBColor(1, 2, 3)));
}

TEST(ProgressWinTest, GlideStartsAtTheOldValueAndEndsAtTheNewOne) {
  auto form = MakeForm(460, 60);
  FXProgress* bar = MakeBar(*form, false);
  // Set with animations off, so the bar stands at 33 at once. Animations and the paint handler
  // come afterwards, so the recorded frames belong to the glide from 33 to 67.
  bar->SetValue(33);
  bar->SetAnimations(true);
  std::vector<int> rights;
  bar->OnPaintBuffer = [&](platform::Component&) { rights.push_back(bar->FilledRect().Right); };
  bar->SetValue(67);
  // The glide's frames are painted while this thread handles messages, so the test has to pump
  // instead of sleeping.
  ASSERT_TRUE(PumpUntil([&] { return !bar->GlideRunning(); }));
  ASSERT_GE(rights.size(), 2u);
  EXPECT_EQ(rights.front(), 139);
  EXPECT_EQ(rights.back(), 283);
  // Neighbouring frames may round to the same pixel, hence less or equal.
  for (size_t i = 1; i < rights.size(); ++i)
    EXPECT_LE(rights[i - 1], rights[i]) << "frame " << i;
  EXPECT_EQ(bar->ShownValue(), 67);
  EXPECT_EQ(FilledPixels(*bar), 283);
}

TEST(ProgressWinTest, ANewValueDuringTheGlideGlidesOnToIt) {
  auto form = MakeForm(460, 60);
  FXProgress* bar = MakeBar(*form, true);
  std::vector<int> rights;
  bar->OnPaintBuffer = [&](platform::Component&) { rights.push_back(bar->FilledRect().Right); };
  bar->SetValue(67);
  // Four recorded frames show that the first glide is under way before the second value arrives.
  ASSERT_TRUE(PumpUntil([&] { return rights.size() >= 4; }));
  bar->SetValue(100);
  ASSERT_TRUE(PumpUntil([&] { return !bar->GlideRunning(); }));
  EXPECT_EQ(rights.back(), 422);
  EXPECT_EQ(bar->ShownValue(), 100);
}

TEST(ProgressWinTest, IndeterminateSegmentMovesWithoutATrackAndResetEmptiesTheBar) {
  auto form = MakeForm(460, 60);
  // A track of 300 gives a first segment of 100, a third of it. The segment runs although
  // animations are off; that setting doesn't stop it.
  FXProgress* bar = MakeBar(*form, false, 300, 20);
  bar->SetValue(80);
  bar->SetProgressKind(FXProgressKind::Intermediate);
  EXPECT_TRUE(bar->SegmentRunning());
  std::vector<int> offsets;
  bar->OnPaintBuffer = [&](platform::Component&) { offsets.push_back(bar->Segment().Offset); };
  // An offset above 20 leaves room for a sample to the left of the segment.
  ASSERT_TRUE(PumpUntil([&] { return offsets.size() >= 3 && offsets.back() > 20; }));
  const int left = bar->FilledRect().Left;
  EXPECT_EQ(bar->FilledRect().Width(), 100);
  platform::Bitmap& buffer = bar->FrontBuffer();
  // The segment in the accent, and no track line beside it.
  EXPECT_EQ(Hex(PixelOf(buffer, left + 50, 10)), Hex(bar->BarColor()));
  // How far the segment has come depends on timing, so the samples are placed relative to its left
  // edge, and those that could fall outside the bar or at its very edge are skipped.
  if (left > 8) {
    EXPECT_EQ(Hex(PixelOf(buffer, left - 5, 10)), Hex(kLightBackground));
  }
  if (left + 108 < 300) {
    EXPECT_EQ(Hex(PixelOf(buffer, left + 105, 10)), Hex(kLightBackground));
  }
  bar->Reset();
  EXPECT_FALSE(bar->SegmentRunning());
  EXPECT_EQ(bar->Value(), 0);
  // Reset stops the segment and clears the value but keeps the kind, so there is still no track
  // and the whole row shows the background.
  for (int x : {5, 100, 150, 295})
    EXPECT_EQ(Hex(PixelOf(bar->FrontBuffer(), x, 10)), Hex(kLightBackground)) << x;
  // Leaving the kind brings the track back.
  bar->SetProgressKind(FXProgressKind::Normal);
  EXPECT_EQ(Hex(PixelOf(bar->FrontBuffer(), 150, 10)), Hex(bar->DrawColors().BackGroundInterior));
}

struct DestroyCase {
  const char* name;
  // True runs the worker that moves the segment, false the one that glides to a new value.
  bool segment;
};

class ProgressDestroyTest : public testing::TestWithParam<DestroyCase> {};

// Once the bar is gone, no frame of its workers paints anything.
TEST_P(ProgressDestroyTest, DestroyingTheBarWhileItsWorkerRunsEndsTheFrames) {
  auto form = MakeForm(460, 60);
  FXProgress* bar = MakeBar(*form, true);
  int paints = 0;
  bar->OnPaintBuffer = [&](platform::Component&) { ++paints; };
  if (GetParam().segment) {
    bar->SetProgressKind(FXProgressKind::Intermediate);
  } else {
    bar->SetValue(100);
  }
  ASSERT_TRUE(PumpUntil([&] { return paints >= 3; }));
  // Had the worker already ended, deleting the bar would prove nothing about its frames.
  ASSERT_TRUE(GetParam().segment ? bar->SegmentRunning() : bar->GlideRunning());
  delete bar;
  const int after = paints;
  // At least 100 ms of message handling gives a frame that was queued or still on its way the time
  // to show up in the count.
  for (int i = 0; i < 20; ++i) {
    Sleep(5);
    platform::ProcessMessages();
  }
  EXPECT_EQ(paints, after);
  // The deleted bar has also taken itself off its parent's list.
  EXPECT_TRUE(form->ControlList().empty());
}

INSTANTIATE_TEST_SUITE_P(Workers,
                         ProgressDestroyTest,
                         testing::Values(DestroyCase{"Glide", false}, DestroyCase{"Segment", true}),
                         [](const testing::TestParamInfo<DestroyCase>& info) { return info.param.name; });

TEST(ProgressWinTest, DestroyingTheFormWithARunningSegmentEndsItsWorker) {
  // Declared outside the block because the paint handler refers to it and the form, with the bar,
  // is destroyed at the block's end.
  int paints = 0;
  {
    auto form = MakeForm(460, 60);
    FXProgress* bar = MakeBar(*form, true);
    bar->OnPaintBuffer = [&](platform::Component&) { ++paints; };
    bar->SetProgressKind(FXProgressKind::Intermediate);
    ASSERT_TRUE(PumpUntil([&] { return paints >= 2; }));
  }
  const int after = paints;
  for (int i = 0; i < 20; ++i) {
    Sleep(5);
    platform::ProcessMessages();
  }
  EXPECT_EQ(paints, after);
}

TEST(ProgressWinTest, WorkersRunAtTheLowestPriority) {
  // Starts as the value GetThreadPriority returns on failure, so a worker that never ran can't
  // pass. It is read after WaitFor, when the worker has finished writing it.
  int priority = THREAD_PRIORITY_ERROR_RETURN;
  auto worker = lyra::ProgressAnimationHost().CreateWorker(
      [&](platform::ThreadContext&) { priority = GetThreadPriority(GetCurrentThread()); });
  worker->Start();
  worker->WaitFor();
  EXPECT_EQ(priority, THREAD_PRIORITY_LOWEST);
}

TEST(ProgressWinTest, TurningAPlacedBarSwapsItsSides) {
  auto form = MakeForm(460, 260);
  FXProgress* bar = MakeBar(*form, false, 200, 20);
  bar->SetValue(50);
  // The bar already has its place and parent when it turns: 200 x 20 becomes 20 x 200 with the
  // left edge unchanged. Its length is then filled to 199 x 0.5 = 99.5, rounded to 100, so row 50
  // is in the bar and row 150 on the track.
  bar->SetOrientation(FXOrientation::Vertical);
  EXPECT_EQ(bar->Width(), 20);
  EXPECT_EQ(bar->Height(), 200);
  EXPECT_EQ(bar->Left(), 10);
  EXPECT_EQ(bar->FilledRect(), (TRect{8, 0, 12, 100}));
  EXPECT_EQ(Hex(PixelOf(bar->FrontBuffer(), 10, 50)), Hex(bar->BarColor()));
  EXPECT_EQ(Hex(PixelOf(bar->FrontBuffer(), 10, 150)), Hex(bar->DrawColors().BackGroundInterior));
}

TEST(ProgressWinTest, NewBarHasItsDefaults) {
  auto form = MakeForm(460, 60);
  auto* bar = new FXProgress(form.get());
  EXPECT_TRUE(HoldsDefaults({
      {"Width", bar->Width(), 200},
      {"Height", bar->Height(), 20},
      {"TabStop", bar->TabStop(), false},
      {"Transparent", bar->Transparent(), true},
      {"Animations", bar->Animations(), true},
      {"AutoFocusLine", bar->AutoFocusLine(), true},
      {"ProgressActiveLineSize", bar->ProgressActiveLineSize(), 4},
      {"ProgressLineSize", bar->ProgressLineSize(), 2},
      {"ProgressKind", bar->ProgressKind(), FXProgressKind::Normal},
      {"Orientation", bar->Orientation(), FXOrientation::Horizontal},
  }));
}

}  // namespace
}  // namespace control_test
