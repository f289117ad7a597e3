#pragma once
// The uninstaller's start-up, switches, console lines, elevation restart, uninstall steps and finish.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/leftovers.h"
#include "app/run_log.h"
#include "app/uninstall_runner.h"
#include "app/uninstaller_state.h"
#include "app/wizard_window.h"

namespace app {

// Thrown by the calls that never return (FatalError, the help, the elevated restart, the end of a
// relocation) and caught only by MainUnit::Run. Not a std::exception, so no error guard swallows it.
struct ProcessEnd {
  int code;
};

inline constexpr wchar_t kTempCopyName[] = L"uninstaller_temp.exe";
// How long the original of a relocated silent run waits for the copy's verdict.
inline constexpr int kRelocatedCopyLimitMs = 5 * 60 * 1000;
// The line of a run that finds another run of the same application at work.
std::wstring OtherRunMessage(const std::wstring& app_name);

class MainUnit : private UninstallWork {
 public:
  explicit MainUnit(Host& host);
  ~MainUnit() override = default;

  // Start-up in its fixed order; answers the process's exit code. `run_wizard` shows the wizard window
  // and runs its message loop until it closes; it answers false when there is no window to show.
  int Run(const std::function<bool(MainUnit&)>& run_wizard);

  UninstallerState& State() { return state_; }
  Host& GetHost() { return host_; }
  void SetWizardWindow(WizardWindow* window) { wizard_ = window; }

  void LoadInstallReport();
  // The switches; answers the exit code when the run ended here (a silent run), nothing when the wizard
  // is to show.
  std::optional<int> ProcessParameters();
  void ConsoleEcho(const std::wstring& text);
  [[noreturn]] void FatalError(const std::wstring& message, int code);
  bool NeedsElevation();
  [[noreturn]] void RestartElevated(std::wstring marker);

  void RelocateIfInsideInstallFolder();
  // One step of the uninstall (1 to 3), for the window's timer.
  StepOutcome RunUninstallStep(int step) { return runner_.RunStep(step); }
  const UninstallRunner& Runner() const { return runner_; }
  void DeleteRegistryRecord() override;
  // Sets the exit code, hands the verdict back, schedules the own file's deletion and closes the window;
  // answers the exit code.
  int FinishUninstall();
  void FinishIfAutoClose();
  // What step 2 left, or what waits for the restart, as the wizard's last page tells it; "" when nothing.
  const std::wstring& LeftPageText() const { return left_page_text_; }

  // One event in the run's log ("-log"); nothing without one.
  void Log(const std::wstring& text) { log_.Write(text); }
  // The application's error report: a failure that reached an edge. Logged, then shown in the framework
  // dialog (nothing in a silent run).
  void ReportUnexpectedFailure(const std::wstring& message);

 private:
  int RunStartUp(const std::function<bool(MainUnit&)>& run_wizard);
  [[noreturn]] void EndProcess(int code);
  bool StartedFromConsole();
  // One console line: to the console, or to the original that waits for this relocated copy.
  void WriteConsoleLine(const std::wstring& text);
  [[noreturn]] void RunRelocatedCopy(const std::wstring& target,
                                     const std::wstring& parameters,
                                     const std::wstring& folder);
  // A silent run's copy whose original waits for its verdict (not a wizard's copy: its original is gone).
  bool HandsVerdictBack() const { return !original_file_.empty(); }
  // The hand-over of a relocated silent run, trusted only from the real original (app/handover_trust):
  // taken at start, confirmed against the install folder once the report is read.
  void TakeHandover();
  void ConfirmHandover();
  void HandVerdict(int code);
  void RemoveWhatTheOriginalHeld();
  void EchoFailure(const std::wstring& text);
  // A log inside a folder the run removes is ended before any work, with a console line.
  void KeepLogOutOfTargets();
  // One run at a time on the application (app/main_unit_run_lock.cpp): ends this one when another holds it.
  void TakeRunLock();
  int RunSilently();
  // UninstallWork
  void BeforeFirstStep() override;
  std::wstring TargetRefusal() override;
  void DeleteShortcuts() override;
  void RemoveFolders() override;
  void RecordFailure(const std::wstring& event, const std::wstring& reason) override;
  void RecordSkip(const std::wstring& event) override;
  void RemoveKeptForLast() override;
  // `folder` is the install folder, by its spelling or by what it is.
  bool IsInstallFolder(const std::wstring& folder);
  // The files of the install folder that step 2 leaves for the end: its report, and the uninstaller that
  // runs it again (the record's, the one that relocated this run), each named below the install folder.
  std::vector<std::wstring> KeptForLast();
  // One line for the log and the console of a run that did not finish: what it removed and what it kept.
  void SayWhatRemains();
  std::wstring CheckShortcut(const std::wstring& folder);
  std::wstring FolderRefusal();
  std::wstring RecordRefusal();
  // Whether the install folder shows that it is the application's, and whether a target folder holds
  // another application's folder (app/main_unit_ownership.cpp).
  std::wstring ApplicationFoldersRefusal();
  std::wstring InstallFolderOwnershipRefusal(const ResolvedFolder& install,
                                             const ResolvedFolder& report,
                                             const FolderSurvey& survey);
  std::vector<ForeignFolder> RecordedFolders(const ResolvedFolder& install);
  std::vector<ForeignFolder> ReportedFolders(const FolderSurvey& survey,
                                             const ResolvedFolder& install,
                                             const ResolvedFolder& report);
  std::wstring OwnReportPath() const;
  // Step 2's deletion of a target folder (app/main_unit_in_use.cpp): answers false when what is left is only
  // in use and waits for the restart (a machine-wide install); otherwise a failure names what was left.
  bool DeleteTargetTree(const std::wstring& folder, const std::vector<std::wstring>& kept = {});
  // What waits for the restart is scheduled, at the end of step 2.
  void LeaveInUseForRestart();
  bool MayWaitForRestart() const;
  // The install folder was left for the restart, with what is in use in it: it is not deleted before then.
  bool InstallFolderWaitsForRestart();
  bool RemovesDataFolder() const;
  std::wstring DataFolderSkipped() const;

  Host& host_;
  UninstallerState state_;
  WizardWindow* wizard_ = nullptr;
  bool windowless_ = false;
  int console_called_ = -1;  // asked once: -1 not yet, else 0 or 1
  UninstallRunner runner_{*this, state_};
  std::vector<std::wstring> shortcuts_;  // the shortcut files that step 1 deletes
  std::wstring record_uninstaller_;      // the program the registry record's uninstall command starts
  std::wstring relocating_parent_file_;  // in a wizard's copy: the file of the program that relocated it
  std::wstring original_file_;           // in a copy that hands its verdict back: the file of the original
  // What that file was when the hand-over was taken, and why an offered hand-over was ignored ("" if not).
  platform::FileIdentity original_identity_;
  std::wstring handover_refusal_;
  bool verdict_handed_ = false;
  std::vector<LeftTree> left_;   // what step 2 left of its folders
  std::wstring left_page_text_;  // and how the wizard's last page tells it
  RunLog log_{host_};
};

}  // namespace app
