#pragma once
// The shell and the system: administrator status, starting a file through the shell, the system folder.

#include <string>

namespace orb {

bool IsAdministrator();  // the user runs with administrator rights

// Starts `file` through the shell, "runas" when elevated, else "open"; the launch result is not awaited.
void ShellRun(const std::wstring& file,
              bool show,
              const std::wstring& parameters,
              const std::wstring& folder,
              bool elevated);

// The system folder (for starting system commands by their full path), without a trailing "\".
std::wstring SystemFolder();

}  // namespace orb
