#pragma once
// The uninstaller's start-up, switches, console lines, elevation restart, uninstall steps and finish.

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/run_log.h"
#include "app/uninstaller_state.h"
#include "app/wizard_window.h"

namespace app {

// Thrown to end the run with an exit code. MainUnit::Run catches it; so do the wizard window's handlers,
// which run steps from the message loop (TUninstaller::Guarded and its close query) and keep the code for
// Run to return. Not a std::exception, so the error guards of the steps never swallow it.
struct ProcessEnd {
  int code;
};

inline constexpr wchar_t kTempCopyName[] = L"uninstaller_temp.exe";
// How long the original of a relocated silent run waits for the copy's verdict.
inline constexpr int kRelocatedCopyLimitMs = 5 * 60 * 1000;

// The text of a failure for people: the platform's message, or what the exception says.
std::wstring FailureText(const std::exception& failure);

class MainUnit {
 public:
  explicit MainUnit(Host& host);

  // Start-up in its fixed order; answers the process's exit code. `run_wizard` shows the wizard window
  // and runs its message loop until it closes; it answers false when there is no window to show.
  int Run(const std::function<bool(MainUnit&)>& run_wizard);

  UninstallerState& State() { return state_; }
  Host& GetHost() { return host_; }
  void SetWizardWindow(WizardWindow* window) { wizard_ = window; }

  void LoadInstallReport();
  void ProcessParameters();
  void ConsoleEcho(const std::wstring& text);
  [[noreturn]] void FatalError(const std::wstring& message, int code);
  bool NeedsElevation();
  [[noreturn]] void RestartElevated(std::wstring marker);

  void RelocateIfInsideInstallFolder();
  void RunUninstallStep(int step);
  // A step of the window's timer: a failure of step 1 marks the run as failed and goes on to the tick's
  // edge, which reports it.
  void RunWizardStep(int step);
  void DeleteRegistryRecord();
  void FinishUninstall();
  void FinishIfAutoClose();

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
  bool Relocated() const { return !original_file_.empty(); }
  // The hand-over of a relocated silent run, trusted only from the real original (app/handover_trust):
  // taken at start, confirmed against the install folder once the report is read.
  void TakeHandover();
  void ConfirmHandover();
  void HandVerdict(int code);
  void RemoveWhatTheOriginalHeld();
  void EchoFailure(const std::wstring& text);
  // A log inside a folder the run removes is ended before any work, with a console line.
  void KeepLogOutOfTargets();
  void RunSilently();
  const std::wstring& TargetRefusal();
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
  bool RemovesDataFolder() const;
  void RemoveFolders();
  std::wstring DataFolderSkipped() const;

  Host& host_;
  UninstallerState state_;
  WizardWindow* wizard_ = nullptr;
  bool windowless_ = false;
  int console_called_ = -1;  // asked once: -1 not yet, else 0 or 1
  bool waited_for_parent_ = false;
  // Why the report's targets may not be deleted ("" when they may), decided once before any step deletes.
  std::optional<std::wstring> target_refusal_;
  std::vector<std::wstring> shortcuts_;  // the shortcut files that step 1 deletes
  std::wstring original_file_;           // in a copy that hands its verdict back: the file of the original
  // What that file was when the hand-over was taken, and why an offered hand-over was ignored ("" if not).
  platform::FileIdentity original_identity_;
  std::wstring handover_refusal_;
  bool verdict_handed_ = false;
  RunLog log_{host_};
};

}  // namespace app
