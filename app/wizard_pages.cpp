/*
 * Decides the wizard's page order, button and progress from the arguments alone, with no state
 * kept between calls.
 */
#include "app/wizard_pages.h"

namespace app {

uint8_t NextPage(uint8_t current, bool app_running) {
  switch (current) {
    case kWelcomePage:
      return kUninstallPage;  // the process check runs when the uninstall page is asked for
    case kProcessesPage:
      return app_running ? kNoPage : kUninstallPage;
    case kSuccessPage:
    case kErrorPage:
      return kNoPage;
    default:
      // Relies on the numbering of the pages: kNoPage leads to the welcome page (0 + 1), the
      // uninstall page to the success page (3 + 1).
      return static_cast<uint8_t>(current + 1);
  }
}

bool EndsRun(uint8_t current) {
  return current == kSuccessPage || current == kErrorPage;
}

bool NextButtonVisible(uint8_t page) {
  return page != kUninstallPage;
}

std::wstring NextButtonCaption(uint8_t page) {
  if (page == kSuccessPage || page == kErrorPage)
    return L"Close";
  if (page == kWelcomePage)
    return L"Uninstall";
  return L"Next";
}

int RoundedPercent(int value, int divisor) {
  if (divisor <= 0)
    return 0;
  const long long scaled = static_cast<long long>(value) * 100;
  long long quotient = scaled / divisor;
  // Doubling the rest avoids fractions: 2 of 3 gives 66 rest 2, and 4 > 3 rounds up to 67. 1 of 8
  // gives 12 rest 4, a tie that stays at the even 12.
  const long long twice_rest = (scaled % divisor) * 2;
  if (twice_rest > divisor || (twice_rest == divisor && quotient % 2 != 0))
    ++quotient;
  return static_cast<int>(quotient);
}

UninstallTickResult UninstallTick(int step_count, bool uninstall_error) {
  UninstallTickResult result;
  result.progress = RoundedPercent(step_count, 3);
  result.step_count = step_count + 1;
  result.finished = result.step_count > 3 || uninstall_error;
  result.step = result.step_count;
  return result;
}

}  // namespace app
