#include "app/wizard_focus.h"

#include "app/wizard_pages.h"

namespace app {

WizardFocusMove ChooseWizardFocus(const WizardFocusFacts& facts) {
  const bool button_on_page = NextButtonVisible(facts.page);
  if (facts.focused_can_keep &&
      (facts.focus == WizardFocusAt::CurrentPage || (facts.focus == WizardFocusAt::NavigationButton && button_on_page)))
    return WizardFocusMove::Keep;
  if (button_on_page && facts.button_takes_focus)
    return WizardFocusMove::ToNavigationButton;
  if (facts.page_takes_focus)
    return WizardFocusMove::ToFirstOnPage;
  // While a page slides in, its button takes no input yet: a named control of the old page keeps the focus
  // until then, and otherwise the window holds it (named by its caption).
  if (facts.focused_can_keep && facts.focus != WizardFocusAt::Window)
    return WizardFocusMove::Keep;
  return facts.focus == WizardFocusAt::Window ? WizardFocusMove::Keep : WizardFocusMove::ToWindow;
}

}  // namespace app
