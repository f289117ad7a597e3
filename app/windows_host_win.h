/*
 * Carries out the uninstaller's Host requests on Windows: processes, files, folders, registry,
 * log, console and the talk with a relocated copy. Calls come in through the Host interface, and
 * what has to last between them lives in the private members: what a folder check learnt, the
 * protected places, the uninstall records, the handover channel, the log and the run lock. The run
 * lock calls go straight on to RunLockHold. Cached results stay as long as the object does, so one
 * object goes with one run.
 */
#pragma once
// The real machine behind the uninstaller's Host.

#include <functional>
#include <optional>
#include <vector>

#include "app/host.h"
#include "app/protected_places_win.h"
#include "app/relocation_channel_win.h"
#include "app/removal_guard.h"
#include "app/run_lock_win.h"

namespace app {

class WindowsHost : public Host {
 public:
  // Installs the system's comparison of names for the removal guards (app/name_case).
  WindowsHost();
  ~WindowsHost() override;
  // Not copyable: a second object would carry the same raw log_ pointer and a second claim to the
  // run lock.
  WindowsHost(const WindowsHost&) = delete;
  WindowsHost& operator=(const WindowsHost&) = delete;

  const orb::ParameterList& Parameters() override;
  std::wstring ProgramPath() override;
  bool IsAdministrator() override;
  void ShellRun(const std::wstring& file,
                bool show,
                const std::wstring& parameters,
                const std::wstring& folder,
                bool elevated) override;
  std::wstring StartHidden(const std::wstring& file,
                           const std::wstring& parameters,
                           const std::wstring& folder,
                           const std::wstring& variable,
                           const std::wstring& value) override;
  void Sleep(int milliseconds) override;
  RelocatingParent WaitForRelocatingParent(const std::wstring& install_folder) override;
  std::vector<orb::TProcess> RunningProcesses() override;
  std::wstring ProcessImage(uint32_t pid) override;
  // A pid can be reused once its process has ended, so the process listed earlier may no longer be
  // the one behind the number. still_ours lets the caller judge by the image path instead of by
  // the pid alone.
  bool KillProcess(const orb::TProcess& process,
                   const std::function<bool(const std::wstring& image)>& still_ours) override;
  CopyOutcome RunRelocatedCopy(const std::wstring& file,
                               const std::wstring& parameters,
                               const std::wstring& folder,
                               int limit_ms,
                               const std::function<void(const std::wstring&)>& on_line) override;
  HandoverOffer OpenHandover() override;
  void DropHandover() override;
  bool WaitForOriginal() override;
  void HandoverLine(const std::wstring& line) override;
  void HandoverVerdict(int code) override;
  void SetWindowless(bool windowless) override;

  std::wstring OpenLog(const std::wstring& path) override;
  void AppendLog(const std::wstring& line) override;
  bool LogLiesIn(const std::wstring& folder) override;
  void CloseLog() override;
  LocalTime Now() override;
  unsigned long ProcessId() override;

  bool ConsoleCalled() override;
  void ConsoleOutput(const std::wstring& line) override;
  void ConsoleDisconnect() override;
  void ShowDialog(const std::wstring& title, const std::wstring& text) override;

  bool FileExists(const std::wstring& path) override;
  bool DirectoryExists(const std::wstring& path) override;
  std::vector<std::wstring> ListWorkingFolder() override;
  ReportBytes ReadReportBytes(const std::wstring& path) override;
  // The view does not own its bytes, so the caller's buffer has to stay alive for the whole call;
  // the result is a string of its own.
  std::wstring DecodeAnsi(std::string_view bytes) override;
  std::wstring FullPath(const std::wstring& path) override;
  std::wstring FinalPath(const std::wstring& path) override;
  platform::FileIdentity IdentityOf(const std::wstring& path) override;
  void DeleteOneFile(const std::wstring& path) override;
  void DeleteTree(const std::wstring& folder) override;
  void DeleteTreeExcept(const std::wstring& folder, const std::vector<std::wstring>& kept) override;
  void CopyOneFile(const std::wstring& from, const std::wstring& to) override;

  std::wstring ExpandPath(const std::wstring& text) override;
  std::wstring ProgramsFolder() override;
  std::wstring DesktopFolder() override;
  std::wstring SystemFolder() override;
  std::wstring RefuseFolderRemoval(const std::wstring& folder) override;
  ResolvedFolder Resolve(const std::wstring& path) override;
  void BeginFolderCheck() override;
  void EndFolderCheck() override;
  FolderSurvey SurveyFolder(const std::wstring& folder, size_t report_limit) override;
  // Returned by value: a caller may sort or trim its vector without touching the cached
  // uninstall_records_.
  std::vector<UninstallRecord> UninstallRecords() override;
  std::vector<std::pair<std::wstring, ResolvedFolder>> ApplicationDataRoots() override;
  std::wstring LiteralCommandPath(const std::wstring& path) override;
  void DeleteRegistryTree(const std::wstring& hive, const std::wstring& key) override;
  bool RegistryKeyExists(const std::wstring& hive, const std::wstring& key) override;
  RegistryKeyFacts InspectRegistryKey(const std::wstring& hive, const std::wstring& key) override;

  std::vector<FileHolder> HoldersOf(const std::vector<std::wstring>& files) override;
  std::wstring RemoveAtRestart(const std::vector<platform::RestartRemoval>& removals) override;

  // The hold belongs to this object's run_lock_; the caller gets only the answer.
  RunLockAnswer TakeRunLock(const std::wstring& name) override { return run_lock_.Take(name); }
  // A static call that uses nothing of run_lock_, so it works from the name alone, whether or not
  // this object holds the lock.
  bool ShowRunWindow(const std::wstring& name) override { return RunLockHold::ShowHolderWindow(name); }
  // Has to reach the same run_lock_ that TakeRunLock used, since both the hold and the window are
  // kept there.
  void RecordRunWindow(std::uintptr_t window) override { run_lock_.RecordWindow(window); }

 private:
  // The tree deletion itself refuses every protected place again, by identity, on the way down.
  std::function<bool(const platform::FileIdentity&)> NeverRemove();
  std::optional<platform::FolderChains> check_chains_;  // what the current folder check learnt of folders
  ProtectedPlaces protected_places_;  // the machine's protected places, found as far as the targets need, once per run
  // The optional tells "not read yet" from "read and found none": a present vector of size 0 need
  // not be read again.
  std::optional<std::vector<UninstallRecord>> uninstall_records_;  // read once per run, like the places
  std::optional<std::vector<std::pair<std::wstring, ResolvedFolder>>> data_roots_;
  HandoverChannel handover_;
  // Null at the start; destroying the object does not release what a raw pointer refers to, so
  // that takes an explicit step.
  void* log_ = nullptr;
  std::wstring log_path_;
  // Declared last, so it is the first member destroyed, after the destructor's body has run.
  RunLockHold run_lock_;  // held to the end of the run
};

}  // namespace app
