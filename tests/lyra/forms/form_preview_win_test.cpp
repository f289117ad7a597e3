// A framework form with its title bar in each theme, read back from the window. With
// LYRA_PREVIEW_HOLD_MS set the form stays on screen that long, so that a person can take a screenshot.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "lyra/form_test_support_win.h"
#include "lyra/forms/dialog_form_win.h"
#include "lyra/forms/smoke_overlay_win.h"
#include "lyra/forms/themed_form_win.h"
#include "lyra/forms/title_bar_panel_win.h"
#include "lyra/theme/colors.h"
#include "lyra/theme/theme_manager.h"
#include "platform/application_win.h"
#include "platform/timer_win.h"

namespace lyra {
namespace {

DWORD PreviewHoldMs() {
  const char* hold = std::getenv("LYRA_PREVIEW_HOLD_MS");
  return hold ? static_cast<DWORD>(std::atoi(hold)) : 0;
}

struct PreviewCase {
  const char* name;
  FXDarkSetting mode;
  TColor back;
  TColor fore;
};

class FormPreviewWinTest : public testing::TestWithParam<PreviewCase> {};

TEST_P(FormPreviewWinTest, TheTitleBarIsDrawnInTheThemesColours) {
  const PreviewCase& c = GetParam();
  ThemeManager().SetDarkThemeMode(c.mode);
  platform::Application app;
  auto* form = app.CreateForm<FXForm>();
  form->SetCaption(L"Uninstall Sample Application");
  form->SetBorderIcons(platform::BorderIconSystemMenu);
  form->SetBounds(100, 60, 734, 500);
  form->Show();
  RedrawWindow(form->WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  FXTitleBarPanel* bar = form->TitleBarPanel();
  const FXTitleBarLayout layout = bar->Layout();
  ASSERT_EQ(layout.Buttons.size(), 1u);
  HDC dc = GetDC(bar->WindowHandle());
  EXPECT_EQ(GetPixel(dc, layout.Caption.Right - 2, 2), c.back);
  // The close glyph's strokes cross in the middle of its button.
  const TRect close = layout.Buttons[0].Rect;
  const TColor centre = GetPixel(dc, close.Left + close.Width() / 2, close.Height() / 2);
  EXPECT_LT(std::abs(ColorLuminance(centre) - ColorLuminance(c.fore)),
            std::abs(ColorLuminance(centre) - ColorLuminance(c.back)));
  // Caption text in the foreground's direction somewhere in its rectangle.
  bool text = false;
  for (int x = layout.Caption.Left; x < layout.Caption.Left + 120 && !text; ++x) {
    for (int y = 8; y < 24 && !text; ++y)
      text = GetPixel(dc, x, y) != c.back;
  }
  ReleaseDC(bar->WindowHandle(), dc);
  EXPECT_TRUE(text);
  if (const char* hold = std::getenv("LYRA_PREVIEW_HOLD_MS"))
    form_test::PumpFor(static_cast<DWORD>(std::atoi(hold)));
}

INSTANTIATE_TEST_SUITE_P(Themes,
                         FormPreviewWinTest,
                         testing::Values(PreviewCase{"Light", FXDarkSetting::ForceLight, 15987699, 1776410},
                                         PreviewCase{"Dark", FXDarkSetting::ForceDark, 2105376, 16777215}),
                         [](const auto& info) { return std::string(info.param.name); });

// A dialog over its framework parent: the parent's overlay is up (opaque here, nothing composites) and the
// dialog has its own title bar.
TEST(FormPreviewWinTest, ADialogOverItsDarkenedParent) {
  ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceLight);
  platform::Application app;
  auto* parent = app.CreateForm<FXForm>();
  parent->SetCaption(L"Uninstall Sample Application");
  parent->SetBorderIcons(platform::BorderIconSystemMenu);
  parent->SetBounds(100, 60, 734, 500);
  parent->Show();
  auto* dialog = platform::BuildForm<FXDialogForm>(parent);
  dialog->SetCaption(L"Question");
  dialog->SetBorderStyle(platform::BorderStyle::Dialog);
  dialog->SetBounds(0, 0, 300, 200);
  BYTE alpha = 0;
  platform::Timer timer;
  timer.SetInterval(50);
  timer.OnTimer = [&] {
    timer.SetEnabled(false);
    alpha = form_test::ReadLayered(parent->SmokeOverlay()->WindowHandle()).alpha;
    form_test::PumpFor(PreviewHoldMs());
    dialog->SetModalResult(platform::mrCancel);
  };
  timer.SetEnabled(true);
  EXPECT_EQ(dialog->ShowModal(), platform::mrCancel);
  EXPECT_EQ(alpha, kSmokeAlpha);
  EXPECT_EQ(dialog->Left(), 317);
}

}  // namespace
}  // namespace lyra
