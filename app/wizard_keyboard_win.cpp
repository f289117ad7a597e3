/*
 * Makes the wizard usable from the keyboard: one function prepares tab stops, tab order, the
 * default button and Escape, the other places the focus as pages change. The second gathers the
 * present state into WizardFocusFacts, lets ChooseWizardFocus decide and carries the decision out.
 * It relies on the tab stops set by the first, so the setup has to come before it.
 */
#include "app/wizard_keyboard_win.h"

#include <windows.h>

#include "app/uninstaller_window_win.h"
#include "app/wizard_focus.h"
#include "lyra/controls/button_win.h"
#include "lyra/controls/checkbox_win.h"
#include "lyra/controls/lists_win.h"
#include "lyra/controls/progress_win.h"
#include "lyra/forms/layouts_win.h"

namespace app {

namespace {

// Derived classes match too. A control of another kind stays out of the Tab order until it is
// added here.
bool TakesFocus(const platform::WinControl& control) {
  return dynamic_cast<const lyra::FXCustomButton*>(&control) || dynamic_cast<const lyra::FXCheckBox*>(&control) ||
         dynamic_cast<const lyra::FXDrawList*>(&control) || dynamic_cast<const lyra::FXProgress*>(&control);
}

// Texts, icons, pictures and layouts only show; a list's bars move with the list's own keys.
void KeepTabStopsOnWhatIsActedOn(platform::WinControl& container) {
  // Sets the tab stop of each descendant but not of the container itself; controls added after
  // this walk are not covered.
  for (platform::Control* c : container.ControlList()) {
    if (auto* w = dynamic_cast<platform::WinControl*>(c)) {
      w->SetTabStop(TakesFocus(*w));
      KeepTabStopsOnWhatIsActedOn(*w);
    }
  }
}

// The walk starts at the control itself, so a container counts as inside itself.
bool Inside(const platform::Control& control, const platform::WinControl& container) {
  for (const platform::Control* c = &control; c != nullptr; c = c->Parent()) {
    if (c == &container)
      return true;
  }
  return false;
}

bool CanKeepFocus(const platform::WinControl& control) {
  return control.TabStop() && control.CanFocus();
}

// The first control of the page, in control order and nearest the top of the tree, that takes the focus.
platform::WinControl* FirstFocusable(platform::WinControl& container) {
  // Direct children are tried before going deeper: with a layout holding a check box, followed by
  // a button, the button wins.
  for (platform::Control* c : container.ControlList()) {
    auto* w = dynamic_cast<platform::WinControl*>(c);
    // Skipping a hidden container also leaves out everything within it.
    if (!w || !w->Visible())
      continue;
    if (CanKeepFocus(*w))
      return w;
  }
  for (platform::Control* c : container.ControlList()) {
    auto* w = dynamic_cast<platform::WinControl*>(c);
    if (!w || !w->Visible())
      continue;
    if (platform::WinControl* inner = FirstFocusable(*w))
      return inner;
  }
  return nullptr;
}

}  // namespace

void SetUpWizardKeyboard(TUninstaller& wizard) {
  KeepTabStopsOnWhatIsActedOn(wizard);
  // Each page lies above the navigation button, and the process list above "Terminate All".
  if (platform::WinControl* buttons = wizard.NavigationNext().Parent())
    buttons->SetTabOrder(-1);
  wizard.ProcessNames().SetTabOrder(wizard.NavigationTerminate().TabOrder());
  // Enter presses it from any control of the page, as a dialog's default button.
  wizard.NavigationNext().SetDefault(true);

  wizard.SetKeyPreview(true);
  // Copied by value, because the assignment below replaces the handler it came from.
  auto previous = wizard.OnKeyDown;
  wizard.OnKeyDown = [&wizard, previous](platform::Control& sender, WORD& key, platform::ShiftState shift) {
    if (previous)
      previous(sender, key, shift);
    // The earlier handler has run by now and takes key by reference, so if it cleared the key,
    // Escape does nothing here.
    if (key == VK_ESCAPE && !(shift & (platform::ShiftCtrl | platform::ShiftAlt | platform::ShiftShift))) {
      key = 0;
      if (HWND window = wizard.WindowHandle())
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
  };
}

void PlaceWizardFocus(TUninstaller& wizard, uint8_t page) {
  // When another window is active, the focus is left alone so that a page change does not pull it
  // away.
  HWND window = wizard.WindowHandle();
  if (window == nullptr || GetActiveWindow() != window)
    return;
  lyra::FXButton& next = wizard.NavigationNext();
  lyra::FXLayout* shown = wizard.Page(page);
  platform::WinControl* focused = platform::WinControl::FromHandle(GetFocus());
  platform::WinControl* first = shown != nullptr && shown->Visible() ? FirstFocusable(*shown) : nullptr;

  WizardFocusFacts facts;
  facts.page = page;
  if (focused == nullptr) {
    facts.focus = WizardFocusAt::Nowhere;
  } else if (focused == &wizard) {
    facts.focus = WizardFocusAt::Window;
  } else if (focused == &next) {
    facts.focus = WizardFocusAt::NavigationButton;
  } else if (shown != nullptr && Inside(*focused, *shown)) {
    facts.focus = WizardFocusAt::CurrentPage;
  } else {
    facts.focus = WizardFocusAt::Elsewhere;
  }
  // The window itself is left out, as ChooseWizardFocus treats it as a case of its own.
  facts.focused_can_keep = focused != nullptr && focused != &wizard && CanKeepFocus(*focused);
  facts.button_takes_focus = next.CanFocus();
  facts.page_takes_focus = first != nullptr;

  switch (ChooseWizardFocus(facts)) {
    case WizardFocusMove::Keep:
      return;
    case WizardFocusMove::ToNavigationButton:
      next.SetFocus();
      return;
    case WizardFocusMove::ToFirstOnPage:
      // Not null here: this move is chosen only when page_takes_focus is set, which means first
      // was found.
      first->SetFocus();
      return;
    case WizardFocusMove::ToWindow:
      SetFocus(window);
      return;
  }
}

}  // namespace app
