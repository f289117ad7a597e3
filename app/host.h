#pragma once
// The machine as the uninstaller sees it. The Windows build supplies the real one; tests supply fakes,
// so that start-up, the switches and the uninstall steps run without touching a real system.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/removal_guard.h"
#include "app/uninstall_list.h"
#include "orb/parameters.h"
#include "orb/process.h"

namespace app {

// How the relocated copy of a silent run ended for the original that waits for it.
struct CopyOutcome {
  enum class End { Verdict, EndedWithoutVerdict, NoVerdictInTime, NotStarted };
  End end = End::NotStarted;
  int verdict = 1;      // the copy's exit code, handed back before it ended
  std::wstring reason;  // why it could not be started
};

// What a folder holds, as the removal guards need to know it.
struct FolderSurvey {
  std::vector<std::wstring> reports;  // the install reports in the folders below it, as full paths
  bool holds_files = false;           // a file anywhere inside it
};

struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

class Host {
 public:
  virtual ~Host() = default;

  // The process.
  virtual const orb::ParameterList& Parameters() = 0;
  virtual std::wstring ProgramPath() = 0;
  virtual bool IsAdministrator() = 0;
  virtual void ShellRun(const std::wstring& file,
                        bool show,
                        const std::wstring& parameters,
                        const std::wstring& folder,
                        bool elevated) = 0;
  virtual void Sleep(int milliseconds) = 0;
  // Waits, bounded, for the parent process to end when it is the copy of this program in `install_folder`
  // that started this one. False when that parent still runs.
  virtual bool WaitForRelocatingParent(const std::wstring& install_folder) = 0;
  // The processes running now, in snapshot order, and forcing one of them to end (the call does not wait).
  virtual std::vector<orb::TProcess> RunningProcesses() = 0;
  virtual void KillProcess(const orb::TProcess& process) = 0;
  // The original's side of a silent relocation: starts `file` shown normally in `folder` with a private
  // channel, passes each line the copy sends to `on_line`, and answers once the copy has handed back its
  // verdict, has ended without one, or `limit_ms` have passed (the copy is then ended).
  virtual CopyOutcome RunRelocatedCopy(const std::wstring& file,
                                       const std::wstring& parameters,
                                       const std::wstring& folder,
                                       int limit_ms,
                                       const std::function<void(const std::wstring&)>& on_line) = 0;
  // The copy's side: the original's file when this process was started through that channel, else "".
  virtual std::wstring OpenHandover() = 0;
  virtual void HandoverLine(const std::wstring& line) = 0;
  // Hands the verdict back and closes the channel.
  virtual void HandoverVerdict(int code) = 0;
  // No window or dialog may appear from here on (a silent run).
  virtual void SetWindowless(bool windowless) = 0;

  // The run's log. OpenLog opens `path` for appending and answers "", or the system's reason why not.
  // AppendLog writes one line, as UTF-8 with a line end, in one write.
  virtual std::wstring OpenLog(const std::wstring& path) = 0;
  virtual void AppendLog(const std::wstring& line) = 0;
  virtual LocalTime Now() = 0;
  virtual unsigned long ProcessId() = 0;

  // The console and dialogs.
  virtual bool ConsoleCalled() = 0;
  virtual void ConsoleOutput(const std::wstring& line) = 0;
  virtual void ConsoleDisconnect() = 0;
  virtual void ShowDialog(const std::wstring& title, const std::wstring& text) = 0;

  // Files and folders. The deleting and copying operations raise platform::OsError.
  virtual bool FileExists(const std::wstring& path) = 0;
  virtual bool DirectoryExists(const std::wstring& path) = 0;
  virtual std::vector<std::wstring> ListWorkingFolder() = 0;
  virtual std::optional<std::string> ReadReportBytes(const std::wstring& path) = 0;
  virtual std::wstring DecodeAnsi(std::string_view bytes) = 0;
  virtual std::wstring FullPath(const std::wstring& path) = 0;
  // Where `path` leads once every link on the way is followed, with the long name of each part; "" when
  // nothing is there.
  virtual std::wstring FinalPath(const std::wstring& path) = 0;
  virtual void DeleteOneFile(const std::wstring& path) = 0;
  virtual void DeleteTree(const std::wstring& folder) = 0;
  // DeleteTree, but the files `kept` directly inside `folder` stay, and with them the folder itself.
  virtual void DeleteTreeExcept(const std::wstring& folder, const std::vector<std::wstring>& kept) = 0;
  virtual void CopyOneFile(const std::wstring& from, const std::wstring& to) = 0;

  // Places.
  virtual std::wstring ExpandPath(const std::wstring& text) = 0;
  virtual std::wstring ProgramsFolder() = 0;
  virtual std::wstring DesktopFolder() = 0;
  virtual std::wstring SystemFolder() = 0;
  // Why `folder` must not be deleted (a protected place of this machine, what contains one, or anything
  // inside the Windows folder, by whatever name it is reached), or "" when it may.
  virtual std::wstring RefuseFolderRemoval(const std::wstring& folder) = 0;
  // What `path` (a file or a folder) is: where it leads once every link is followed, and the identities of it
  // and of each folder above it; empty when nothing is there.
  virtual ResolvedFolder Resolve(const std::wstring& path) = 0;
  // What `folder` holds, read without entering links: the files named "InstallReport.ini" in the folders
  // below it, at any depth (the reading stops at the `report_limit`-th), and whether it holds any file.
  virtual FolderSurvey SurveyFolder(const std::wstring& folder, size_t report_limit) = 0;
  // The records of the uninstall list (the current user's and the machine's, both registry views) that
  // name an install location, each with what that folder is.
  virtual std::vector<UninstallRecord> UninstallRecords() = 0;
  // A path as cmd can take it literally (no "%" or "!"), or "" when there is none.
  virtual std::wstring LiteralCommandPath(const std::wstring& path) = 0;

  // The registry: deletes `key` with its subkeys below the hive named `hive` (HKEY_CURRENT_USER when it
  // names none) when it exists. Raises platform::OsError when an existing key is not deleted.
  virtual void DeleteRegistryTree(const std::wstring& hive, const std::wstring& key) = 0;
  virtual bool RegistryKeyExists(const std::wstring& hive, const std::wstring& key) = 0;
};

}  // namespace app
