#include "orb/running_processes_win.h"

#include <psapi.h>
#include <tlhelp32.h>

#include "orb/shell_win.h"
#include "platform/files_win.h"
#include "platform/shell_library_win.h"

namespace orb {

namespace {

constexpr size_t kPathLimit = 260;

std::wstring Cut(const wchar_t* text, size_t limit) {
  std::wstring value(text);
  if (value.size() > limit)
    value.resize(limit);
  return value;
}

void RunTaskkill(const std::wstring& parameters) {
  ShellRun(SystemFolder() + L"\\taskkill.exe", false, parameters, L"", false);
}

}  // namespace

void GetRunningProcesses(std::vector<TProcess>& list) {
  list.clear();
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE)
    return;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    TProcess process;
    process.Module = Cut(entry.szExeFile, kPathLimit);
    process.PID = entry.th32ProcessID;
    process.ParentPID = entry.th32ParentProcessID;
    process.Modules = entry.th32ModuleID;
    process.Threads = entry.cntThreads;
    process.Priority = entry.pcPriClassBase;
    process.Flags = entry.dwFlags;
    // Opening fails for processes this one may not query. They are still listed, just without a
    // path filled in here.
    HANDLE handle = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, entry.th32ProcessID);
    if (handle != nullptr) {
      wchar_t path[kPathLimit + 1] = {};
      if (GetModuleFileNameExW(handle, nullptr, path, static_cast<DWORD>(kPathLimit + 1)) > 0) {
        process.FileName = Cut(path, kPathLimit);
      }
      CloseHandle(handle);
    }
    list.push_back(std::move(process));
  }
  CloseHandle(snapshot);
}

uint32_t ParentProcessId() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE)
    return 0;
  uint32_t parent = 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  const DWORD self = GetCurrentProcessId();
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == self) {
      parent = entry.th32ParentProcessID;
      break;
    }
  }
  CloseHandle(snapshot);
  return parent;
}

std::wstring ProcessImagePath(HANDLE process) {
  std::wstring image(32768, L'\0');
  DWORD size = static_cast<DWORD>(image.size());
  if (process == nullptr || !QueryFullProcessImageNameW(process, 0, image.data(), &size))
    return L"";
  image.resize(size);
  return image;
}

std::wstring ImageOfProcess(uint32_t pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr)
    return L"";
  std::wstring image = ProcessImagePath(process);
  CloseHandle(process);
  return image;
}

bool KillProcessIf(uint32_t pid, const std::function<bool(const std::wstring& image)>& still_ours) {
  HANDLE process = OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr)
    return false;
  const bool ended = still_ours(ProcessImagePath(process)) && TerminateProcess(process, 1);
  CloseHandle(process);
  return ended;
}

void TProcess::CloseProcess() const {
  RunTaskkill(L"/PID \"" + std::to_wstring(PID) + L"\"");
}

void TProcess::KillProcess() const {
  // /F makes taskkill terminate the process by force; without it, as in CloseProcess, the process
  // is only asked to close.
  RunTaskkill(L"/PID \"" + std::to_wstring(PID) + L"\" /F");
}

OwnedIcon GetIcon(const TProcess& process) {
  if (!platform::FileExists(process.FileName))
    return nullptr;
  // The shell call takes a writable path and may change both path and index, so it gets a copy.
  // Copying at most MAX_PATH - 1 characters into the zeroed array keeps the terminator.
  wchar_t path[MAX_PATH] = {};
  process.FileName.copy(path, MAX_PATH - 1);
  WORD index = 0;
  return OwnedIcon(platform::ShellExtractAssociatedIcon(path, &index));
}

}  // namespace orb
