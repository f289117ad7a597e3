#include "app/wizard_keyboard_win.h"

#include <windows.h>

#include "app/uninstaller_window_win.h"
#include "lyra/controls/button_win.h"
#include "lyra/controls/checkbox_win.h"
#include "lyra/controls/lists_win.h"

namespace app {

namespace {

bool ActedOn(const platform::WinControl& control) {
  return dynamic_cast<const lyra::FXCustomButton*>(&control) || dynamic_cast<const lyra::FXCheckBox*>(&control) ||
         dynamic_cast<const lyra::FXDrawList*>(&control);
}

// Texts, icons, pictures and layouts only show; a list's bars move with the list's own keys.
void KeepTabStopsOnWhatIsActedOn(platform::WinControl& container) {
  for (platform::Control* c : container.ControlList()) {
    if (auto* w = dynamic_cast<platform::WinControl*>(c)) {
      w->SetTabStop(ActedOn(*w));
      KeepTabStopsOnWhatIsActedOn(*w);
    }
  }
}

}  // namespace

void SetUpWizardKeyboard(TUninstaller& wizard) {
  KeepTabStopsOnWhatIsActedOn(wizard);
  // Each page lies above the navigation button, and the process list above "Terminate All".
  if (platform::WinControl* buttons = wizard.NavigationNext().Parent())
    buttons->SetTabOrder(-1);
  wizard.ProcessNames().SetTabOrder(wizard.NavigationTerminate().TabOrder());

  wizard.SetKeyPreview(true);
  auto previous = wizard.OnKeyDown;
  wizard.OnKeyDown = [&wizard, previous](platform::Control& sender, WORD& key, platform::ShiftState shift) {
    if (previous)
      previous(sender, key, shift);
    if (key == VK_ESCAPE && !(shift & (platform::ShiftCtrl | platform::ShiftAlt | platform::ShiftShift))) {
      key = 0;
      if (HWND window = wizard.WindowHandle())
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
  };
}

void PlaceWizardFocus(TUninstaller& wizard) {
  HWND window = wizard.WindowHandle();
  if (window == nullptr || GetActiveWindow() != window)
    return;
  // A hidden control hands the focus to its parent, a container that takes no keys: that counts as lost.
  platform::WinControl* focused = platform::WinControl::FromHandle(GetFocus());
  if (focused != nullptr && focused != &wizard && focused->TabStop() && focused->CanFocus())
    return;
  lyra::FXButton& next = wizard.NavigationNext();
  if (next.CanFocus()) {
    next.SetFocus();
  } else if (focused != &wizard) {
    SetFocus(window);
  }
}

}  // namespace app
