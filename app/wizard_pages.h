#pragma once
// The wizard's page order, the navigation button per page and the progress of the uninstall ticks.

#include <cstdint>
#include <string>

namespace app {

enum WizardPage : uint8_t {
  kNoPage = 0,
  kWelcomePage = 1,
  kProcessesPage = 2,
  kUninstallPage = 3,
  kSuccessPage = 4,
  kErrorPage = 5,
};

// The wizard's five pages, in their order; kPageSlots holds a slot for each number and one for kNoPage.
inline constexpr WizardPage kWizardPages[] = {kWelcomePage, kProcessesPage, kUninstallPage, kSuccessPage, kErrorPage};
inline constexpr int kPageSlots = kErrorPage + 1;

// The page the navigation button leads to from `current`; kNoPage means stay. From the last pages the
// button ends the run instead (EndsRun).
uint8_t NextPage(uint8_t current, bool app_running);
bool EndsRun(uint8_t current);

bool NextButtonVisible(uint8_t page);
std::wstring NextButtonCaption(uint8_t page);

// One tick of the uninstall timer, given the steps started so far.
struct UninstallTickResult {
  int progress = 0;       // the bar's value before the step runs
  int step_count = 0;     // the new number of started steps
  bool finished = false;  // the timer stops and the last page shows
  int step = 0;           // the uninstall step to run (1 to 3; 4 runs nothing)
};
UninstallTickResult UninstallTick(int step_count, bool uninstall_error);

// value / divisor in percent, rounding halves to even.
int RoundedPercent(int value, int divisor);

}  // namespace app
