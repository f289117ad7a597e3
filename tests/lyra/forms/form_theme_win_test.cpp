// The Windows light/dark switch end to end: the theme manager follows the apps' setting through the
// registry's change notification and recolours every framework form with its title bar. The setting is read
// below this test's own key, so that parallel tests in the same prefix never see it.

#include <gtest/gtest.h>

#include <memory>

#include "lyra/controls/tooltip_win.h"
#include "lyra/form_test_support_win.h"
#include "lyra/forms/themed_form_win.h"
#include "lyra/forms/title_bar_panel_win.h"
#include "lyra/theme/registry_user_settings_win.h"
#include "lyra/theme/theme_environment_win.h"
#include "lyra/theme/theme_manager.h"
#include "lyra/theme/user_settings.h"
#include "platform/application_win.h"
#include "support/test_registry_key_win.h"

namespace lyra {
namespace {

constexpr TColor kLightBack = 15987699;
constexpr TColor kDarkBack = 2105376;

TEST(FormThemeSwitchWinTest, LightToDarkRecoloursTheFormAndItsTitleBar) {
  testing_support::TestUserKey key;
  key.WriteInteger(kPersonalizeKey, kAppsUseLightTheme, 1);
  auto settings = std::make_shared<FXRegistryUserSettings>(key.Base());
  SetThemeEnvironmentFactory([settings] { return CreateWindowsThemeEnvironment(settings); });
  FXThemeManager& theme = ThemeManager();
  if (&theme.Environment().Settings() != settings.get()) {
    GTEST_SKIP() << "the theme manager of this process was made before this test";
  }
  ASSERT_TRUE(theme.Watching());
  ASSERT_FALSE(theme.DarkTheme());

  platform::Application app;
  auto* form = app.CreateForm<FXForm>();
  form->SetCaption(L"Theme switch");
  form->SetBounds(80, 60, 500, 300);
  form->Show();
  ASSERT_EQ(form->Color(), kLightBack);
  const FXTitleBarColors light = form->CustomTitleBar().Colors;
  EXPECT_EQ(light.BackgroundColor, kLightBack);
  EXPECT_EQ(light.ButtonHoverBackgroundColor, 16777215u);
  EXPECT_EQ(light.ButtonPressedBackgroundColor, 0xD5D5D5u);

  key.WriteInteger(kPersonalizeKey, kAppsUseLightTheme, 0);
  EXPECT_TRUE(form_test::PumpUntil([&] { return form->Color() == kDarkBack; }));
  EXPECT_TRUE(theme.DarkTheme());
  const FXTitleBarColors& dark = form->CustomTitleBar().Colors;
  EXPECT_EQ(dark.BackgroundColor, kDarkBack);
  EXPECT_EQ(dark.ForegroundColor, 16777215u);
  EXPECT_EQ(dark.ButtonHoverBackgroundColor, 0x111111u);
  EXPECT_EQ(dark.ButtonPressedBackgroundColor, 0x3E3E3Eu);
  EXPECT_EQ(dark.InactiveForegroundColor, 0xE1E1E1u);
  EXPECT_EQ(form->TitleBarPanel()->DrawColors().BackGround, kDarkBack);
  EXPECT_EQ(app.HintWindowClass(), std::type_index(typeid(FXDarkTooltip)));

  // The title bar as drawn: its background away from the caption text and buttons.
  RedrawWindow(form->WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  HWND bar = form->TitleBarPanel()->WindowHandle();
  HDC dc = GetDC(bar);
  const FXTitleBarLayout layout = form->TitleBarPanel()->Layout();
  EXPECT_EQ(GetPixel(dc, layout.Caption.Right - 2, 2), kDarkBack);
  EXPECT_EQ(GetPixel(dc, layout.Buttons.at(0).Rect.Left + 2, 2), kDarkBack);
  ReleaseDC(bar, dc);

  key.WriteInteger(kPersonalizeKey, kAppsUseLightTheme, 1);
  EXPECT_TRUE(form_test::PumpUntil([&] { return form->Color() == kLightBack; }));
  EXPECT_EQ(form->CustomTitleBar().Colors, light);
}

}  // namespace
}  // namespace lyra
