#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "app/protected_folders.h"
#include "platform/extended_path.h"
#include "platform/files.h"
#include "platform/strings.h"

namespace app {

namespace {

struct KnownFolder {
  const KNOWNFOLDERID* id;
  const wchar_t* name;
};

// FOLDERID_ProgramFilesX64 has no value in a 32-bit process; the ProgramW6432 variable below names it.
const KnownFolder kKnownFolders[] = {
    {&FOLDERID_Windows, L"the Windows folder"},
    {&FOLDERID_System, L"a system folder"},
    {&FOLDERID_SystemX86, L"a system folder"},
    {&FOLDERID_Fonts, L"a system folder"},
    {&FOLDERID_ProgramFiles, L"a Program Files folder"},
    {&FOLDERID_ProgramFilesX86, L"a Program Files folder"},
    {&FOLDERID_ProgramFilesX64, L"a Program Files folder"},
    {&FOLDERID_ProgramFilesCommon, L"a common program files folder"},
    {&FOLDERID_ProgramFilesCommonX86, L"a common program files folder"},
    {&FOLDERID_ProgramFilesCommonX64, L"a common program files folder"},
    {&FOLDERID_UserProfiles, L"the folder of the user profiles"},
    {&FOLDERID_Profile, L"the user profile"},
    {&FOLDERID_Desktop, L"the desktop"},
    {&FOLDERID_Documents, L"the documents folder"},
    {&FOLDERID_Downloads, L"the downloads folder"},
    {&FOLDERID_Music, L"the music folder"},
    {&FOLDERID_Pictures, L"the pictures folder"},
    {&FOLDERID_Videos, L"the videos folder"},
    {&FOLDERID_Favorites, L"the favourites folder"},
    {&FOLDERID_RoamingAppData, L"the roaming application data folder"},
    {&FOLDERID_LocalAppData, L"the local application data folder"},
    {&FOLDERID_LocalAppDataLow, L"the local application data folder"},
    {&FOLDERID_StartMenu, L"the Start menu"},
    {&FOLDERID_Programs, L"the Start-menu programs folder"},
    {&FOLDERID_Startup, L"the startup folder"},
    {&FOLDERID_SendTo, L"the send-to folder"},
    {&FOLDERID_Templates, L"the templates folder"},
    {&FOLDERID_CommonStartMenu, L"the common Start menu"},
    {&FOLDERID_CommonPrograms, L"the common Start-menu programs folder"},
    {&FOLDERID_CommonStartup, L"the common startup folder"},
    {&FOLDERID_CommonTemplates, L"the common templates folder"},
    {&FOLDERID_ProgramData, L"the common application data folder"},
    {&FOLDERID_Public, L"the public folder"},
    {&FOLDERID_PublicDesktop, L"the public desktop"},
    {&FOLDERID_PublicDocuments, L"the public documents folder"},
    {&FOLDERID_PublicDownloads, L"the public downloads folder"},
    {&FOLDERID_PublicMusic, L"the public music folder"},
    {&FOLDERID_PublicPictures, L"the public pictures folder"},
    {&FOLDERID_PublicVideos, L"the public videos folder"},
};

struct NamedVariable {
  const wchar_t* variable;
  const wchar_t* name;
};

// The environment names some of the same folders; where it differs from the shell, both are kept.
const NamedVariable kVariables[] = {
    {L"SystemRoot", L"the Windows folder"},
    {L"windir", L"the Windows folder"},
    {L"ProgramFiles", L"a Program Files folder"},
    {L"ProgramFiles(x86)", L"a Program Files folder"},
    {L"ProgramW6432", L"a Program Files folder"},
    {L"CommonProgramFiles", L"a common program files folder"},
    {L"CommonProgramFiles(x86)", L"a common program files folder"},
    {L"CommonProgramW6432", L"a common program files folder"},
    {L"USERPROFILE", L"the user profile"},
    {L"APPDATA", L"the roaming application data folder"},
    {L"LOCALAPPDATA", L"the local application data folder"},
    {L"ALLUSERSPROFILE", L"the common application data folder"},
    {L"ProgramData", L"the common application data folder"},
    {L"PUBLIC", L"the public folder"},
    {L"TEMP", L"the temporary folder"},
    {L"TMP", L"the temporary folder"},
};

std::wstring KnownFolderPath(const KNOWNFOLDERID& id) {
  wchar_t* path = nullptr;
  std::wstring result;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path)
    result = path;
  CoTaskMemFree(path);
  return result;
}

std::wstring Variable(const wchar_t* name) {
  const DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
  if (n == 0)
    return L"";
  std::wstring value(n, L'\0');
  value.resize(GetEnvironmentVariableW(name, value.data(), n));
  return value;
}

template <UINT(WINAPI* Get)(LPWSTR, UINT)>
std::wstring SystemFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const UINT n = Get(buffer, MAX_PATH + 1);
  return n > 0 && n <= MAX_PATH ? std::wstring(buffer, n) : std::wstring();
}

std::wstring TempFolder() {
  wchar_t buffer[MAX_PATH + 2] = {};
  const DWORD n = GetTempPathW(MAX_PATH + 2, buffer);
  return n > 0 && n <= MAX_PATH + 1 ? std::wstring(buffer, n) : std::wstring();
}

// The folder that `path` leads to once every link and junction on the way is followed, or "".
std::wstring FinalPath(const std::wstring& path) {
  HANDLE handle = CreateFileW(platform::ExtendedLengthPath(platform::FullPathName(path)).c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return L"";
  std::wstring result(MAX_PATH, L'\0');
  DWORD n = GetFinalPathNameByHandleW(handle, result.data(), static_cast<DWORD>(result.size()), VOLUME_NAME_DOS);
  if (n >= result.size()) {
    result.resize(n + 1);
    n = GetFinalPathNameByHandleW(handle, result.data(), static_cast<DWORD>(result.size()), VOLUME_NAME_DOS);
  }
  CloseHandle(handle);
  result.resize(n < result.size() ? n : 0);
  return platform::WithoutExtendedPrefix(result);
}

// The long form of each 8.3 segment ("PROGRA~1" -> "Program Files"), or "".
std::wstring LongPath(const std::wstring& path) {
  const std::wstring full = platform::ExtendedLengthPath(platform::FullPathName(path));
  const DWORD n = GetLongPathNameW(full.c_str(), nullptr, 0);
  if (n == 0)
    return L"";
  std::wstring result(n, L'\0');
  result.resize(GetLongPathNameW(full.c_str(), result.data(), n));
  return platform::WithoutExtendedPrefix(result);
}

}  // namespace

std::vector<ProtectedFolder> StandardProtectedFolders() {
  std::vector<ProtectedFolder> folders;
  auto add = [&folders](const std::wstring& path, const wchar_t* name) {
    if (path.empty())
      return;
    folders.push_back({path, name});
    // A standard folder may itself be a link (Wine links the desktop and documents to the Unix home).
    const std::wstring final_path = FinalPath(path);
    if (!final_path.empty())
      folders.push_back({final_path, name});
  };
  add(SystemFolder<GetWindowsDirectoryW>(), L"the Windows folder");
  add(SystemFolder<GetSystemWindowsDirectoryW>(), L"the Windows folder");
  add(SystemFolder<GetSystemDirectoryW>(), L"a system folder");
  add(SystemFolder<GetSystemWow64DirectoryW>(), L"a system folder");
  for (const KnownFolder& folder : kKnownFolders)
    add(KnownFolderPath(*folder.id), folder.name);
  for (const NamedVariable& variable : kVariables)
    add(Variable(variable.variable), variable.name);
  add(TempFolder(), L"the temporary folder");
  return folders;
}

std::wstring RefuseFolderRemovalHere(const std::wstring& path) {
  const std::vector<ProtectedFolder> folders = StandardProtectedFolders();
  std::wstring refusal = RefuseFolderRemoval(path, folders);
  if (!refusal.empty())
    return refusal;
  // The same folder can be reached under other names: through a link or junction, or in its 8.3 form.
  for (const std::wstring& other : {LongPath(path), FinalPath(path)}) {
    if (other.empty())
      continue;
    refusal = RefuseFolderRemoval(other, folders);
    if (refusal.empty())
      continue;
    const std::wstring lead = L"refusing to delete " + other + L": ";
    const std::wstring reason = platform::StartsWith(refusal, lead) ? refusal.substr(lead.size()) : refusal;
    return L"refusing to delete " + path + L" (the same folder as " + other + L"): " + reason;
  }
  return L"";
}

}  // namespace app
