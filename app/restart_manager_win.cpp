#include "app/restart_manager_win.h"

#include <windows.h>
// After windows.h, which it needs; only its types are used, the entries are looked up.
#include <restartmanager.h>

#include "platform/system_library_win.h"

namespace app {

namespace {

using StartSession = DWORD(WINAPI*)(DWORD*, DWORD, WCHAR*);
using EndSession = DWORD(WINAPI*)(DWORD);
using RegisterResources = DWORD(WINAPI*)(DWORD, UINT, LPCWSTR*, UINT, RM_UNIQUE_PROCESS*, UINT, LPCWSTR*);
using GetList = DWORD(WINAPI*)(DWORD, UINT*, UINT*, RM_PROCESS_INFO*, LPDWORD);

// A list that grows between two calls is asked again, a few times at most.
constexpr int kListAttempts = 3;

struct RestartManager {
  StartSession start = nullptr;
  EndSession end = nullptr;
  RegisterResources add = nullptr;
  GetList list = nullptr;
  bool Complete() const { return start && end && add && list; }
};

const RestartManager& Entries() {
  static const RestartManager entries = [] {
    RestartManager found;
    const HMODULE module = platform::LoadSystemLibrary(L"rstrtmgr.dll");
    found.start = platform::SystemEntry<StartSession>(module, "RmStartSession");
    found.end = platform::SystemEntry<EndSession>(module, "RmEndSession");
    found.add = platform::SystemEntry<RegisterResources>(module, "RmRegisterResources");
    found.list = platform::SystemEntry<GetList>(module, "RmGetList");
    return found;
  }();
  return entries;
}

}  // namespace

std::vector<FileHolder> ProgramsHolding(const std::vector<std::wstring>& files) {
  std::vector<FileHolder> holders;
  const RestartManager& rm = Entries();
  if (files.empty() || !rm.Complete())
    return holders;
  DWORD session = 0;
  WCHAR key[CCH_RM_SESSION_KEY + 1] = {};
  if (rm.start(&session, 0, key) != ERROR_SUCCESS)
    return holders;
  std::vector<LPCWSTR> names;
  for (const std::wstring& file : files)
    names.push_back(file.c_str());
  if (rm.add(session, static_cast<UINT>(names.size()), names.data(), 0, nullptr, 0, nullptr) == ERROR_SUCCESS) {
    std::vector<RM_PROCESS_INFO> found;
    for (int attempt = 0; attempt < kListAttempts; ++attempt) {
      UINT needed = 0;
      UINT count = static_cast<UINT>(found.size());
      DWORD reasons = 0;
      const DWORD result = rm.list(session, &needed, &count, found.empty() ? nullptr : found.data(), &reasons);
      if (result == ERROR_MORE_DATA) {
        found.resize(needed);
        continue;
      }
      if (result == ERROR_SUCCESS) {
        for (UINT i = 0; i < count && i < found.size(); ++i)
          holders.push_back({found[i].strAppName, found[i].Process.dwProcessId});
      }
      break;
    }
  }
  rm.end(session);
  return holders;
}

}  // namespace app
