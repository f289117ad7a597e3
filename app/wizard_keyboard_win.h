#pragma once
// The wizard without a mouse: Tab and Shift+Tab reach only the controls a person acts on (the buttons, the
// check box, the process list), in the order they are seen; Escape asks to close, as the close button does;
// after a page has slid in, the focus lands on the navigation button, or on the window while it is hidden.

namespace app {

class TUninstaller;

// Once, when the wizard's build has ended.
void SetUpWizardKeyboard(TUninstaller& wizard);
// After each slide: a focus lost with the old page (or never placed) goes where the next key is expected.
void PlaceWizardFocus(TUninstaller& wizard);

}  // namespace app
