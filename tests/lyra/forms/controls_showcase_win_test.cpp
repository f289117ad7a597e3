// A form of layouts, cards and a panel in the light and the dark theme, checked at the points that show
// each piece. With LYRA_SHOWCASE_HOLD_MS set, the form stays on screen that long, for screenshots.

#include "lyra/control_test_support_win.h"

#include <cstdlib>

#include "lyra/drawing/gdi_win.h"
#include "lyra/forms/layouts_win.h"
#include "lyra/forms/panels_win.h"

namespace control_test {
namespace {

using lyra::FXBackgroundColor;
using lyra::FXDarkSetting;

// A transparent card: a rounded fill in the theme's background, an accent bar and a caption.
class Card : public lyra::FXWindowsControl {
 public:
  // Owner and parent are separate: the form owns each card of the test, even the one that sits in
  // the row. The bounds are relative to the parent.
  Card(platform::Component* owner, platform::WinControl* parent, const TRect& bounds, std::wstring caption)
      : FXWindowsControl(owner), caption_(std::move(caption)) {
    SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    SetParent(parent);
  }
  // The colour that painting uses, so a test can compare pixels with it.
  TColor Fill() const { return fill_; }

 protected:
  // Copies the theme's colours into the card. PaintBuffer works from these copies, so a change of
  // theme shows after this has run and the card has painted again.
  void UpdateColors() override {
    fill_ = lyra::ThemeManager().SystemColor().BackGround;
    text_ = lyra::ThemeManager().SystemColor().ForeGround;
    accent_ = lyra::ThemeManager().AccentColor();
  }
  // Paints from back to front. The background comes first because the rounded fill leaves the
  // corners open, and what was painted there stays visible.
  void PaintBuffer() override {
    PaintBackground(false);
    platform::Canvas& canvas = Buffer();
    // The shape ends one pixel short of the width and height, which keeps the one-pixel outline
    // inside the buffer on the right and at the bottom.
    lyra::GDIRoundRect(canvas, lyra::MakeRoundRect(TRect{0, 0, Width() - 1, Height() - 1}, 12),
                       lyra::GDIBrush{lyra::ToArgb(fill_)},
                       lyra::GDIPen{lyra::ToArgb(lyra::AdjustColorBrightness(fill_, -30)), 1});
    // RoundRect draws with the current brush and pen, so both are set before it. The clear pen
    // gives the bar no outline.
    canvas.Brush().SetStyle(platform::BrushStyle::Solid);
    canvas.Brush().SetColor(accent_);
    canvas.Pen().SetStyle(platform::PenStyle::Clear);
    canvas.RoundRect({12, 14, 18, Height() - 14}, 6, 6);
    canvas.Font().Assign(TextFont());
    canvas.Font().SetColor(text_);
    // With a clear brush the text is drawn without a box behind it, and the card's fill shows
    // between the letters.
    canvas.Brush().SetStyle(platform::BrushStyle::Clear);
    canvas.TextOut(28, 14, caption_);
    FXWindowsControl::PaintBuffer();
  }

 private:
  std::wstring caption_;
  TColor fill_ = 0;
  TColor text_ = 0;
  TColor accent_ = 0;
};

class ShowcaseTest : public testing::TestWithParam<bool> {};

TEST_P(ShowcaseTest, EveryPieceShowsTheThemesColours) {
  const bool dark = GetParam();
  // Set for both values and before the controls exist, so a case does not depend on the mode that
  // an earlier one left behind.
  lyra::ThemeManager().SetDarkThemeMode(dark ? FXDarkSetting::ForceDark : FXDarkSetting::ForceLight);
  const lyra::FXCompleteColorSet& theme = lyra::ThemeManager().SystemColor();

  std::unique_ptr<platform::Form> form(platform::BuildForm<platform::Form>(nullptr));
  form->SetBorderStyle(platform::BorderStyle::None);
  form->SetBounds(0, 0, 734, 461);
  form->Show();
  auto* page = new lyra::FXLayout(form.get());
  page->SetBounds(0, 0, 734, 461);
  page->SetBackgroundColor(FXBackgroundColor::Content);
  page->SetParent(form.get());
  auto* row = new lyra::FXLayout(form.get());
  row->SetBounds(0, 381, 734, 80);
  row->SetParent(page);
  auto* first = new Card(form.get(), page, TRect::FromSize(30, 30, 300, 120), L"Transparent card");
  auto* lower = new Card(form.get(), page, TRect::FromSize(30, 180, 300, 150), L"Lower card");
  // Covers part of the lower card: they share the columns 200 to 330 and the rows 240 to 330 of
  // the page. The points checked below avoid that area.
  auto* upper = new Card(form.get(), page, TRect::FromSize(200, 240, 300, 120), L"Overlapping card, opacity 60");
  upper->SetOpacity(60);
  auto* panel = new lyra::FXPanel(form.get());
  panel->SetBounds(540, 30, 164, 330);
  panel->SetAccentLine(true);
  panel->SetParent(page);
  new Card(form.get(), row, TRect::FromSize(30, 16, 200, 48), L"In a row layout");
  ASSERT_TRUE(RepaintAndWait(form->WindowHandle()));

  // Column 380 lies between the cards on the left, which end at 330, and the panel, which starts
  // at 540. Row 100 is above the overlapping card.
  EXPECT_EQ(Hex(PixelOf(page->FrontBuffer(), 380, 100)), Hex(theme.BackGroundInterior));
  EXPECT_EQ(Hex(PixelOf(row->FrontBuffer(), 600, 40)), Hex(theme.BackGround));
  EXPECT_EQ(Hex(PixelOf(first->FrontBuffer(), 150, 90)), Hex(first->Fill()));
  // A card's rounded corner shows the page behind it.
  EXPECT_EQ(Hex(PixelOf(first->FrontBuffer(), 0, 0)), Hex(theme.BackGroundInterior));
  // The opacity-60 card, away from the lower card, is 60 % card and 40 % page on the window.
  const auto mix = [](int card, int page) { return (card * 153 + page * 102 + 127) / 255; };
  // The weights 153 and 102 are 60 % and 40 % of 255, and the 127 rounds to the nearest value: 200
  // over 100 gives (30600 + 10200 + 127) / 255 = 160.
  const TColor c = upper->Fill();
  const TColor p = theme.BackGroundInterior;
  const TColor blended = lyra::RGBColor(mix(lyra::RedOf(c), lyra::RedOf(p)), mix(lyra::GreenOf(c), lyra::GreenOf(p)),
                                        mix(lyra::BlueOf(c), lyra::BlueOf(p)));
  // The point 250,60 of this card is 450,300 on the page, to the right of the lower card, so just
  // the page is behind it. The tolerance of 2 allows for rounding in the blending.
  EXPECT_TRUE(Near(WindowPixel(upper->WindowHandle(), 250, 60), blended, 2))
      << Hex(WindowPixel(upper->WindowHandle(), 250, 60)) << " " << Hex(blended);
  // Column 150 of the lower card is 180 on the page, left of the overlapping card at 200.
  EXPECT_EQ(Hex(PixelOf(lower->FrontBuffer(), 150, 75)), Hex(lower->Fill()));
  EXPECT_EQ(Hex(WindowPixel(panel->WindowHandle(), 14, 100)), Hex(panel->DrawColors().Accent));
  EXPECT_EQ(Hex(WindowPixel(panel->WindowHandle(), 100, 100)), Hex(theme.BackGround));

  // Text that is not a number gives 0 from strtoul, and the wait then ends at once.
  if (const char* hold = std::getenv("LYRA_SHOWCASE_HOLD_MS")) {
    const ULONGLONG until = GetTickCount64() + std::strtoul(hold, nullptr, 10);
    PumpUntil([&] { return GetTickCount64() >= until; });
  }
}

INSTANTIATE_TEST_SUITE_P(Themes,
                         ShowcaseTest,
                         testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace control_test
