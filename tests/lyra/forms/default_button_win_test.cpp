// Enter and Space on real windows, through the application's loop as a person's keys go: Enter presses the
// form's default button from a check box or a list and never toggles the box; a focused button presses
// itself; Space toggles the box.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "lyra/control_test_support_win.h"
#include "lyra/controls/button_win.h"
#include "lyra/controls/checkbox_win.h"
#include "lyra/controls/lists_win.h"
#include "platform/application_win.h"

namespace control_test {
namespace {

enum class DefaultButton { Shown, Hidden, Disabled, None };

struct EnterCase {
  const char* what;
  const char* focused;  // "box", "list", "other button"
  WORD key;
  DefaultButton default_button;
  int default_clicks;
  int other_clicks;
  bool box_checked;
};

class DefaultButtonWinTest : public ::testing::TestWithParam<EnterCase> {};

TEST_P(DefaultButtonWinTest, KeyGoesWhereWindowsSends) {
  const EnterCase& c = GetParam();
  platform::Application app;
  auto* form = app.CreateForm<platform::Form>();
  form->SetBounds(40, 40, 400, 300);
  auto* box = new lyra::FXCheckBox(form);
  box->SetBounds(10, 10, 180, 30);
  box->SetParent(form);
  auto* list = new lyra::FXLinearStringsList(form);
  list->SetBounds(10, 50, 180, 100);
  list->SetParent(form);
  auto* other = new lyra::FXButton(form);
  other->SetBounds(200, 10, 100, 35);
  other->SetParent(form);
  // The default button lies inside a container, as the wizard's does.
  auto* row = new TestContainer(form, form, TRect::FromSize(0, 200, 400, 60), lyra::RGBColor(255, 255, 255));
  auto* ok = new lyra::FXButton(form);
  ok->SetBounds(200, 10, 100, 35);
  ok->SetParent(row);
  ok->SetDefault(c.default_button != DefaultButton::None);
  ok->SetVisible(c.default_button != DefaultButton::Hidden);
  ok->SetEnabled(c.default_button != DefaultButton::Disabled);
  int default_clicks = 0;
  int other_clicks = 0;
  ok->OnClick = [&](platform::Control&) { ++default_clicks; };
  other->OnClick = [&](platform::Control&) { ++other_clicks; };
  form->Show();

  const std::string focused = c.focused;
  platform::WinControl* target = focused == "box"    ? static_cast<platform::WinControl*>(box)
                                 : focused == "list" ? static_cast<platform::WinControl*>(list)
                                                     : static_cast<platform::WinControl*>(other);
  // Posted to the control as the system sends a key to the focused window; the loop then translates it.
  PostMessageW(target->WindowHandle(), WM_KEYDOWN, c.key, 1);
  PostMessageW(target->WindowHandle(), WM_KEYUP, c.key, 0xC0000001);
  app.ProcessMessages();

  EXPECT_EQ(default_clicks, c.default_clicks);
  EXPECT_EQ(other_clicks, c.other_clicks);
  EXPECT_EQ(box->Checked(), c.box_checked);
}

INSTANTIATE_TEST_SUITE_P(
    Keys,
    DefaultButtonWinTest,
    testing::Values(
        EnterCase{"EnterOnTheBoxPressesTheDefault", "box", VK_RETURN, DefaultButton::Shown, 1, 0, false},
        EnterCase{"EnterOnTheListPressesTheDefault", "list", VK_RETURN, DefaultButton::Shown, 1, 0, false},
        EnterCase{"EnterOnAnotherButtonPressesThatOne", "other button", VK_RETURN, DefaultButton::Shown, 0, 1, false},
        EnterCase{"EnterOnTheBoxWithoutADefaultChangesNothing", "box", VK_RETURN, DefaultButton::None, 0, 0, false},
        EnterCase{"AHiddenDefaultIsNotPressed", "box", VK_RETURN, DefaultButton::Hidden, 0, 0, false},
        EnterCase{"ADisabledDefaultIsNotPressed", "box", VK_RETURN, DefaultButton::Disabled, 0, 0, false},
        EnterCase{"SpaceOnTheBoxTogglesIt", "box", VK_SPACE, DefaultButton::Shown, 0, 0, true},
        EnterCase{"SpaceOnAButtonPressesIt", "other button", VK_SPACE, DefaultButton::Shown, 0, 1, false},
        EnterCase{"SpaceOnTheListPressesNothing", "list", VK_SPACE, DefaultButton::Shown, 0, 0, false}),
    [](const testing::TestParamInfo<EnterCase>& info) { return info.param.what; });

}  // namespace
}  // namespace control_test
