#include "app/wizard_focus.h"

#include <gtest/gtest.h>

#include "app/wizard_pages.h"

namespace app {
namespace {

using At = WizardFocusAt;
using Move = WizardFocusMove;

struct FocusCase {
  const char* what;
  WizardFocusFacts facts;
  Move move;
};

TEST(WizardFocusTest, APageChangePutsTheFocusOnANamedControlOfThePage) {
  const FocusCase cases[] = {
      {"welcome opened: onto \"Uninstall\"", {kWelcomePage, At::Window, false, true, true}, Move::ToNavigationButton},
      {"a focus on the check box stays", {kWelcomePage, At::CurrentPage, true, true, true}, Move::Keep},
      {"a focus on the button stays", {kSuccessPage, At::NavigationButton, true, true, false}, Move::Keep},
      // "Uninstall" pressed: its button goes, the progress bar takes the focus, not the button's pane.
      {"uninstall: off the button", {kUninstallPage, At::NavigationButton, true, false, true}, Move::ToFirstOnPage},
      {"uninstall: off a disabled button", {kUninstallPage, At::Nowhere, false, false, true}, Move::ToFirstOnPage},
      {"uninstall: from a pane", {kUninstallPage, At::Elsewhere, false, false, true}, Move::ToFirstOnPage},
      {"uninstall: the bar keeps it", {kUninstallPage, At::CurrentPage, true, false, true}, Move::Keep},
      // The success page slides in: its "Close" takes no input yet, the old page's bar keeps the focus.
      {"success sliding: bar keeps it", {kSuccessPage, At::Elsewhere, true, false, false}, Move::Keep},
      {"success slid in: onto \"Close\"", {kSuccessPage, At::Elsewhere, true, true, false}, Move::ToNavigationButton},
      {"error slid in: from nowhere", {kErrorPage, At::Nowhere, false, true, false}, Move::ToNavigationButton},
      {"processes: onto \"Next\"", {kProcessesPage, At::Elsewhere, true, true, true}, Move::ToNavigationButton},
      {"processes: the list keeps it", {kProcessesPage, At::CurrentPage, true, true, true}, Move::Keep},
      // Nothing takes the focus: the window, named by its caption, holds it rather than a pane.
      {"nothing takes it: a pane", {kSuccessPage, At::Elsewhere, false, false, false}, Move::ToWindow},
      {"nothing takes it: nowhere", {kSuccessPage, At::Nowhere, false, false, false}, Move::ToWindow},
      {"nothing takes it: the window", {kSuccessPage, At::Window, false, false, false}, Move::Keep},
  };
  for (const FocusCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ChooseWizardFocus(c.facts), c.move);
  }
}

}  // namespace
}  // namespace app
