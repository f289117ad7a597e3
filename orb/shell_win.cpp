#include "orb/shell_win.h"

#include <windows.h>

#include "platform/shell_library_win.h"

namespace orb {

bool IsAdministrator() {
  // What the shell's IsUserAnAdmin asks, without loading the shell at every start: whether the
  // Administrators group is enabled in the caller's token (a filtered token under UAC says no).
  SID_IDENTIFIER_AUTHORITY nt_authority = SECURITY_NT_AUTHORITY;
  PSID administrators = nullptr;
  if (!AllocateAndInitializeSid(&nt_authority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0,
                                0, &administrators)) {
    return false;
  }
  BOOL member = FALSE;
  if (!CheckTokenMembership(nullptr, administrators, &member))
    member = FALSE;
  FreeSid(administrators);
  return member != FALSE;
}

void ShellRun(const std::wstring& file,
              bool show,
              const std::wstring& parameters,
              const std::wstring& folder,
              bool elevated) {
  platform::ShellExecute(nullptr, elevated ? L"runas" : L"open", file.c_str(), parameters.c_str(),
                         folder.empty() ? nullptr : folder.c_str(), show ? SW_SHOWNORMAL : SW_HIDE);
}

std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH] = {};
  const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
  return std::wstring(folder, n < MAX_PATH ? n : 0);
}

}  // namespace orb
