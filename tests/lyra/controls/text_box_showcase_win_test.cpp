// A page in the wizard's manner built of text boxes and icon views, in the light and the dark theme, checked
// at the points that show each piece. With LYRA_SHOWCASE_HOLD_MS set, the form stays on screen that long,
// for screenshots.

#include "lyra/control_test_support_win.h"

#include <cstdlib>

#include "lyra/controls/icon_view_win.h"
#include "lyra/controls/text_box_win.h"
#include "lyra/forms/layouts_win.h"

namespace control_test {
namespace {

using lyra::FXDarkSetting;
using lyra::FXIconView;
using lyra::FXTextBox;
using lyra::types::FXLayout;

// Style is a set of flags, and 0 means a plain font. The height is passed on with its sign, so 24
// and -24 ask for different sizes.
platform::Font FontOf(int height, unsigned style = 0) {
  platform::Font font;
  font.SetName(lyra::kFormFont);
  font.SetHeight(height);
  font.SetStyle(style);
  return font;
}

// Places a box at a fixed rectangle. Automatic sizing goes off first, because otherwise the box
// would shrink to its text once it has a parent. The form is the owner and the page only the
// parent, and no caller deletes the returned pointer.
FXTextBox* Text(platform::Component* owner,
                platform::WinControl* parent,
                const TRect& bounds,
                const std::wstring& text,
                int font_height) {
  auto* box = new FXTextBox(owner);
  box->SetAutoSize(false);
  box->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  box->SetTextFont(FontOf(font_height));
  box->SetText(text);
  box->SetParent(parent);
  return box;
}

// Like Text, but for an icon view. A string of two glyphs gives one layered icon, as in the header
// row, not two icons side by side.
FXIconView* Icon(platform::Component* owner,
                 platform::WinControl* parent,
                 const TRect& bounds,
                 const std::wstring& glyphs) {
  auto* view = new FXIconView(owner);
  view->Image().SetSelectSegoe(glyphs);
  view->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  view->SetParent(parent);
  return view;
}

// The parameter is true for the dark theme and false for the light one.
class TextBoxShowcaseTest : public testing::TestWithParam<bool> {};

TEST_P(TextBoxShowcaseTest, EveryPieceShowsTheThemesColours) {
  const bool dark = GetParam();
  // The mode is forced before the colours are read and before any control exists, so the controls
  // and the expected values come from the same theme.
  lyra::ThemeManager().SetDarkThemeMode(dark ? FXDarkSetting::ForceDark : FXDarkSetting::ForceLight);
  const lyra::FXCompleteColorSet& theme = lyra::ThemeManager().SystemColor();

  std::unique_ptr<platform::Form> form(platform::BuildForm<platform::Form>(nullptr));
  form->SetBorderStyle(platform::BorderStyle::None);
  form->SetBounds(0, 0, 560, 330);
  form->Show();
  auto* page = new lyra::FXLayout(form.get());
  page->SetBounds(0, 0, 560, 330);
  page->SetParent(form.get());
  platform::Component* owner = form.get();

  // Header row: a layered icon and a title.
  FXIconView* header_icon = Icon(owner, page, TRect::FromSize(20, 20, 45, 50), L"\uEA3A\uE73E");
  FXTextBox* title = Text(owner, page, TRect::FromSize(70, 20, 470, 50), L"The application was uninstalled", 24);
  // Replaces the plain font that Text has just set.
  title->SetTextFont(FontOf(-24, platform::FontBold));
  // A paragraph, word-wrapped from the top, sized to its lines.
  FXTextBox* body = Text(owner, page, TRect::FromSize(20, 80, 520, 69),
                         L"The application has been successfully removed from your computer! You may now close "
                         L"this window",
                         -16);
  // Wrapping has to be on before automatic sizing. An unwrapped box would take the width of its
  // single line and lose the 520 that is checked below.
  body->SetWordWrap(true);
  body->SetLayoutVertical(FXLayout::Beginning);
  body->SetAutoSize(true);
  // Step labels at the left, the middle and the right of one row; a centred accent label below.
  FXTextBox* left = Text(owner, page, TRect::FromSize(20, 160, 520, 24), L"| Prepare", -13);
  // This label, the one before and the one after share one rectangle, so only the horizontal
  // layout keeps their texts apart.
  Text(owner, page, TRect::FromSize(20, 160, 520, 24), L"| Delete Files", -13)->SetLayoutHorizontal(FXLayout::Center);
  FXTextBox* right = Text(owner, page, TRect::FromSize(20, 160, 520, 24), L"| Remove Records", -13);
  right->SetLayoutHorizontal(FXLayout::Ending);
  FXTextBox* accent = Text(owner, page, TRect::FromSize(20, 190, 520, 30), L"Uninstalling....", -24);
  accent->SetLayoutHorizontal(FXLayout::Center);
  accent->SetUseAccentAsForeground(true);
  FXTextBox* cut = Text(owner, page, TRect::FromSize(20, 230, 160, 60), L"Supercalifragilisticexpialidocious", -16);
  // The word has no place to break and is wider than the box, so wrapping alone cannot make it
  // fit; the ellipsis cuts it.
  cut->SetWordWrap(true);
  cut->SetLayoutVertical(FXLayout::Beginning);
  cut->SetElipsis(true);

  // Icon views (glyphs the program uses, which the test prefix's icon font draws): scaled, aligned, in the
  // accent colour, disabled, and a picture.
  Icon(owner, page, TRect::FromSize(200, 230, 60, 60), L"\uE734")->SetScale(0.5);
  FXIconView* corner = Icon(owner, page, TRect::FromSize(270, 230, 60, 60), L"\uE734");
  corner->SetScale(0.5);
  corner->SetLayoutHorizontal(FXLayout::Ending);
  corner->SetLayoutVertical(FXLayout::Ending);
  FXIconView* accent_icon = Icon(owner, page, TRect::FromSize(340, 230, 60, 60), L"\uE107");
  accent_icon->SetUseAccentAsForeground(true);
  FXIconView* disabled = Icon(owner, page, TRect::FromSize(410, 230, 60, 60), L"\uE107");
  disabled->SetEnabled(false);
  auto picture = std::make_shared<platform::Bitmap>(40, 20);
  // Each column gets its own green value, from 120 at x = 0 to 237 at x = 39, so a picture drawn
  // at the wrong horizontal place gives a different colour.
  for (int x = 0; x < 40; ++x) {
    picture->GetCanvas().Brush().SetColor(platform::ColorToRgb(lyra::RGBColor(0, 120 + 3 * x, 212)));
    picture->GetCanvas().FillRect({x, 0, x + 1, 20});
  }
  FXIconView* picture_view = Icon(owner, page, TRect::FromSize(480, 230, 60, 60), L"");
  picture_view->Image().SetSelectBitmap(picture);
  picture_view->Image().SetIconType(lyra::FXIconType::BitMap);

  // The front buffers are read only after this repaint; if it fails, the pixel checks would mean
  // nothing, so the test stops.
  ASSERT_TRUE(RepaintAndWait(form->WindowHandle()));

  // This point lies right of and below every piece, which end at x = 540 and y = 290, so only the
  // page itself can have coloured it.
  EXPECT_EQ(Hex(PixelOf(page->FrontBuffer(), 550, 320)), Hex(theme.BackGround));
  EXPECT_GT(CountPixels(title->FrontBuffer(), theme.ForeGround), 50);
  EXPECT_GT(CountPixels(header_icon->FrontBuffer(), theme.ForeGround), 20);
  EXPECT_GT(CountPixels(accent->FrontBuffer(), theme.Accent), 20);
  // The accent colour must replace the normal text colour, not be mixed with it.
  EXPECT_EQ(CountPixels(accent->FrontBuffer(), theme.ForeGround), 0);
  EXPECT_GT(CountPixels(accent_icon->FrontBuffer(), theme.Accent), 10);
  // The disabled icon is expected in one fixed grey that is the same in both themes, not in a
  // colour of the theme.
  EXPECT_GT(CountPixels(disabled->FrontBuffer(), 8421504), 10);
  EXPECT_EQ(body->Width(), 520);
  // The label kept its fixed height of 24, so the paragraph must have grown past that.
  EXPECT_GT(body->Height(), left->Height());
  // The middle of the 60 x 60 view must show the middle of the 40 x 20 picture. This holds whether
  // the picture is centred at its own size (30 - 10 = 20 across, 30 - 20 = 10 down) or enlarged
  // evenly about the centre.
  EXPECT_EQ(Hex(PixelOf(picture_view->FrontBuffer(), 30, 30)), Hex(PixelOf(*picture, 20, 10)));

  // Text that is not a number converts to 0, which ends the wait at once. Messages are pumped
  // meanwhile so that the form keeps painting.
  if (const char* hold = std::getenv("LYRA_SHOWCASE_HOLD_MS")) {
    const ULONGLONG until = GetTickCount64() + std::strtoul(hold, nullptr, 10);
    PumpUntil([&] { return GetTickCount64() >= until; });
  }
}

// The same page runs twice, and the parameter also supplies the name of each run.
INSTANTIATE_TEST_SUITE_P(Themes,
                         TextBoxShowcaseTest,
                         testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace control_test
