#include "orb/shell_win.h"

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

namespace orb {

bool IsAdministrator() {
  return IsUserAnAdmin() != FALSE;
}

void ShellRun(const std::wstring& file,
              bool show,
              const std::wstring& parameters,
              const std::wstring& folder,
              bool elevated) {
  ShellExecuteW(nullptr, elevated ? L"runas" : L"open", file.c_str(), parameters.c_str(),
                folder.empty() ? nullptr : folder.c_str(), show ? SW_SHOWNORMAL : SW_HIDE);
}

std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH] = {};
  const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
  return std::wstring(folder, n < MAX_PATH ? n : 0);
}

}  // namespace orb
