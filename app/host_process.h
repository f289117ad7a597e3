#pragma once
// The machine as the uninstaller sees it: this process, what it starts and the processes running beside it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "orb/parameters.h"
#include "orb/process.h"

namespace app {

class HostProcess {
 public:
  virtual ~HostProcess() = default;

  virtual const orb::ParameterList& Parameters() = 0;
  virtual std::wstring ProgramPath() = 0;
  virtual bool IsAdministrator() = 0;
  virtual void ShellRun(const std::wstring& file,
                        bool show,
                        const std::wstring& parameters,
                        const std::wstring& folder,
                        bool elevated) = 0;
  // Starts `file` hidden in `folder` through the shell, as ShellRun does, with `variable` set to `value` in
  // the environment it starts with (when `variable` is not ""). Answers "" once it has started, or why not.
  virtual std::wstring StartHidden(const std::wstring& file,
                                   const std::wstring& parameters,
                                   const std::wstring& folder,
                                   const std::wstring& variable,
                                   const std::wstring& value) = 0;
  virtual void Sleep(int milliseconds) = 0;
  // The processes running now, in snapshot order, and forcing one of them to end (the call does not wait).
  virtual std::vector<orb::TProcess> RunningProcesses() = 0;
  // The full path of the image the process `pid` runs now; "" when it cannot be read.
  virtual std::wstring ProcessImage(uint32_t pid) = 0;
  // Ends `process` only when `still_ours`, asked with the image its id runs at that moment (as ProcessImage
  // reads it), agrees; the check and the end reach the same process. False when it was not ended.
  virtual bool KillProcess(const orb::TProcess& process,
                           const std::function<bool(const std::wstring& image)>& still_ours) = 0;
};

}  // namespace app
