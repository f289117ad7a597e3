// A framework sample, not a part of the uninstaller: a popup menu with a submenu open over a sample window
// of its own, in both themes. Both levels open over the window with the blurred window behind them. With
// LYRA_SHOWCASE_HOLD_MS set, the scene stays on screen that long, for screenshots
// (tools/showcase-screenshots). The menu takes the display's focus: "Focus" in the name, run alone.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "lyra/controls/text_box_win.h"
#include "lyra/forms/themed_form_win.h"
#include "lyra/menus/popup_menu_win.h"
#include "lyra/theme/theme_manager.h"
#include "platform/application_win.h"
#include "support/pump_win.h"

namespace {

using testing_support::PumpUntil;

class PopupMenuShowcaseFocusTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    lyra::ThemeManager().SetDarkThemeMode(GetParam() ? lyra::FXDarkSetting::ForceDark
                                                     : lyra::FXDarkSetting::ForceLight);
  }
  void TearDown() override { lyra::ThemeManager().SetDarkThemeMode(lyra::FXDarkSetting::ForceLight); }

  platform::Application application;
};

lyra::FXPopupItem* Add(lyra::FXPopupComponent& parent, const wchar_t* text) {
  auto* item = static_cast<lyra::FXPopupItem*>(parent.Items().AddNew());
  item->SetText(text);
  return item;
}

// The sample window: a framework form whose text says what it is.
lyra::FXForm* OpenSampleWindow(platform::Application& application) {
  auto* form = application.CreateForm<lyra::FXForm>();
  form->SetBorderStyle(platform::BorderStyle::Single);
  form->SetBorderIcons(platform::BorderIconSystemMenu);
  form->SetCaption(L"Popup menu sample");
  form->SetClientSize(560, 370);
  form->SetPosition(platform::FormPosition::ScreenCenter);
  auto* text = new lyra::FXTextBox(form);
  // Below the menu and its submenu, which open over the window's upper part.
  text->SetBounds(40, 300, 480, 60);
  text->SetWordWrap(true);
  text->SetAutoSize(false);
  text->SetText(
      L"A sample of the framework's popup menu on a window of its own: a shortcut, a check item, a "
      L"submenu of radio items and a default item.");
  text->SetParent(form);
  form->Show();
  return form;
}

TEST_P(PopupMenuShowcaseFocusTest, MenuWithASubmenuOpensOverTheWindow) {
  lyra::FXForm* window = OpenSampleWindow(application);
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(window->WindowHandle()) != FALSE; }));

  auto* menu = new lyra::FXPopupMenu(window);  // the window owns it and frees it
  Add(*menu, L"New folder")->Image().SetIconType(lyra::FXIconType::SegoeIcon);
  Add(*menu, L"Refresh")->SetShortcut(L"F5");
  Add(*menu, L"-");
  lyra::FXPopupItem* hidden = Add(*menu, L"Show hidden items");
  hidden->SetAutoCheck(true);
  hidden->SetChecked(true);
  lyra::FXPopupItem* view = Add(*menu, L"View");
  for (const wchar_t* text : {L"Details", L"Tiles", L"List"}) {
    lyra::FXPopupItem* item = Add(*view, text);
    item->SetRadioItem(true);
    item->SetAutoCheck(true);
  }
  view->Items().Item(0)->SetChecked(true);
  Add(*menu, L"Properties")->SetIsDefault(true);

  const platform::Point at{window->Left() + 40, window->Top() + 70};
  menu->Popup(at.X, at.Y);
  ASSERT_TRUE(PumpUntil([&] { return menu->LevelOpen() && !menu->Animating(); }));
  const platform::Rect b = view->Bounds();
  SendMessageW(menu->LevelMaterial()->WindowHandle(), WM_MOUSEMOVE, 0,
               MAKELPARAM((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
  ASSERT_TRUE(PumpUntil([&] { return view->LevelOpen() && !view->Animating(); }));

  RECT root{}, child{}, sample{};
  GetWindowRect(menu->LevelWindow()->WindowHandle(), &root);
  GetWindowRect(view->LevelWindow()->WindowHandle(), &child);
  GetWindowRect(window->WindowHandle(), &sample);
  EXPECT_EQ(root.left, at.X);
  EXPECT_EQ(root.bottom - root.top, 5 + 5 * 35 + 1 + 5);
  EXPECT_EQ(child.left, root.right - 10);
  EXPECT_EQ(child.top, root.top + b.Top);
  EXPECT_LT(child.right, sample.right) << "the scene stays over the sample window";
  EXPECT_LT(child.bottom, sample.bottom) << "the scene stays over the sample window";
  EXPECT_EQ(menu->LevelMaterial()->Version(), lyra::FXBlurVersion::Screenshot);

  if (const char* hold = std::getenv("LYRA_SHOWCASE_HOLD_MS")) {
    const ULONGLONG until = GetTickCount64() + std::strtoul(hold, nullptr, 10);
    PumpUntil([&] { return GetTickCount64() >= until; });
  }
}

INSTANTIATE_TEST_SUITE_P(Themes,
                         PopupMenuShowcaseFocusTest,
                         ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
