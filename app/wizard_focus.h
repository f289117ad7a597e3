#pragma once
// Where the keyboard focus goes when a page of the wizard changes: onto a control of the page a person acts
// on, never onto a pane that has no name. The page's navigation button ("Uninstall", "Next", "Close") when it
// is there and takes input, else the first control of the page that takes the focus (the progress bar while
// the uninstall runs). A focus already on the page or on its button stays where the person put it.

#include <cstdint>

namespace app {

// Where the focus is now.
enum class WizardFocusAt { Nowhere, Window, NavigationButton, CurrentPage, Elsewhere };

enum class WizardFocusMove { Keep, ToNavigationButton, ToFirstOnPage, ToWindow };

struct WizardFocusFacts {
  uint8_t page = 0;  // the page being shown
  WizardFocusAt focus = WizardFocusAt::Nowhere;
  bool focused_can_keep = false;    // the focused control is a tab stop that still takes input
  bool button_takes_focus = false;  // the navigation button is shown and enabled
  bool page_takes_focus = false;    // a control of the page is shown, enabled and a tab stop
};

WizardFocusMove ChooseWizardFocus(const WizardFocusFacts& facts);

}  // namespace app
