// One run at a time on an application: the lock is taken once the report is read and the relocation and
// the elevation are decided, so that the original that only hands over never holds what its copy needs.
#include "app/main_unit.h"
#include "app/run_lock.h"

namespace app {

std::wstring OtherRunMessage(const std::wstring& app_name) {
  return L"<!> Error: another uninstall of \"" + app_name + L"\" is running";
}

void MainUnit::TakeRunLock() {
  const AppOptions& options = state_.Options;
  const std::wstring name = ApplicationRunLockName(host_, options);
  const RunLockAnswer answer = host_.TakeRunLock(name);
  if (answer.state == RunLockAnswer::State::Taken)
    return;
  if (answer.state == RunLockAnswer::State::Unavailable)
    FatalError(L"<!> Error: the uninstaller cannot tell whether another uninstall is running: " + answer.reason, 1);
  Log(L"run lock \"" + name + L"\" is held by another run");
  // A second wizard shows the first one and ends; nothing of the application is touched.
  if (!windowless_ && host_.ShowRunWindow(name)) {
    Log(L"brought the other run's window to the front");
    ConsoleEcho(OtherRunMessage(options.AppName));
    EndProcess(1);
  }
  FatalError(OtherRunMessage(options.AppName), 1);
}

}  // namespace app
