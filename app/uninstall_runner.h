#pragma once
// The uninstall's walk: the targets judged first, then the shortcuts, the folders and the registry record.
// Every outcome is recorded the same way, and the run's verdict is answered as a value. The silent run
// walks it at once; the wizard's timer one step a tick.

#include <exception>
#include <string>
#include <vector>

#include "app/uninstaller_state.h"

namespace app {

// The text of a failure for people: the platform's message, or what the exception says.
std::wstring FailureText(const std::exception& failure);

// The work the runner walks; each part throws what stops it.
class UninstallWork {
 public:
  virtual ~UninstallWork() = default;
  // Once, before anything is judged or deleted.
  virtual void BeforeFirstStep() = 0;
  // Why the report's targets may not be deleted ("" when they may); asked once, before any deletion.
  virtual std::wstring TargetRefusal() = 0;
  virtual void DeleteShortcuts() = 0;       // step 1
  virtual void RemoveFolders() = 0;         // step 2
  virtual void DeleteRegistryRecord() = 0;  // step 3
  // After the record, once nothing else is left: the install folder's report, the uninstaller and the
  // folder itself, which a retry needs until then.
  virtual void RemoveKeptForLast() = 0;
  // A failure for the run's log (`event` followed by `reason`) and its console.
  virtual void RecordFailure(const std::wstring& event, const std::wstring& reason) = 0;
  // A step that was not run, and why, for the run's log.
  virtual void RecordSkip(const std::wstring& event) = 0;
};

inline constexpr int kTargetCheck = 0;  // the outcome of judging the targets
// The exit code of a run that is done once the computer restarts, as deployment tools read it.
inline constexpr int kRestartRequiredExitCode = 3010;

struct StepOutcome {
  int step = -1;        // kTargetCheck, 1 to 3; -1 when nothing ran
  bool done = false;    // the step's work was done to its end
  bool failed = false;  // the targets were refused, or the step's work failed
  std::wstring reason;  // why, when failed
  // The shortcuts' step guards nothing itself: its failure stops a walk of all steps, and in the window
  // it reaches the application's error report while the ticks go on.
  bool unguarded = false;
  bool skipped = false;  // not run: an earlier failure left what a retry needs, and this step keeps it
};

class UninstallRunner {
 public:
  UninstallRunner(UninstallWork& work, UninstallerState& state) : work_(work), state_(state) {}
  UninstallRunner(const UninstallRunner&) = delete;
  UninstallRunner& operator=(const UninstallRunner&) = delete;

  // Runs step 1, 2 or 3 once, judging the targets first if nothing has run yet; another number or a step
  // already run does nothing. Sets the state's UninstallError and, after step 3, UninstallSuccess. Step 3
  // runs only while nothing has failed: a run that left something keeps the record, the install report and
  // the uninstaller, so that the same command can be run again.
  StepOutcome RunStep(int step);
  // Steps 1, 2 and 3 one after another; a failed shortcut stops them before anything else is removed.
  void RunAll();

  const std::vector<StepOutcome>& Outcomes() const { return outcomes_; }
  // Some outcome failed: the run can no longer succeed.
  bool Failed() const;
  // The outcome of `step`, when it has run (or was skipped); nullptr otherwise.
  const StepOutcome* OutcomeOf(int step) const;
  // 0 once step 3 has run without any failure (3010 when the rest goes at the restart), else 1.
  int ExitCode() const { return state_.UninstallSuccess ? (state_.RestartRequired ? kRestartRequiredExitCode : 0) : 1; }

 private:
  void Start();

  UninstallWork& work_;
  UninstallerState& state_;
  bool started_ = false;
  std::wstring refusal_;
  bool ran_[4] = {};
  std::vector<StepOutcome> outcomes_;
};

}  // namespace app
