/*
 * Checks an icon view on real windows: where its square lies, which glyphs, pictures and colours
 * appear in it, and which changes redraw it. Most tests put views on a shared host page, set some
 * properties and then read the view's front buffer. They do so without pumping messages, so the
 * buffer must be up to date once a setter has returned. Many checks reduce the picture to the
 * rectangle of pixels that differ from the background, with no value when nothing is drawn. The
 * glyph tests depend on the icon font installed on the machine.
 */
#include "lyra/control_test_support_win.h"

#include "lyra/controls/icon_view_win.h"
#include "lyra/forms/layouts_win.h"

namespace control_test {
namespace {

using lyra::FXDarkSetting;
using lyra::FXIconView;
using lyra::types::FXLayout;

constexpr TColor kGrey = 8421504;  // #808080

// The form is initialised before the constructor body runs, so the page can take it as owner and
// parent. The page fills the form's 320 by 220, and its background is what the tests compare the
// views' pixels against.
struct Host {
  std::unique_ptr<platform::Form> form = MakeForm(320, 220);
  lyra::FXLayout* page = nullptr;
  Host() {
    page = new lyra::FXLayout(form.get());
    page->SetBounds(0, 0, 320, 220);
    page->SetParent(form.get());
  }
  // The check box's fill: a solid square that takes most of the cell.
  FXIconView* Add(const TRect& bounds, const std::wstring& glyphs = L"\uE73B") {
    // Owned by the form but parented to the page, so it is the page that lies behind the icon.
    // Tests that count paints attach their handler after this returns, which leaves the drawing
    // done during setup out of the count.
    auto* view = new FXIconView(form.get());
    view->Image().SetSelectSegoe(glyphs);
    view->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    view->SetParent(page);
    return view;
  }
};

// Shared edges count as inside, so a picture that fills its square exactly still passes.
bool Inside(const TRect& inner, const TRect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

TEST(IconViewWinTest, NewIconViewHasItsDefaults) {
  Host host;
  // Built directly, because Add would replace the default glyph and the size that are checked
  // here.
  auto* view = new FXIconView(host.form.get());
  EXPECT_TRUE(HoldsDefaults({
      {"Width", view->Width(), 60},
      {"Height", view->Height(), 60},
      {"Scale", view->Scale(), 1.0},
      {"Image.Enabled", view->Image().Enabled(), true},
      {"Image.IconType", view->Image().IconType(), lyra::FXIconType::SegoeIcon},
      {"Image.SelectSegoe", view->Image().SelectSegoe(), std::wstring(1, wchar_t{0xE734})},
      {"LayoutHorizontal", view->LayoutHorizontal(), FXLayout::Center},
      {"LayoutVertical", view->LayoutVertical(), FXLayout::Center},
      {"TabStop", view->TabStop(), true},
      {"Transparent", view->Transparent(), true},
  }));
}

// The expected colour is a function and not a value: the rows are built when the tests are
// registered, before any theme is forced, so a theme colour read there could belong to the wrong
// theme.
struct GlyphCase {
  const char* name;
  bool dark;
  bool enabled;
  bool accent;
  TColor (*expected)();
};

class IconViewGlyphWinTest : public testing::TestWithParam<GlyphCase> {};

// A header icon of the wizard: 45 x 50, the glyph in a 45 x 45 square two pixels down.
TEST_P(IconViewGlyphWinTest, GlyphIsDrawnInItsSquareInTheRightColour) {
  const GlyphCase& c = GetParam();
  ForcedTheme theme(c.dark ? FXDarkSetting::ForceDark : FXDarkSetting::ForceLight);
  Host host;
  FXIconView* view = host.Add(TRect::FromSize(20, 20, 45, 50));
  view->SetUseAccentAsForeground(c.accent);
  view->SetEnabled(c.enabled);
  // The side is the smaller of 45 and 50. The 5 pixels left over in height are halved to 2 in
  // whole numbers, so the square runs from 2 to 47.
  EXPECT_EQ(view->IconRect(), (TRect{0, 2, 45, 47}));
  const TColor background = lyra::ThemeManager().SystemColor().BackGround;
  // Called only now, with the theme already forced.
  const TColor expected = c.expected();
  const auto ink = Ink(view->FrontBuffer(), background);
  ASSERT_TRUE(ink.has_value());
  EXPECT_TRUE(Inside(*ink, view->IconRect()))
      << ink->Left << "," << ink->Top << "," << ink->Right << "," << ink->Bottom;
  // The glyph is centred in the square and fills most of its height.
  EXPECT_NEAR((ink->Left + ink->Right) / 2.0, 22.5, 2.0);
  EXPECT_GT(ink->Height(), 30);
  EXPECT_GT(CountPixels(view->FrontBuffer(), expected), 10) << Hex(expected);
  // Makes a pending paint happen at once, so that the window's own pixels can be read next. Row 25
  // passes through the middle of the square, and x 2 lies to the left of the glyph, where the
  // background must show.
  UpdateWindow(view->WindowHandle());
  int on_window = 0;
  for (int x = ink->Left; x < ink->Right; ++x)
    on_window += WindowPixel(view->WindowHandle(), x, 25) == expected;
  EXPECT_GT(on_window, 0);
  EXPECT_EQ(Hex(WindowPixel(view->WindowHandle(), 2, 25)), Hex(background));
}

// The last row sets the priority: a disabled view that uses the accent keeps the accent and does
// not turn grey.
INSTANTIATE_TEST_SUITE_P(
    Themes,
    IconViewGlyphWinTest,
    testing::Values(
        GlyphCase{"Light", false, true, false, [] { return lyra::ThemeManager().SystemColor().ForeGround; }},
        GlyphCase{"Dark", true, true, false, [] { return lyra::ThemeManager().SystemColor().ForeGround; }},
        GlyphCase{"LightAccent", false, true, true, [] { return lyra::ThemeManager().SystemColor().Accent; }},
        GlyphCase{"DarkAccent", true, true, true, [] { return lyra::ThemeManager().SystemColor().Accent; }},
        GlyphCase{"LightDisabled", false, false, false, [] { return kGrey; }},
        GlyphCase{"DarkDisabled", true, false, false, [] { return kGrey; }},
        GlyphCase{"DisabledAccent", true, false, true, [] { return lyra::ThemeManager().SystemColor().Accent; }}),
    [](const testing::TestParamInfo<GlyphCase>& info) { return info.param.name; });

// The glyphs of the wizard's header rows: each is drawn from the icon font inside its square, and is not
// what the font draws for a character it lacks (a noncharacter stands for one).
TEST(IconViewWinTest, HeaderGlyphsAreDrawnInTheirSquareAndNotMissing) {
  struct Case {
    const char* name;
    const wchar_t* glyphs;
  };
  const Case cases[] = {
      {"processes", L"\uF259"}, {"failure", L"\uEA39"}, {"success", L"\uEA3A\uE73E"}, {"uninstall", L"\uE107"}};
  Host host;
  // The reference picture. It stands at x 260, clear of the four views, which are placed 50 apart
  // and end at x 195.
  FXIconView* missing = host.Add(TRect::FromSize(260, 0, 45, 50), L"\uFFFF");
  const TColor background = host.page->Background();
  int left = 0;
  for (const Case& c : cases) {
    FXIconView* view = host.Add(TRect::FromSize(left, 0, 45, 50), c.glyphs);
    left += 50;
    const auto ink = Ink(view->FrontBuffer(), background);
    ASSERT_TRUE(ink.has_value()) << c.name;
    EXPECT_TRUE(Inside(*ink, view->IconRect()))
        << c.name << " " << ink->Left << "," << ink->Top << "," << ink->Right << "," << ink->Bottom;
    EXPECT_NEAR((ink->Left + ink->Right) / 2.0, 22.5, 2.0) << c.name;
    EXPECT_NEAR((ink->Top + ink->Bottom) / 2.0, 25.0, 3.0) << c.name;
    // Counts the pixels drawn in either picture and those drawn in only one of them. More than a
    // quarter must differ: of 400 inked pixels 100 are too few and 101 enough. Two empty pictures
    // fail as well, since 0 is not greater than 0.
    int inked = 0;
    int differ = 0;
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 45; ++x) {
        const bool here = PixelOf(view->FrontBuffer(), x, y) != background;
        const bool there = PixelOf(missing->FrontBuffer(), x, y) != background;
        inked += here || there;
        differ += here != there;
      }
    }
    EXPECT_GT(differ * 4, inked) << c.name << ": " << differ << " of " << inked << " inked pixels differ";
  }
}

TEST(IconViewWinTest, ScaleAndLayoutsMoveTheSquare) {
  Host host;
  FXIconView* view = host.Add(TRect::FromSize(10, 10, 60, 60));
  // Half of 60 is 30, and centring leaves 15 on each side. Ending then moves the square to 30
  // through 60 across, and Beginning to 0 through 30 down.
  view->SetScale(0.5);
  EXPECT_EQ(view->IconRect(), (TRect{15, 15, 45, 45}));
  view->SetLayoutHorizontal(FXLayout::Ending);
  view->SetLayoutVertical(FXLayout::Beginning);
  EXPECT_EQ(view->IconRect(), (TRect{30, 0, 60, 30}));
  const auto ink = Ink(view->FrontBuffer(), host.page->Background());
  ASSERT_TRUE(ink.has_value());
  EXPECT_TRUE(Inside(*ink, view->IconRect()));
  // The client rectangle is what the square is taken from.
  view->InnerMarginsFill().SetAround(10);
  // Margins of 10 leave 40 by 40, so the scaled side drops to 20. Aligned to the right and top of
  // that smaller area, the square spans 30 to 50 across and 10 to 30 down.
  EXPECT_EQ(view->DrawRect(), (TRect{10, 10, 50, 50}));
  EXPECT_EQ(view->IconRect(), (TRect{30, 10, 50, 30}));
}

TEST(IconViewWinTest, LayeredGlyphsShareOneSquare) {
  Host host;
  // The success glyph's ring and the mark inside it.
  FXIconView* bar = host.Add(TRect::FromSize(0, 0, 50, 50), L"\uEA3A");
  FXIconView* dash = host.Add(TRect::FromSize(60, 0, 50, 50), L"\uE73E");
  FXIconView* both = host.Add(TRect::FromSize(120, 0, 50, 50), L"\uEA3A\uE73E");
  const TColor bg = host.page->Background();
  int bar_only = 0;
  int dash_only = 0;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 50; ++x) {
      const bool in_bar = PixelOf(bar->FrontBuffer(), x, y) != bg;
      const bool in_dash = PixelOf(dash->FrontBuffer(), x, y) != bg;
      const bool in_both = PixelOf(both->FrontBuffer(), x, y) != bg;
      // Each glyph must have pixels that the other lacks. Otherwise the comparison below could
      // hold even if only one of the two layers were drawn.
      bar_only += in_bar && !in_dash;
      dash_only += in_dash && !in_bar;
      EXPECT_EQ(in_both, in_bar || in_dash) << x << "," << y;
    }
  }
  EXPECT_GT(bar_only, 0);
  EXPECT_GT(dash_only, 0);
}

TEST(IconViewWinTest, ChangesInsideTheImageRedraw) {
  Host host;
  FXIconView* view = host.Add(TRect::FromSize(10, 10, 60, 60));
  int paints = 0;
  view->OnPaintBuffer = [&](platform::Component&) { ++paints; };
  view->Image().SetSelectSegoe(L"\uE70D");  // the chevron, wider than high
  // Editing the image in place must redraw the view by itself, and just once.
  EXPECT_EQ(paints, 1);
  const auto ink = Ink(view->FrontBuffer(), host.page->Background());
  ASSERT_TRUE(ink.has_value());
  EXPECT_GT(ink->Width(), ink->Height());
  // Filled apart from any view, so its own setters add no paints. Handing it over with SetImage
  // must cost a single redraw, which takes the count to 2.
  lyra::FXIconSelect other;
  other.SetSelectSegoe(L"\uE73B");
  other.SetTo(lyra::FXIconType::SegoeIcon, true);
  view->SetImage(other);
  EXPECT_EQ(view->Image().SelectSegoe(), L"\uE73B");
  EXPECT_EQ(paints, 2);
  view->Image().SetEnabled(false);
  EXPECT_FALSE(Ink(view->FrontBuffer(), host.page->Background()).has_value());
}

TEST(IconViewWinTest, HoverRedrawsTheIcon) {
  Host host;
  FXIconView* view = host.Add(TRect::FromSize(10, 10, 60, 60));
  int paints = 0;
  view->OnPaintBuffer = [&](platform::Component&) { ++paints; };
  SendMessageW(view->WindowHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(view->InteractionState(), lyra::FXControlState::Hover);
  // A single move message is expected to paint the buffer twice. The count is exact, so a change
  // in how hovering redraws shows up here even if the picture stays the same.
  EXPECT_EQ(paints, 2);
}

TEST(IconViewWinTest, PictureIsFittedAndCentredInTheSquare) {
  Host host;
  auto bitmap = std::make_shared<platform::Bitmap>(20, 10);
  bitmap->GetCanvas().Brush().SetColor(platform::ColorToRgb(lyra::RGBColor(200, 30, 40)));
  bitmap->GetCanvas().FillRect({0, 0, 20, 10});
  FXIconView* view = host.Add(TRect::FromSize(10, 10, 80, 60));
  view->Image().SetSelectBitmap(bitmap);
  // Choosing the bitmap is not enough: the icon type decides what is drawn, and Add has set the
  // view up with a glyph.
  view->Image().SetIconType(lyra::FXIconType::BitMap);
  // A 60 x 60 square at x 10; the 2:1 picture fills its width and the middle half of its height.
  EXPECT_EQ(view->IconRect(), (TRect{10, 0, 70, 60}));
  // The 20 by 10 picture is enlarged three times to 60 by 30. The 30 rows left over are split
  // evenly, so it covers 15 to 45 down. The bounds can be exact because the picture is one solid
  // colour, which the centre pixel must keep unchanged.
  const auto ink = Ink(view->FrontBuffer(), host.page->Background());
  ASSERT_TRUE(ink.has_value());
  EXPECT_EQ(*ink, (TRect{10, 15, 70, 45}));
  EXPECT_EQ(Hex(PixelOf(view->FrontBuffer(), 40, 30)), Hex(lyra::RGBColor(200, 30, 40)));
}

}  // namespace
}  // namespace control_test
