/*
 * Checks the hint windows' size, window styles and painted pixels, then which of them an
 * application uses under each theme. In the painting tests CalcHintRect gives a rectangle at the
 * origin, which is moved to a place on the screen and handed to ActivateHint, and the window is
 * then repainted at once so that its pixels can be read. The last test goes through an application
 * and a themed form instead, with the theme manager as the shared state that decides between the
 * light and the dark window.
 */
#include "lyra/controls/tooltip_win.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lyra/controls/tooltip_metrics.h"
#include "lyra/form_test_support_win.h"
#include "lyra/forms/themed_form_win.h"
#include "lyra/theme/theme_manager.h"
#include "platform/application_win.h"

namespace lyra {
namespace {

using platform::Rect;

// The text's size as the system measures it in the tooltip's font, wrapped at `max_width`.
SIZE MeasureInTooltipFont(const std::wstring& text, int max_width) {
  HDC dc = GetDC(nullptr);
  // Converts 8 points to pixels; at 96 dots per inch this is 8 * 96 / 72, rounded to 11. The minus
  // sign asks for the height of the characters and not of the whole cell.
  const int height = -MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72);
  HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Segoe UI");
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, max_width, 0};
  // Only calculates: the rectangle takes the size of the text and nothing is drawn. Without
  // DT_NOPREFIX an ampersand would be taken as a prefix and not measured.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  return {r.right, r.bottom};
}

TEST(FXTooltipWinTest, TheWindowIsTheMeasuredTextPlusInsetAndBorder) {
  FXLightTooltip tip(nullptr);
  const struct {
    const wchar_t* hint;
    // At 1280 these hints break only at their own line feeds, while 90 forces the long one to
    // wrap.
    int max_width;
  } cases[] = {
      {L"Uninstall", 1280},
      {L"Save & close", 1280},  // the ampersand counts as a character
      {L"Two\nlines", 1280},
      {L"A hint long enough to be wrapped at a narrow width", 90},
  };
  for (const auto& c : cases) {
    const SIZE text = MeasureInTooltipFont(c.hint, c.max_width);
    const Rect r = tip.CalcHintRect(c.max_width, c.hint);
    EXPECT_EQ(r.Left, 0);
    EXPECT_EQ(r.Top, 0);
    // The 18 across and 14 down cover the inset and the border of both sides together, and they
    // stay the same however many lines there are.
    EXPECT_EQ(r.Width(), text.cx + 18) << std::string(c.hint, c.hint + wcslen(c.hint));
    EXPECT_EQ(r.Height(), text.cy + 14) << std::string(c.hint, c.hint + wcslen(c.hint));
  }
  EXPECT_EQ(tip.Font().Name(), L"Segoe UI");
  EXPECT_EQ(tip.Font().Size(), 8);
}

struct ShadowCase {
  const char* name;
  bool show_shadow;
};

class TooltipShadowTest : public testing::TestWithParam<ShadowCase> {};

TEST_P(TooltipShadowTest, TheWindowHasNoBorderAndTheShadowAsAsked) {
  FXDarkTooltip tip(nullptr);
  // Set before the window is activated, because the shadow is a style of the window class, which
  // is chosen when the window is created.
  tip.ShowShadow = GetParam().show_shadow;
  tip.ActivateHint(Rect::FromSize(40, 40, 120, 30), L"Shadow");
  HWND hwnd = tip.WindowHandle();
  ASSERT_NE(hwnd, nullptr);
  EXPECT_FALSE(GetWindowLongW(hwnd, GWL_STYLE) & WS_BORDER);
  EXPECT_EQ((GetClassLongW(hwnd, GCL_STYLE) & CS_DROPSHADOW) != 0, GetParam().show_shadow);
  // No frame outside the client area.
  EXPECT_EQ(form_test::ClientScreenRect(hwnd), form_test::ScreenRect(hwnd));
}

INSTANTIATE_TEST_SUITE_P(Shadow,
                         TooltipShadowTest,
                         testing::Values(ShadowCase{"Shown", true}, ShadowCase{"Off", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct VariantCase {
  const char* name;
  bool dark;
  TColor back;
  TColor border;
  TColor text;
};

class TooltipVariantTest : public testing::TestWithParam<VariantCase> {};

// The caller works through the base type, so the same checks run on both variants.
std::unique_ptr<FXCustomTooltip> MakeVariant(bool dark) {
  if (dark)
    return std::make_unique<FXDarkTooltip>(nullptr);
  return std::make_unique<FXLightTooltip>(nullptr);
}

// Reads the painted window back through its device context at the points that matter.
TEST_P(TooltipVariantTest, PaintsFillBorderAndContrastingText) {
  const VariantCase& c = GetParam();
  auto tip = MakeVariant(c.dark);
  EXPECT_EQ(tip->BackColor, c.back);
  EXPECT_EQ(tip->BorderColor, c.border);
  EXPECT_EQ(tip->BorderThickness, 2);
  const std::wstring hint = L"WWWW MMMM";
  Rect r = tip->CalcHintRect(1280, hint).Offset(60, 60);
  tip->ActivateHint(r, hint);
  HWND hwnd = tip->WindowHandle();
  // RDW_UPDATENOW paints before the call returns, so the pixels read next are up to date.
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  HDC dc = GetDC(hwnd);
  const int w = r.Width();
  const int h = r.Height();
  EXPECT_EQ(GetPixel(dc, w / 2, 0), c.border);
  EXPECT_EQ(GetPixel(dc, w / 2, h - 1), c.border);
  EXPECT_EQ(GetPixel(dc, 0, h / 2), c.border);
  // With a border of 2, both this point and the one at y = 3 lie just inside it and outside the
  // text, where only the fill shows.
  EXPECT_EQ(GetPixel(dc, 4, h / 2), c.back);
  EXPECT_EQ(GetPixel(dc, w / 2, 3), c.back);
  const Rect text = TooltipTextRect(w, h, 2);
  // Soft glyph edges mix text and fill colours, so the test asks only for some pixels in the pure
  // text colour.
  int text_pixels = 0;
  for (int y = text.Top; y < text.Bottom; ++y) {
    for (int x = text.Left; x < text.Right; ++x)
      text_pixels += GetPixel(dc, x, y) == c.text;
  }
  ReleaseDC(hwnd, dc);
  EXPECT_GT(text_pixels, 0);
}

// The two variants exchange fill and text colours, while each has a border colour of its own.
INSTANTIATE_TEST_SUITE_P(Variants,
                         TooltipVariantTest,
                         testing::Values(VariantCase{"Light", false, 15987699, 16514043, 2105376},
                                         VariantCase{"Dark", true, 2105376, 2829099, 15987699}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ink columns of the painted text: prefix handling would swallow every other ampersand.
TEST(FXTooltipWinTest, AmpersandsArePaintedAsTheyAre) {
  FXLightTooltip tip(nullptr);
  const std::wstring hint = L"&&&&&&&&&&&&";
  const Rect r = tip.CalcHintRect(1280, hint).Offset(60, 120);
  tip.ActivateHint(r, hint);
  HWND hwnd = tip.WindowHandle();
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  HDC dc = GetDC(hwnd);
  const Rect text = TooltipTextRect(r.Width(), r.Height(), 2);
  int first = -1;
  int last = -1;
  for (int x = text.Left; x < text.Right; ++x) {
    for (int y = text.Top; y < text.Bottom; ++y) {
      // One differing pixel is enough to mark a column as ink, so the rest of that column is
      // skipped.
      if (GetPixel(dc, x, y) != tip.BackColor) {
        if (first < 0)
          first = x;
        last = x;
        break;
      }
    }
  }
  ReleaseDC(hwnd, dc);
  ASSERT_GE(first, 0);
  // Had each pair been painted as one ampersand, the ink would span only about half the measured
  // width; three quarters separates the two outcomes.
  EXPECT_GT(last - first + 1, text.Width() * 3 / 4);
}

TEST(FXTooltipWinTest, FormsSwitchTheApplicationsHintWindowToTheTheme) {
  platform::Application app;
  auto* form = app.CreateForm<FXForm>();
  EXPECT_EQ(app.HintWindowClass(), std::type_index(typeid(FXLightTooltip)));
  ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceDark);
  // The existing form is enough: changing the theme switches the application's hint window without
  // creating another form.
  EXPECT_EQ(app.HintWindowClass(), std::type_index(typeid(FXDarkTooltip)));
  form->SetHint(L"Dark hint");
  form->SetShowHint(true);
  form->Show();
  app.ActivateHint(form, {200, 200});
  // The cast gives null if the window on screen is of any other type, so this also checks which
  // class was really created.
  auto* tip = dynamic_cast<FXDarkTooltip*>(app.CurrentHintWindow());
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->BackColor, 2105376u);
  EXPECT_EQ(tip->BorderColor, 2829099u);
  EXPECT_EQ(form_test::ScreenRect(tip->WindowHandle()).Width(), tip->CalcHintRect(1280, L"Dark hint").Width());
  app.CancelHint();
  // Switches back to show that the change works in both directions.
  ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceLight);
  EXPECT_EQ(app.HintWindowClass(), std::type_index(typeid(FXLightTooltip)));
}

}  // namespace
}  // namespace lyra
