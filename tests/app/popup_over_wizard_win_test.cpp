// A framework popup menu with a submenu open over the wizard window, in both themes: both levels open over
// the window with the blurred wizard behind them. With LYRA_SHOWCASE_HOLD_MS set, the scene stays on screen
// that long, for screenshots. The menu takes the display's focus: "Focus" in the name, run alone.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/uninstaller_window_win.h"
#include "fake_host.h"
#include "lyra/menus/popup_menu_win.h"
#include "lyra/theme/theme_manager.h"
#include "platform/application_win.h"
#include "support/pump_win.h"

namespace app::testing {
namespace {

using testing_support::PumpUntil;

// The bool parameter picks the theme: false gives Light, true gives Dark. Members are destroyed in
// reverse order, so the application goes first, then the unit, and last the host that the unit was
// built on.
class PopupOverWizardFocusTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    lyra::ThemeManager().SetDarkThemeMode(GetParam() ? lyra::FXDarkSetting::ForceDark
                                                     : lyra::FXDarkSetting::ForceLight);
    UninstallerState& state = unit.State();
    state.Options.AppName = L"Menu Sample";
    state.Options.InstallPath = L"C:\\Programs\\Menu Sample";
    state.Options.ExeLocation = L"C:\\Programs\\Menu Sample\\Gone.exe";
    state.Options.UserInstall = true;
    host.AddFolder(state.Options.InstallPath);
  }
  // Runs while the members still exist, so the unit has let go of the window pointer before the
  // application is destroyed.
  void TearDown() override { unit.SetWizardWindow(nullptr); }

  FakeHost host;
  MainUnit unit{host};
  platform::Application application;
};

// Takes the menu itself or one of its items as the parent, so the same call builds the submenu
// under "View".
lyra::FXPopupItem* Add(lyra::FXPopupComponent& parent, const wchar_t* text) {
  auto* item = static_cast<lyra::FXPopupItem*>(parent.Items().AddNew());
  item->SetText(text);
  return item;
}

TEST_P(PopupOverWizardFocusTest, MenuWithASubmenuOpensOverTheWindow) {
  TUninstaller* window = application.CreateForm<TUninstaller>(unit);
  unit.SetWizardWindow(window);
  window->Show();
  // The menu is placed from the window's Left and Top, which must have stopped changing by then.
  ASSERT_TRUE(PumpUntil([&] { return !window->Sliding(); }));

  auto* menu = new lyra::FXPopupMenu(window);  // the window owns it and frees it
  Add(*menu, L"Open install folder")->Image().SetIconType(lyra::FXIconType::SegoeIcon);
  Add(*menu, L"Refresh")->SetShortcut(L"F5");
  Add(*menu, L"-");
  lyra::FXPopupItem* keep = Add(*menu, L"Keep program data");
  keep->SetAutoCheck(true);
  keep->SetChecked(true);
  lyra::FXPopupItem* view = Add(*menu, L"View");
  for (const wchar_t* text : {L"Details", L"Tiles", L"List"}) {
    lyra::FXPopupItem* item = Add(*view, text);
    item->SetRadioItem(true);
    item->SetAutoCheck(true);
  }
  view->Items().Item(0)->SetChecked(true);
  Add(*menu, L"Uninstall")->SetIsDefault(true);

  const platform::Point at{window->Left() + 40, window->Top() + 70};
  menu->Popup(at.X, at.Y);
  ASSERT_TRUE(PumpUntil([&] { return menu->LevelOpen() && !menu->Animating(); }));
  const platform::Rect b = view->Bounds();
  // Hovering opens the submenu: the move is sent to the centre of the "View" row, in the
  // coordinates of the menu's material window. The submenu then opens while messages are pumped,
  // hence the wait that follows.
  SendMessageW(menu->LevelMaterial()->WindowHandle(), WM_MOUSEMOVE, 0,
               MAKELPARAM((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
  ASSERT_TRUE(PumpUntil([&] { return view->LevelOpen() && !view->Animating(); }));

  RECT root{}, child{}, wizard{};
  GetWindowRect(menu->LevelWindow()->WindowHandle(), &root);
  GetWindowRect(view->LevelWindow()->WindowHandle(), &child);
  GetWindowRect(window->WindowHandle(), &wizard);
  EXPECT_EQ(root.left, at.X);
  // Five rows of 35 and a separator of 1, with 5 above and below: 186 in all. Adding or removing
  // an item changes this sum.
  EXPECT_EQ(root.bottom - root.top, 5 + 5 * 35 + 1 + 5);
  // The submenu overlaps its parent's right edge by 10 and starts level with the "View" row.
  EXPECT_EQ(child.left, root.right - 10);
  EXPECT_EQ(child.top, root.top + b.Top);
  EXPECT_LT(child.right, wizard.right) << "the scene stays over the wizard";
  EXPECT_EQ(menu->LevelMaterial()->Version(), lyra::FXBlurVersion::Screenshot);

  if (const char* hold = std::getenv("LYRA_SHOWCASE_HOLD_MS")) {
    // Text that is no number gives 0, so the deadline has already come and the hold ends at once.
    const ULONGLONG until = GetTickCount64() + std::strtoul(hold, nullptr, 10);
    PumpUntil([&] { return GetTickCount64() >= until; });
  }
}

INSTANTIATE_TEST_SUITE_P(Themes,
                         PopupOverWizardFocusTest,
                         ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace app::testing
