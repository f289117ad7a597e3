#pragma once
// The wizard without a mouse: Tab and Shift+Tab reach only the controls a person acts on or is told about
// (the buttons, the check box, the process list, the progress bar), in the order they are seen; Enter presses
// the navigation button from any of them; Escape asks to close, as the close button does. After a page
// change the focus lands on a named control of the page (WizardFocus), with its ring when the keyboard has
// been used in the window.

#include <cstdint>

namespace app {

class TUninstaller;

// Once, when the wizard's build has ended.
void SetUpWizardKeyboard(TUninstaller& wizard);
// When `page` has become the current page and whenever its slide ends: a focus that is not on the page or
// on its button goes where the next key is expected.
void PlaceWizardFocus(TUninstaller& wizard, uint8_t page);

}  // namespace app
