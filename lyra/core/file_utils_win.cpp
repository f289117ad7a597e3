#include "lyra/core/file_utils_win.h"

#include <windows.h>

#include "lyra/core/framework_registry_win.h"
#include "platform/system_library_win.h"

namespace lyra {

std::wstring ExpandPath(const std::wstring& Text) {
  return orb::ExpandPath(Text);
}

std::wstring ExpandEnvironmentNames(const std::wstring& Text) {
  return orb::ExpandEnvironmentNames(Text);
}

std::wstring ExpandShellFolders(const std::wstring& Text) {
  return orb::ExpandShellFolders(Text);
}

std::wstring GetUserFolder(TUserFolder Kind) {
  return orb::GetUserFolderWith(
      Kind, [](const std::wstring& key, const std::wstring& value) { return FXQuickReg::GetStringValue(key, value); });
}

std::int64_t GetFileSize(const std::wstring& Path) {
  // The size comes from the directory entry, so the file itself is never opened, and wildcards in
  // the path are accepted.
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(Path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE)
    return -1;
  FindClose(search);
  // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined;
  // high 1 and low 5 give 4294967301.
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow);
}

float GetWindowsVersion() {
  // GetVersionEx answers per the manifest; the kernel's own answer is the platform's version.
  const std::optional<OSVERSIONINFOW> info = platform::KernelVersion();
  if (!info)
    return 0.0f;
  return static_cast<float>(info->dwMajorVersion) + static_cast<float>(info->dwMinorVersion) / 10.0f;
}

}  // namespace lyra
