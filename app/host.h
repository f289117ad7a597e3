#pragma once
// The machine as the uninstaller sees it. The Windows build supplies the real one; tests supply fakes,
// so that start-up, the switches and the uninstall steps run without touching a real system.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/removal_guard.h"
#include "app/uninstall_list.h"
#include "orb/parameters.h"
#include "orb/process.h"
#include "platform/file_identity.h"

namespace app {

// How the relocated copy of a silent run ended for the original that waits for it.
struct CopyOutcome {
  enum class End { Verdict, EndedWithoutVerdict, NoVerdictInTime, NotStarted };
  End end = End::NotStarted;
  int verdict = 1;      // the copy's exit code, handed back before it ended
  std::wstring reason;  // why it could not be started
};

// What the process that started this one offers when it hands a silent run over, and what the machine
// says of that process. Nothing of it is trusted before app/handover_trust has judged it.
struct HandoverOffer {
  bool offered = false;              // the channel's variable was there
  std::wstring unusable;             // why the offer cannot be taken at all (no pipe behind it...), or ""
  std::wstring original_file;        // the file it names as the original's
  unsigned long parent_id = 0;       // the process that started this one; 0 when unknown
  bool parent_open = false;          // that process is open by handle
  bool parent_older = false;         // and was created before this one (its id was not reused)
  std::wstring parent_image;         // its image's full path, read through that handle; "" when unreadable
  unsigned long pipe_server_id = 0;  // the process holding the channel's server end; 0 when unknown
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
  // Starts `file` hidden in `folder` through the shell, as ShellRun does, with `variable` set to `value` in
  // the environment it starts with (when `variable` is not ""). Answers "" once it has started, or why not.
  virtual std::wstring StartHidden(const std::wstring& file,
                                   const std::wstring& parameters,
                                   const std::wstring& folder,
                                   const std::wstring& variable,
                                   const std::wstring& value) = 0;
  virtual void Sleep(int milliseconds) = 0;
  // Waits, bounded, for the parent process to end when it is the copy of this program in `install_folder`
  // that started this one. False when that parent still runs.
  virtual bool WaitForRelocatingParent(const std::wstring& install_folder) = 0;
  // The processes running now, in snapshot order, and forcing one of them to end (the call does not wait).
  virtual std::vector<orb::TProcess> RunningProcesses() = 0;
  // The full path of the image the process `pid` runs now; "" when it cannot be read.
  virtual std::wstring ProcessImage(uint32_t pid) = 0;
  // Ends `process` only when `still_ours`, asked with the image its id runs at that moment (as ProcessImage
  // reads it), agrees; the check and the end reach the same process. False when it was not ended.
  virtual bool KillProcess(const orb::TProcess& process,
                           const std::function<bool(const std::wstring& image)>& still_ours) = 0;
  // The original's side of a silent relocation: starts `file` shown normally in `folder` with a private
  // channel, passes each line the copy sends to `on_line`, and answers once the copy has handed back its
  // verdict, has ended without one, or `limit_ms` have passed (the copy is then ended).
  virtual CopyOutcome RunRelocatedCopy(const std::wstring& file,
                                       const std::wstring& parameters,
                                       const std::wstring& folder,
                                       int limit_ms,
                                       const std::function<void(const std::wstring&)>& on_line) = 0;
  // The copy's side: what the process that started this one offers through that channel. The channel and
  // that process's handle stay open until DropHandover (or the verdict, for the channel).
  virtual HandoverOffer OpenHandover() = 0;
  // Ignores the offer: closes the channel without a word and lets go of the offering process.
  virtual void DropHandover() = 0;
  // Waits, bounded, for the process that made the offer to end; false when it still runs.
  virtual bool WaitForOriginal() = 0;
  virtual void HandoverLine(const std::wstring& line) = 0;
  // Hands the verdict back and closes the channel.
  virtual void HandoverVerdict(int code) = 0;
  // No window or dialog may appear from here on (a silent run).
  virtual void SetWindowless(bool windowless) = 0;

  // The run's log. OpenLog opens `path` for appending and answers "", or the system's reason why not.
  // AppendLog writes one line, as UTF-8 with a line end, in one write.
  virtual std::wstring OpenLog(const std::wstring& path) = 0;
  virtual void AppendLog(const std::wstring& line) = 0;
  // Whether the open log lies in `folder` or below it, by what the folders are on disk, whatever names
  // reach them; false without a log or without such a folder. CloseLog ends the log.
  virtual bool LogLiesIn(const std::wstring& folder) = 0;
  virtual void CloseLog() = 0;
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
  // What the file or folder at `path` is (volume and index), once every link is followed; unknown when
  // nothing is there.
  virtual platform::FileIdentity IdentityOf(const std::wstring& path) = 0;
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
  // What `key` below `hive` is, found as DeleteRegistryTree reaches it: each key from the hive down opened
  // itself (a registry link is not followed), in the same registry view.
  virtual RegistryKeyFacts InspectRegistryKey(const std::wstring& hive, const std::wstring& key) = 0;
};

}  // namespace app
