#pragma once
// The process-wide state that start-up, the uninstall steps and the wizard window share.

#include <cstdint>
#include <optional>
#include <string>

#include "app/app_options.h"
#include "orb/process.h"

namespace app {

struct UninstallerState {
  AppOptions Options;
  std::wstring ReportFile;
  bool IsAdmin = false;
  bool AutoDelete = false;
  int AutoClose = 0;
  uint8_t StartPage = 1;
  uint8_t CurrentPage = 0;
  int StepCount = 0;
  bool UninstallError = false;
  bool UninstallSuccess = false;
  bool RestartRequired = false;  // what was in use is removed when the computer restarts
  bool Finishing = false;
  orb::TProcess RunningProcess;
  std::wstring HelpText;
  std::optional<int> ExitCode;  // set by the finish routine
};

// The help text: lines separated by one CR, with one CR at the end.
extern const wchar_t kHelpText[];

}  // namespace app
