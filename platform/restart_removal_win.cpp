#include "platform/restart_removal_win.h"

#include <windows.h>

#include "platform/extended_path.h"
#include "platform/file_paths.h"
#include "platform/files_win.h"
#include "platform/final_path_win.h"
#include "platform/strings.h"
#include "platform/system_error_text_win.h"

namespace platform {

namespace {

bool LiesIn(const std::wstring& final_path, const std::wstring& folder) {
  const std::wstring prefix = IncludeTrailingBackslash(folder);
  return final_path.size() > prefix.size() && EqualsIgnoreAsciiCase(final_path.substr(0, prefix.size()), prefix);
}

// The final path under which `removal` may be scheduled, or "" with `reason` set; `gone` when nothing is
// there any more.
std::wstring Checked(const RestartRemoval& removal, bool& gone, std::wstring& reason) {
  gone = false;
  const std::wstring& path = removal.item.path;
  if (path.find(L'\0') != std::wstring::npos || removal.root.find(L'\0') != std::wstring::npos) {
    reason = L"\"" + path + L"\" holds a NUL character";
    return L"";
  }
  const ResolvedPath root = ResolvePath(removal.root);
  if (root.final_path.empty() || !(root.identity == removal.root_identity)) {
    reason = L"\"" + removal.root + L"\" is no longer the folder that was deleted";
    return L"";
  }
  // Attributes only: that needs no sharing, so a file that another program holds opens too.
  HANDLE handle = CreateFileW(ExtendedLengthPath(FullPathName(path)).c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    gone = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    reason = L"\"" + path + L"\" cannot be opened: " + SystemErrorText(error);
    return L"";
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const bool told = GetFileInformationByHandle(handle, &info) != FALSE;
  const std::wstring final_path = FinalPathOfHandle(handle);
  CloseHandle(handle);
  const bool is_folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const uint64_t index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  const bool is_root = EqualsIgnoreAsciiCase(final_path, root.final_path);
  if (!told || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || is_folder != removal.item.folder ||
      info.dwVolumeSerialNumber != root.identity.volume ||
      (removal.item.identity.known && index != removal.item.identity.index) ||
      (is_root ? index != root.identity.index : !LiesIn(final_path, root.final_path))) {
    reason = L"\"" + path + L"\" is no longer what was left of \"" + removal.root + L"\"";
    return L"";
  }
  return final_path;
}

}  // namespace

std::wstring ScheduleRemovalAtRestart(const std::vector<RestartRemoval>& removals) {
  std::vector<std::wstring> scheduled;
  for (const RestartRemoval& removal : removals) {
    bool gone = false;
    std::wstring reason;
    const std::wstring final_path = Checked(removal, gone, reason);
    if (final_path.empty() && !gone)
      return reason;
    if (!final_path.empty())
      scheduled.push_back(final_path);
  }
  for (const std::wstring& final_path : scheduled) {
    if (!MoveFileExW(ExtendedLengthPath(final_path).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT))
      return L"\"" + final_path + L"\" cannot be left for a restart: " + SystemErrorText(GetLastError());
  }
  return L"";
}

}  // namespace platform
