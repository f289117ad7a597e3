#pragma once
// The running system: administrator status, processes, the shell launcher and this process's parameters.

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "orb/parameters.h"
#include "orb/process.h"

namespace orb {

bool IsAdministrator();

// Clears `list` and fills it with one entry per running process, in snapshot order.
void GetRunningProcesses(std::vector<TProcess>& list);

struct IconDeleter {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// The icon associated with the process's file, or none when the file does not exist.
OwnedIcon GetIcon(const TProcess& process);

// Starts `file` through the shell, "runas" when elevated, else "open"; the launch result is not awaited.
void ShellRun(const std::wstring& file, bool show, const std::wstring& parameters, const std::wstring& folder,
              bool elevated);

// The system folder (for starting system commands by their full path), without a trailing "\".
std::wstring SystemFolder();

// This process's parameters; parameter 0 is the program's full path.
const ParameterList& ProcessParameters();
std::wstring GetParameter(int index);
std::wstring GetParameters();
int FindParameter(const std::wstring& name);
bool HasParameter(const std::wstring& name);

}  // namespace orb
