// The keyboard cues of real windows: the UI-state messages kept and passed through a tree of windows as the
// system's default window procedure does on Windows (Wine's keeps no state), and the keys and clicks the
// application's loop turns into them.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/application_win.h"
#include "platform/custom_control_win.h"
#include "platform/keyboard_cues.h"
#include "platform/panel_win.h"

namespace {

using platform::Application;
using platform::Form;
using platform::kUiHideAccel;
using platform::kUiHideFocus;
using platform::UiStateAction;

// Counts what it is told of its cues.
class CueWatcher : public platform::CustomControl {
 public:
  CueWatcher(platform::Component* owner, platform::WinControl* parent) : CustomControl(owner) {
    SetParent(parent);
    SetBounds(0, 0, 40, 20);
  }
  int changes = 0;

 protected:
  void UiStateChanged() override { ++changes; }
};

LRESULT Query(const platform::WinControl& control) {
  return SendMessageW(control.WindowHandle(), WM_QUERYUISTATE, 0, 0);
}

class KeyboardCuesWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = app.CreateForm<Form>();
    panel = new platform::Panel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 100, 100);
    inner = new CueWatcher(form, panel);
    other = new CueWatcher(form, form);
    form->HandleNeeded();
  }

  // A key as the loop sees it: through the queue, to the window that has it.
  void Key(platform::WinControl& target, WORD key, UINT msg = WM_KEYDOWN) {
    PostMessageW(target.WindowHandle(), msg, key, 1);
    app.ProcessMessages();
  }

  Application app;
  Form* form = nullptr;
  platform::Panel* panel = nullptr;
  CueWatcher* inner = nullptr;
  CueWatcher* other = nullptr;
};

TEST_F(KeyboardCuesWinTest, ANewWindowHidesItsCuesAndAChangeAskedDeepInTheTreeReachesEveryWindowOnce) {
  // The tests run with Windows' default setting, and no key came before.
  for (const platform::WinControl* w : std::vector<const platform::WinControl*>{form, panel, inner, other})
    EXPECT_EQ(Query(*w), kUiHideFocus | kUiHideAccel);

  inner->RequestUiState({UiStateAction::Clear, kUiHideFocus});
  for (const platform::WinControl* w : std::vector<const platform::WinControl*>{form, panel, inner, other})
    EXPECT_EQ(Query(*w), kUiHideAccel);
  EXPECT_EQ(inner->changes, 1);
  EXPECT_EQ(other->changes, 1);
  // Asked again, nothing changes and nobody is told.
  other->RequestUiState({UiStateAction::Clear, kUiHideFocus});
  EXPECT_EQ(inner->changes, 1);
  EXPECT_EQ(other->changes, 1);

  // A window made later takes its parent's cues.
  auto* late = new CueWatcher(form, panel);
  late->HandleNeeded();
  EXPECT_EQ(Query(*late), kUiHideAccel);

  // Initialize is resolved by the last input: no key yet, so the focus cue hides again.
  SendMessageW(inner->WindowHandle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, UISF_HIDEFOCUS), 0);
  EXPECT_EQ(Query(*form), kUiHideFocus | kUiHideAccel);
  EXPECT_EQ(Query(*late), kUiHideFocus | kUiHideAccel);
  // An action the system does not know changes nothing.
  SendMessageW(inner->WindowHandle(), WM_CHANGEUISTATE, MAKEWPARAM(7, UISF_HIDEFOCUS), 0);
  EXPECT_EQ(Query(*form), kUiHideFocus | kUiHideAccel);
}

TEST_F(KeyboardCuesWinTest, TheLoopShowsTheCuesForKeysThatMoveOrActAndANewFormAfterAKeyShowsThem) {
  Key(*inner, 'A');
  EXPECT_EQ(Query(*form), kUiHideFocus | kUiHideAccel);
  EXPECT_TRUE(app.LastInputWasKey());
  Key(*inner, VK_TAB);
  EXPECT_EQ(Query(*other), kUiHideAccel);
  // Alt shows the accelerators too; it comes as a system key.
  Key(*inner, VK_MENU, WM_SYSKEYDOWN);
  EXPECT_EQ(Query(*other), 0);

  Form* opened = app.CreateForm<Form>();
  opened->HandleNeeded();
  EXPECT_EQ(Query(*opened), 0);

  PostMessageW(inner->WindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
  PostMessageW(inner->WindowHandle(), WM_LBUTTONUP, 0, 0);
  app.ProcessMessages();
  EXPECT_FALSE(app.LastInputWasKey());
  Form* clicked_open = app.CreateForm<Form>();
  clicked_open->HandleNeeded();
  EXPECT_EQ(Query(*clicked_open), kUiHideFocus | kUiHideAccel);
}

}  // namespace
