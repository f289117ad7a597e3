#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <iterator>
#include <map>
#include <set>
#include <string>

#include "app/protected_folders_win.h"
#include "platform/files_win.h"
#include "platform/final_path_win.h"
#include "platform/shell_library_win.h"
#include "platform/strings.h"
#include "platform/wine_win.h"

namespace app {

namespace {

// Holds the address of a shell id and the words for it. The table serves twice: KnownFolderName
// takes the words from it, and StandardProtectedFolders takes the ids too when the system cannot
// list its folders.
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

// A variable that is not set does no harm in the table: Variable answers "" and the entry is
// skipped.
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

// Shared components live inside these by definition: no folder inside them is one application's own.
const KNOWNFOLDERID* const kSharedComponentFolders[] = {
    &FOLDERID_ProgramFilesCommon,
    &FOLDERID_ProgramFilesCommonX86,
    &FOLDERID_ProgramFilesCommonX64,
    &FOLDERID_UserProgramFilesCommon,
};
const wchar_t* const kSharedComponentVariables[] = {L"CommonProgramFiles", L"CommonProgramFiles(x86)",
                                                    L"CommonProgramW6432"};

bool HoldsSharedComponents(const KNOWNFOLDERID& id) {
  for (const KNOWNFOLDERID* shared : kSharedComponentFolders) {
    if (IsEqualGUID(*shared, id))
      return true;
  }
  return false;
}

bool HoldsSharedComponents(const wchar_t* variable) {
  for (const wchar_t* shared : kSharedComponentVariables) {
    if (wcscmp(shared, variable) == 0)
      return true;
  }
  return false;
}

// KF_FLAG_DONT_VERIFY asks for the path without a check that the folder exists, so a folder that
// is missing at the moment is still named. A failure gives "".
std::wstring KnownFolderPath(const KNOWNFOLDERID& id) {
  wchar_t* path = nullptr;
  std::wstring result;
  if (SUCCEEDED(platform::ShellKnownFolderPath(id, KF_FLAG_DONT_VERIFY, &path)) && path)
    result = path;
  // CoTaskMemFree accepts null, so one call serves both success and failure.
  CoTaskMemFree(path);
  return result;
}

// The first call counts the terminator, the second does not: for "C:\Windows" n is 11, the second
// call returns 10, and the resize cuts off the extra null.
std::wstring Variable(const wchar_t* name) {
  const DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
  if (n == 0)
    return L"";
  std::wstring value(n, L'\0');
  value.resize(GetEnvironmentVariableW(name, value.data(), n));
  return value;
}

// The Win32 function is a template argument, as the functions used here share one signature. They
// return the length on success but the needed size when the buffer is too small, so a result above
// MAX_PATH is taken as a failure, not as a length.
template <UINT(WINAPI* Get)(LPWSTR, UINT)>
std::wstring SystemFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const UINT n = Get(buffer, MAX_PATH + 1);
  return n > 0 && n <= MAX_PATH ? std::wstring(buffer, n) : std::wstring();
}

// GetTempPathW can return up to MAX_PATH + 1 characters without the terminator, hence the buffer
// is one larger than in SystemFolder. The path ends in a backslash, which the duplicate check
// ignores.
std::wstring TempFolder() {
  wchar_t buffer[MAX_PATH + 2] = {};
  const DWORD n = GetTempPathW(MAX_PATH + 2, buffer);
  return n > 0 && n <= MAX_PATH + 1 ? std::wstring(buffer, n) : std::wstring();
}

// A known folder's own name, for messages: "the known folder SavedGames".
std::wstring DefinitionName(IKnownFolder* folder) {
  KNOWNFOLDER_DEFINITION definition{};
  if (FAILED(folder->GetFolderDefinition(&definition)))
    return L"a known folder";
  const std::wstring name =
      definition.pszName ? L"the known folder " + std::wstring(definition.pszName) : L"a known folder";
  // The system allocated the texts of the definition, so they are freed only after the name has
  // been copied.
  FreeKnownFolderDefinitionFields(&definition);
  return name;
}

// The name under which the system registers a known folder ("SavedGames"), read from its description in
// the registry, where the folder object reads it too; "" where it is not there.
std::wstring RegisteredName(const KNOWNFOLDERID& id) {
  wchar_t guid[40] = {};
  if (StringFromGUID2(id, guid, static_cast<int>(std::size(guid))) == 0)
    return L"";
  const std::wstring key =
      L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FolderDescriptions\\" + std::wstring(guid);
  wchar_t buffer[MAX_PATH] = {};
  DWORD size = sizeof buffer - sizeof(wchar_t);
  if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"Name", RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
    return L"";
  return buffer[0] != 0 ? L"the known folder " + std::wstring(buffer) : L"";
}

// The words the table has for a known folder, or "".
std::wstring TableName(const KNOWNFOLDERID& id) {
  for (const KnownFolder& known : kKnownFolders) {
    if (IsEqualGUID(*known.id, id))
      return known.name;
  }
  return L"";
}

// Every known folder the system can name, by its path in this session; false when the system cannot list
// them.
bool ListEveryKnownFolder(std::vector<KnownPlace>& places) {
  // The multithreaded apartment: a single-threaded one makes a window, and under Wine the first window of a
  // session starts its desktop process, which a silent run would wait a tenth of a second for. A thread that
  // is in an apartment already keeps it.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  bool listed = false;
  IKnownFolderManager* manager = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_INPROC_SERVER, IID_IKnownFolderManager,
                                 reinterpret_cast<void**>(&manager)))) {
    KNOWNFOLDERID* ids = nullptr;
    UINT count = 0;
    if (SUCCEEDED(manager->GetFolderIds(&ids, &count))) {
      listed = true;
      for (UINT i = 0; i < count; ++i) {
        // The shell's own answer: where the folder object gives a path it is the same, and it gives one for
        // more folders; under Wine it costs a quarter of the object's. The object is made only for the
        // words of a folder that neither the table nor the registry names.
        const std::wstring path = KnownFolderPath(ids[i]);
        if (path.empty())
          continue;
        std::wstring name = TableName(ids[i]);
        if (name.empty())
          name = RegisteredName(ids[i]);
        IKnownFolder* folder = nullptr;
        if (name.empty() && SUCCEEDED(manager->GetFolder(ids[i], &folder))) {
          name = DefinitionName(folder);
          folder->Release();
        }
        places.push_back({path, name.empty() ? L"a known folder" : name, HoldsSharedComponents(ids[i])});
      }
      CoTaskMemFree(ids);
    }
    manager->Release();
  }
  if (SUCCEEDED(com))
    CoUninitialize();
  return listed;
}

// Answers "" for a missing value, another type or a text too long for the buffer, and the caller's
// `add` then skips it.
std::wstring RegistryText(HKEY root, const wchar_t* key, const wchar_t* value) {
  wchar_t buffer[MAX_PATH * 2] = {};
  DWORD size = sizeof buffer - sizeof(wchar_t);
  // RRF_RT_REG_SZ takes expandable texts too, and expands them.
  if (RegGetValueW(root, key, value, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
    return L"";
  return buffer;
}

constexpr wchar_t kProfileList[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";

// Every profile the machine knows, and the folders that hold them. Every folder directly inside the
// profiles root is a profile too, whether the list names it or not.
template <class Add>
void AddProfiles(Add add, std::vector<ProtectedFolder>& folders) {
  for (const std::wstring& root :
       {RegistryText(HKEY_LOCAL_MACHINE, kProfileList, L"ProfilesDirectory"), KnownFolderPath(FOLDERID_UserProfiles)}) {
    const size_t at = add(root, L"the folder of the user profiles", false);
    if (at < folders.size())
      folders[at].children_name = L"a user profile";
  }
  for (const wchar_t* value : {L"Default", L"Public"})
    add(RegistryText(HKEY_LOCAL_MACHINE, kProfileList, value), L"a folder of the user profiles", false);
  HKEY list = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kProfileList, 0, KEY_READ, &list) != ERROR_SUCCESS)
    return;
  wchar_t sid[256];
  for (DWORD i = 0;; ++i) {
    DWORD length = static_cast<DWORD>(std::size(sid));
    if (RegEnumKeyExW(list, i, sid, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    add(RegistryText(list, sid, L"ProfileImagePath"), L"a user profile", false);
  }
  RegCloseKey(list);
}

template <class Add>
void AddDriveRoots(Add add) {
  // A root such as "C:\" takes four characters with its null, so 26 drives and the closing null
  // need 105 of these 109.
  wchar_t drives[27 * 4 + 1] = {};
  const DWORD n = GetLogicalDriveStringsW(static_cast<DWORD>(std::size(drives)), drives);
  if (n == 0 || n >= std::size(drives))
    return;
  // The roots lie one after another and an empty text ends them: from "C:\" the step is 3 + 1
  // characters to "D:\". The first two characters give the name, "the root of drive C:".
  for (const wchar_t* root = drives; *root; root += wcslen(root) + 1)
    add(root, L"the root of drive " + std::wstring(root, 2), false);
}

// Under Wine, the drives that show the Unix root (Z: by default). Wine does not list a drive that was
// linked into the prefix after it started, so every letter is asked.
template <class Add>
void AddUnixRootDrives(Add add, std::vector<ProtectedFolder>& folders) {
  if (!platform::RunsUnderWine())
    return;
  for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
    const std::wstring root = std::wstring(1, letter) + L":\\";
    if (platform::WineUnixFileName(root) != "/")
      continue;
    const size_t at = add(root, L"the root of drive " + root.substr(0, 2), false);
    if (at < folders.size())
      folders[at].unix_root = true;
  }
}

constexpr wchar_t kUninstallList[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

std::wstring InstallLocation(HKEY list, const wchar_t* entry) {
  DWORD size = 0;
  if (RegGetValueW(list, entry, L"InstallLocation", RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
    return L"";
  std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (RegGetValueW(list, entry, L"InstallLocation", RRF_RT_REG_SZ, nullptr, value.data(), &size) != ERROR_SUCCESS)
    return L"";
  value.resize(wcsnlen(value.c_str(), value.size()));
  return value;
}

}  // namespace

// An empty result means that only the spelling of the path can be compared. The chain starts with
// the folder itself, followed by those above it, which is what the identity check in
// RefuseFolderRemoval relies on.
ResolvedFolder ResolveFolder(const std::wstring& path, platform::FolderChains& chains) {
  ResolvedFolder folder;
  const platform::ResolvedPath resolved = platform::ResolvePath(path);
  if (resolved.final_path.empty())
    return folder;
  folder.final_path = resolved.final_path;
  folder.chain = chains.Of(resolved.final_path);
  return folder;
}

ResolvedFolder ResolveFolder(const std::wstring& path) {
  platform::FolderChains chains;
  return ResolveFolder(path, chains);
}

std::vector<KnownPlace> KnownFolderPlaces() {
  std::vector<KnownPlace> places;
  // Each known folder costs a few milliseconds: the table is asked only where the list is not to be had.
  if (!ListEveryKnownFolder(places)) {
    places.clear();
    for (const KnownFolder& folder : kKnownFolders)
      places.push_back({KnownFolderPath(*folder.id), folder.name, HoldsSharedComponents(*folder.id)});
  }
  return places;
}

std::vector<ProtectedFolder> ProtectedFolderCandidates(const std::vector<KnownPlace>* known) {
  std::vector<ProtectedFolder> folders;
  std::map<std::wstring, size_t> seen;
  // Answers where the place stands in the list; a place named twice keeps its first words and guards what
  // either asks for.
  auto add = [&](const std::wstring& path, const std::wstring& name, bool inside_too) -> size_t {
    if (path.empty())
      return folders.size();
    std::wstring key = platform::LowerAscii(path);
    while (key.size() > 3 && key.back() == L'\\')
      key.pop_back();
    const auto [found, added] = seen.emplace(key, folders.size());
    if (!added) {
      folders[found->second].inside_too = folders[found->second].inside_too || inside_too;
      return found->second;
    }
    folders.push_back({path, name, inside_too});
    return found->second;
  };
  // The Windows folder first: everything inside it is refused, and its name says so best.
  add(SystemFolder<GetWindowsDirectoryW>(), L"the Windows folder", true);
  add(SystemFolder<GetSystemWindowsDirectoryW>(), L"the Windows folder", true);
  add(Variable(L"SystemRoot"), L"the Windows folder", true);
  add(Variable(L"windir"), L"the Windows folder", true);
  add(SystemFolder<GetSystemDirectoryW>(), L"a system folder", false);
  add(SystemFolder<GetSystemWow64DirectoryW>(), L"a system folder", false);
  if (known != nullptr) {
    for (const KnownPlace& place : *known)
      add(place.path, place.name, place.inside_too);
  }
  for (const NamedVariable& variable : kVariables)
    add(Variable(variable.variable), variable.name, HoldsSharedComponents(variable.variable));
  const std::wstring local = Variable(L"LOCALAPPDATA");
  if (!local.empty()) {
    add(local + L"\\Programs", L"the per-user programs folder", false);
    add(local + L"\\Programs\\Common", L"the per-user common programs folder", true);
  }
  add(TempFolder(), L"the temporary folder", false);
  add(RegistryText(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment", L"TEMP"),
      L"the system's temporary folder", false);
  AddProfiles(add, folders);
  AddDriveRoots(add);
  AddUnixRootDrives(add, folders);
  return folders;
}

std::vector<ProtectedFolder> StandardProtectedFolders() {
  const std::vector<KnownPlace> known = KnownFolderPlaces();
  std::vector<ProtectedFolder> folders = ProtectedFolderCandidates(&known);
  platform::FolderChains chains;
  for (ProtectedFolder& folder : folders)
    folder.resolved = ResolveFolder(folder.path, chains);
  return folders;
}

std::vector<UninstallRecord> UninstallListRecords() {
  std::vector<UninstallRecord> records;
  std::set<std::wstring> seen;
  // The locations share their ancestors (the program folders): each is read once.
  platform::FolderChains chains;
  BOOL wow64 = FALSE;
  IsWow64Process(GetCurrentProcess(), &wow64);
  struct Source {
    HKEY hive;
    orb::HiveValue value;
    REGSAM view;
  };
  // This program's own view first; the current user's keys are one in both views.
  const Source sources[] = {{HKEY_CURRENT_USER, orb::kHiveCurrentUser, 0},
                            {HKEY_CURRENT_USER, orb::kHiveCurrentUser, KEY_WOW64_64KEY},
                            {HKEY_LOCAL_MACHINE, orb::kHiveLocalMachine, 0},
                            {HKEY_LOCAL_MACHINE, orb::kHiveLocalMachine, KEY_WOW64_64KEY}};
  for (const Source& source : sources) {
    HKEY list = nullptr;
    if (RegOpenKeyExW(source.hive, kUninstallList, 0, KEY_READ | source.view, &list) != ERROR_SUCCESS)
      continue;
    const bool other_view = wow64 && source.view != 0 && source.value == orb::kHiveLocalMachine;
    wchar_t entry[256];
    for (DWORD i = 0;; ++i) {
      DWORD length = static_cast<DWORD>(std::size(entry));
      const LSTATUS status = RegEnumKeyExW(list, i, entry, &length, nullptr, nullptr, nullptr, nullptr);
      if (status == ERROR_MORE_DATA)
        continue;
      if (status != ERROR_SUCCESS)
        break;
      UninstallRecord record{source.value, std::wstring(kUninstallList) + L"\\" + entry, other_view,
                             InstallLocation(list, entry)};
      if (record.install_location.empty())
        continue;
      const std::wstring key = std::to_wstring(record.hive) + (other_view ? L"|64|" : L"|") +
                               platform::LowerAscii(entry) + L"|" + record.install_location;
      if (!seen.insert(key).second)
        continue;
      const std::wstring folder = InstallLocationFolder(record.install_location);
      if (!folder.empty())
        record.resolved = ResolveFolder(folder, chains);
      records.push_back(std::move(record));
    }
    RegCloseKey(list);
  }
  return records;
}

std::vector<std::pair<std::wstring, ResolvedFolder>> ApplicationDataFolders() {
  std::vector<std::pair<std::wstring, ResolvedFolder>> folders;
  platform::FolderChains chains;
  for (const KNOWNFOLDERID* id :
       {&FOLDERID_RoamingAppData, &FOLDERID_LocalAppData, &FOLDERID_LocalAppDataLow, &FOLDERID_ProgramData}) {
    const std::wstring path = KnownFolderPath(*id);
    if (!path.empty())
      folders.emplace_back(path, ResolveFolder(path, chains));
  }
  return folders;
}

// The path is resolved anew at each call, while the list may be reused for several paths.
std::wstring RefuseFolderRemovalHere(const std::wstring& path, const std::vector<ProtectedFolder>& folders) {
  return RefuseFolderRemoval(path, folders, ResolveFolder(path));
}

// Builds the whole list for a single question, which is slow; for several paths, build it once and
// use the overload above.
std::wstring RefuseFolderRemovalHere(const std::wstring& path) {
  return RefuseFolderRemovalHere(path, StandardProtectedFolders());
}

}  // namespace app
