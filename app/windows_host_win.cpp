#include "app/windows_host_win.h"

#include <windows.h>

#include <algorithm>

#include "app/install_report.h"
#include "app/name_case.h"
#include "app/name_case_win.h"
#include "app/protected_folders_win.h"
#include "app/restart_manager_win.h"
#include "app/ui_session_win.h"
#include "orb/console_win.h"
#include "orb/paths_win.h"
#include "orb/process_parameters_win.h"
#include "orb/run_mode.h"
#include "orb/running_processes_win.h"
#include "orb/shell_win.h"
#include "orb/win_registry_win.h"
#include "platform/extended_path.h"
#include "platform/files_win.h"
#include "platform/final_path_win.h"
#include "platform/folder_delete_win.h"
#include "platform/folder_survey_win.h"
#include "platform/os_error.h"
#include "platform/registry_win.h"
#include "platform/restart_removal_win.h"
#include "platform/shell_library_win.h"
#include "platform/strings.h"
#include "platform/system_error_text_win.h"
#include "platform/tree_leftovers.h"

namespace app {

namespace {

// A report is a few hundred bytes; anything past this is not one.
constexpr uint64_t kLargestReport = 64ull << 20;
// How long a relocated copy waits for the program it was copied from to end.
constexpr DWORD kParentWaitMs = 5000;
// The registry view in which the record is judged and deleted: the process's own (no view flag).
constexpr REGSAM kRecordView = 0;

}  // namespace

const orb::ParameterList& WindowsHost::Parameters() {
  return orb::ProcessParameters();
}

std::wstring WindowsHost::ProgramPath() {
  return platform::ModuleFileName();
}

bool WindowsHost::IsAdministrator() {
  return orb::IsAdministrator();
}

void WindowsHost::ShellRun(const std::wstring& file,
                           bool show,
                           const std::wstring& parameters,
                           const std::wstring& folder,
                           bool elevated) {
  orb::ShellRun(file, show, parameters, folder, elevated);
}

std::wstring WindowsHost::StartHidden(const std::wstring& file,
                                      const std::wstring& parameters,
                                      const std::wstring& folder,
                                      const std::wstring& variable,
                                      const std::wstring& value) {
  // A started program takes its environment from this process as it starts: the variable is set for the
  // start only, and what it held before comes back.
  std::optional<std::wstring> before;
  if (!variable.empty()) {
    const DWORD size = GetEnvironmentVariableW(variable.c_str(), nullptr, 0);
    if (size > 0) {
      std::wstring held(size, L'\0');
      held.resize(GetEnvironmentVariableW(variable.c_str(), held.data(), size));
      before = held;
    }
    if (!SetEnvironmentVariableW(variable.c_str(), value.c_str()))
      return platform::SystemErrorText(GetLastError());
  }
  SetLastError(ERROR_SUCCESS);
  const auto result = reinterpret_cast<INT_PTR>(platform::ShellExecute(
      nullptr, L"open", file.c_str(), parameters.c_str(), folder.empty() ? nullptr : folder.c_str(), SW_HIDE));
  const DWORD error = GetLastError();
  if (!variable.empty())
    SetEnvironmentVariableW(variable.c_str(), before ? before->c_str() : nullptr);
  if (result > 32)
    return L"";
  return error != ERROR_SUCCESS ? platform::SystemErrorText(error)
                                : L"the shell answered " + std::to_wstring(static_cast<long long>(result));
}

// The leading :: picks the Win32 function; a bare Sleep would find this method and recurse. The
// count must not be negative, as -1 would turn into INFINITE.
void WindowsHost::Sleep(int milliseconds) {
  ::Sleep(static_cast<DWORD>(milliseconds));
}

RelocatingParent WindowsHost::WaitForRelocatingParent(const std::wstring& install_folder) {
  RelocatingParent found;
  const DWORD parent_id = orb::ParentProcessId();
  if (parent_id == 0 || install_folder.empty())
    return found;
  HANDLE parent = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, parent_id);
  if (parent == nullptr)
    return found;
  wchar_t image[32768];
  DWORD size = static_cast<DWORD>(std::size(image));
  if (QueryFullProcessImageNameW(parent, 0, image, &size)) {
    const std::wstring parent_file(image, size);
    const std::wstring parent_folder = platform::ExtractFilePath(parent_file);
    // By spelling, or by what the folders are: another name of the install folder is the same folder.
    if (platform::LowerAscii(parent_folder) ==
            platform::LowerAscii(platform::IncludeTrailingBackslash(install_folder)) ||
        platform::ResolvePath(parent_folder).identity == platform::ResolvePath(install_folder).identity) {
      found.file = parent_file;
      found.ended = WaitForSingleObject(parent, kParentWaitMs) == WAIT_OBJECT_0;
    }
  }
  CloseHandle(parent);
  return found;
}

std::vector<orb::TProcess> WindowsHost::RunningProcesses() {
  std::vector<orb::TProcess> processes;
  orb::GetRunningProcesses(processes);
  return processes;
}

std::wstring WindowsHost::ProcessImage(uint32_t pid) {
  return orb::ImageOfProcess(pid);
}

bool WindowsHost::KillProcess(const orb::TProcess& process,
                              const std::function<bool(const std::wstring& image)>& still_ours) {
  return orb::KillProcessIf(process.PID, still_ours);
}

CopyOutcome WindowsHost::RunRelocatedCopy(const std::wstring& file,
                                          const std::wstring& parameters,
                                          const std::wstring& folder,
                                          int limit_ms,
                                          const std::function<void(const std::wstring&)>& on_line) {
  return RunCopyWithChannel(file, parameters, folder, limit_ms, on_line);
}

HandoverOffer WindowsHost::OpenHandover() {
  return handover_.Open();
}

void WindowsHost::DropHandover() {
  handover_.Drop();
}

bool WindowsHost::WaitForOriginal() {
  return handover_.WaitForOriginal(kParentWaitMs);
}

void WindowsHost::HandoverLine(const std::wstring& line) {
  handover_.Line(line);
}

void WindowsHost::HandoverVerdict(int code) {
  handover_.Verdict(code);
}

void WindowsHost::SetWindowless(bool windowless) {
  orb::SetWindowlessRun(windowless);
}

WindowsHost::WindowsHost() {
  InstallNameCaseMap(&SystemNameCase);
}

WindowsHost::~WindowsHost() {
  if (log_ != nullptr)
    CloseHandle(static_cast<HANDLE>(log_));
}

std::wstring WindowsHost::OpenLog(const std::wstring& path) {
  // Append-only access: every write lands at the end, also when the relocated copy writes to the same log.
  HANDLE log = CreateFileW(platform::ExtendedLengthPath(path).c_str(), FILE_APPEND_DATA,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (log == INVALID_HANDLE_VALUE)
    return platform::SystemErrorText(GetLastError());
  if (log_ != nullptr)
    CloseHandle(static_cast<HANDLE>(log_));
  log_ = log;
  log_path_ = path;
  return L"";
}

void WindowsHost::AppendLog(const std::wstring& line) {
  if (log_ == nullptr)
    return;
  // The text and its line break go out in one write, so that a line from another process cannot
  // come between them.
  const std::string bytes = platform::WideToUtf8(line + L"\r\n");
  DWORD written = 0;
  WriteFile(static_cast<HANDLE>(log_), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

bool WindowsHost::LogLiesIn(const std::wstring& folder) {
  if (log_ == nullptr || platform::Trim(folder).empty())
    return false;
  platform::FolderChains chains;
  const ResolvedFolder target = ResolveFolder(folder, chains);
  if (target.chain.empty())
    return false;
  // The file as the system holds it open, and the identities of the folders above it.
  std::wstring log_file = platform::FinalPathOfHandle(log_);
  if (log_file.empty())
    log_file = log_path_;
  std::wstring log_folder = platform::ExtractFilePath(log_file);
  if (log_folder.size() > 3 && log_folder.back() == L'\\')
    log_folder.pop_back();
  const ResolvedFolder holder = ResolveFolder(log_folder, chains);
  return !holder.chain.empty() &&
         (IsSameFileOrFolder(log_folder, holder, folder, target) || LiesInside(log_folder, holder, folder, target));
}

void WindowsHost::CloseLog() {
  if (log_ != nullptr)
    CloseHandle(static_cast<HANDLE>(log_));
  log_ = nullptr;
}

LocalTime WindowsHost::Now() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // Filled by position, so this order has to match the fields of LocalTime. The values are local
  // time, not UTC.
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

unsigned long WindowsHost::ProcessId() {
  return GetCurrentProcessId();
}

bool WindowsHost::ConsoleCalled() {
  return orb::sysconsole::ConsoleCalled();
}

void WindowsHost::ConsoleOutput(const std::wstring& line) {
  orb::sysconsole::QuickOutput(line);
}

void WindowsHost::ConsoleDisconnect() {
  orb::sysconsole::Disconnect();
}

void WindowsHost::ShowDialog(const std::wstring& title, const std::wstring& text) {
  ShowFrameworkDialog(title, text);
}

bool WindowsHost::FileExists(const std::wstring& path) {
  return platform::FileExists(path);
}

bool WindowsHost::DirectoryExists(const std::wstring& path) {
  return !path.empty() && platform::DirectoryExists(path);
}

std::vector<std::wstring> WindowsHost::ListWorkingFolder() {
  return platform::ListFiles(L".");
}

ReportBytes WindowsHost::ReadReportBytes(const std::wstring& path) {
  ReportBytes read;
  read.bytes = platform::ReadFileBytes(path, kLargestReport, &read.failure);
  return read;
}

std::wstring WindowsHost::DecodeAnsi(std::string_view bytes) {
  // Two passes: the first only counts the wide characters, the second fills a string of that size.
  // Empty input leaves early because MultiByteToWideChar treats a length of 0 as an error. The
  // explicit length also means that the bytes need no terminator and none ends up in the text.
  if (bytes.empty())
    return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
  return text;
}

std::wstring WindowsHost::FullPath(const std::wstring& path) {
  return platform::FullPathName(path);
}

std::wstring WindowsHost::FinalPath(const std::wstring& path) {
  return platform::ResolvePath(path).final_path;
}

platform::FileIdentity WindowsHost::IdentityOf(const std::wstring& path) {
  return platform::ResolvePath(path).identity;
}

void WindowsHost::DeleteOneFile(const std::wstring& path) {
  platform::DeleteFileOrThrow(path);
}

std::function<bool(const platform::FileIdentity&)> WindowsHost::NeverRemove() {
  return [this](const platform::FileIdentity& identity) { return protected_places_.IsPlace(identity); };
}

void WindowsHost::DeleteTree(const std::wstring& folder) {
  platform::DeleteTreeSparing(folder, NeverRemove());
}

void WindowsHost::DeleteTreeExcept(const std::wstring& folder, const std::vector<std::wstring>& kept) {
  platform::RefuseEmbeddedNul(folder, L"the folder");
  for (const std::wstring& file : kept)
    platform::RefuseEmbeddedNul(file, L"the kept file");
  const std::wstring root = platform::IncludeTrailingBackslash(platform::FullPathName(folder));
  const std::function<bool(const platform::FileIdentity&)> never_remove = NeverRemove();
  std::vector<std::wstring> kept_names;
  for (const std::wstring& file : kept) {
    const std::wstring kept_path = platform::FullPathName(file);
    if (platform::LowerAscii(platform::ExtractFilePath(kept_path)) == platform::LowerAscii(root))
      kept_names.push_back(platform::LowerAscii(platform::ExtractFileName(kept_path)));
  }
  if (kept_names.empty()) {
    platform::DeleteTreeSparing(folder, never_remove);
    return;
  }
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(platform::ExtendedLengthPath(root + L"*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
      return;
    throw platform::OsError(L"Could not read \"" + root + L"\": " + platform::SystemErrorText(error), error);
  }
  std::vector<std::pair<std::wstring, bool>> entries;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L".." ||
        std::find(kept_names.begin(), kept_names.end(), platform::LowerAscii(name)) != kept_names.end()) {
      continue;
    }
    entries.emplace_back(root + name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  // Like DeleteTree, it goes on past what cannot be deleted and names the first failure and what was left.
  std::optional<platform::OsError> first;
  std::wstring first_failure;
  std::vector<platform::LeftItem> left;
  for (const auto& [path, is_folder] : entries) {
    try {
      if (is_folder) {
        platform::DeleteTreeSparing(path, never_remove);
      } else {
        platform::DeleteFileOrThrow(path);
      }
    } catch (const platform::TreeNotDeleted& failure) {
      if (!first) {
        first = failure;
        first_failure = failure.FirstFailure();
      }
      left.insert(left.end(), failure.Left().begin(), failure.Left().end());
    } catch (const platform::OsError& failure) {
      if (!first) {
        first = failure;
        first_failure = failure.Message();
      }
      left.push_back({path, is_folder, platform::LeftCauseOfError(failure.Code()), {}});
    }
  }
  if (first) {
    // The folder itself stays with what is left in it.
    const std::wstring folder_path = root.substr(0, root.size() - 1);
    left.push_back({folder_path, true, platform::LeftCause::HoldsItems, IdentityOf(folder_path)});
    throw platform::TreeNotDeleted(platform::WithLeftCount(first_failure, left.size()), first->Code(), first_failure,
                                   std::move(left));
  }
}

std::vector<FileHolder> WindowsHost::HoldersOf(const std::vector<std::wstring>& files) {
  return ProgramsHolding(files);
}

std::wstring WindowsHost::RemoveAtRestart(const std::vector<platform::RestartRemoval>& removals) {
  return platform::ScheduleRemovalAtRestart(removals);
}

void WindowsHost::CopyOneFile(const std::wstring& from, const std::wstring& to) {
  platform::CopyFileOrThrow(from, to);
}

std::wstring WindowsHost::ExpandPath(const std::wstring& text) {
  return orb::ExpandPath(text);
}

std::wstring WindowsHost::ProgramsFolder() {
  return orb::GetUserFolder(orb::TUserFolder::Programs);
}

std::wstring WindowsHost::DesktopFolder() {
  return orb::GetUserFolder(orb::TUserFolder::Desktop);
}

std::wstring WindowsHost::SystemFolder() {
  return orb::SystemFolder();
}

std::wstring WindowsHost::RefuseFolderRemoval(const std::wstring& folder) {
  if (!check_chains_)
    return protected_places_.Refusal(folder);
  return protected_places_.Refusal(folder, *check_chains_);
}

ResolvedFolder WindowsHost::Resolve(const std::wstring& path) {
  if (!check_chains_)
    return ResolveFolder(path);
  return ResolveFolder(path, *check_chains_);
}

void WindowsHost::BeginFolderCheck() {
  check_chains_.emplace();
}

void WindowsHost::EndFolderCheck() {
  check_chains_.reset();
}

FolderSurvey WindowsHost::SurveyFolder(const std::wstring& folder, size_t report_limit) {
  platform::FolderContents contents = platform::SurveyFolder(folder, kReportFileName, report_limit);
  return {std::move(contents.named), contents.holds_files};
}

std::vector<UninstallRecord> WindowsHost::UninstallRecords() {
  if (!uninstall_records_)
    uninstall_records_ = UninstallListRecords();
  return *uninstall_records_;
}

std::vector<std::pair<std::wstring, ResolvedFolder>> WindowsHost::ApplicationDataRoots() {
  if (!data_roots_)
    data_roots_ = ApplicationDataFolders();
  return *data_roots_;
}

// Returns a spelling of the path without %, ! or a quote, or an empty string when there is none,
// so callers have to check for empty. "C:\App\a.exe" comes back unchanged. "C:\50%\a.exe" already
// fits the short form, keeps its % there and gives an empty result.
std::wstring WindowsHost::LiteralCommandPath(const std::wstring& path) {
  auto literal = [](const std::wstring& p) { return p.find_first_of(L"%!\"") == std::wstring::npos; };
  if (literal(path))
    return path;
  // The short name of the same file often avoids the characters cmd would expand.
  wchar_t short_path[MAX_PATH] = {};
  const DWORD n = GetShortPathNameW(path.c_str(), short_path, MAX_PATH);
  // GetShortPathNameW returns 0 on failure, for instance when the file does not exist, and the
  // size it needs when the buffer is too small. Only a value between the two means that short_path
  // was filled.
  if (n > 0 && n < MAX_PATH && literal(short_path))
    return short_path;
  return {};
}

bool WindowsHost::RegistryKeyExists(const std::wstring& hive, const std::wstring& key) {
  platform::Registry registry(KEY_READ | kRecordView);
  registry.SetRootKey(orb::TWinRegistry::StringToHive(hive, HKEY_CURRENT_USER));
  return registry.KeyExists(key);
}

void WindowsHost::DeleteRegistryTree(const std::wstring& hive, const std::wstring& key) {
  platform::Registry registry(KEY_ALL_ACCESS | kRecordView);
  registry.SetRootKey(orb::TWinRegistry::StringToHive(hive, HKEY_CURRENT_USER));
  if (!registry.KeyExists(key))
    return;
  if (!registry.DeleteKey(key) || registry.KeyExists(key)) {
    throw platform::OsError(L"The registry key \"" + orb::TWinRegistry::HiveToString(registry.RootKey()) + L"\\" + key +
                            L"\" could not be deleted");
  }
}

RegistryKeyFacts WindowsHost::InspectRegistryKey(const std::wstring& hive, const std::wstring& key) {
  platform::Registry registry(KEY_READ | kRecordView);
  registry.SetRootKey(orb::TWinRegistry::StringToHive(hive, HKEY_CURRENT_USER));
  RegistryKeyFacts found;
  // Every part of the path up to a "\", then the whole: the keys the system passes on its way to the record,
  // each opened itself. The first link ends the walk; the parts before it were no links, so each opening
  // reaches the key that the deletion's own path reaches.
  for (size_t end = key.find(L'\\');; end = key.find(L'\\', end + 1)) {
    const std::wstring part = key.substr(0, end);
    if (!part.empty() && part.back() != L'\\') {
      long failure = ERROR_SUCCESS;
      if (!registry.OpenKeyItself(part, &failure)) {
        if (failure != ERROR_FILE_NOT_FOUND)
          found.unreadable = part;
        return found;
      }
      if (const std::optional<std::wstring> target = registry.LinkTarget()) {
        found.link = part;
        found.link_target = *target;
        return found;
      }
    }
    if (end == std::wstring::npos)
      break;
  }
  found.exists = registry.HasOpenKey();
  found.subkeys = registry.GetKeyNames();
  const platform::RegDataType type = registry.GetDataType(L"UninstallString");
  if (found.exists && (type == platform::RegDataType::String || type == platform::RegDataType::ExpandString))
    found.uninstall_string = registry.ReadString(L"UninstallString");
  return found;
}

}  // namespace app
