#include "app/uninstall_runner.h"

#include "platform/os_error.h"
#include "platform/strings.h"

namespace app {

std::wstring FailureText(const std::exception& failure) {
  const auto* os_error = dynamic_cast<const platform::OsError*>(&failure);
  return os_error ? os_error->Message() : platform::Utf8ToWide(failure.what());
}

void UninstallRunner::Start() {
  started_ = true;
  work_.BeforeFirstStep();
  // Every target is judged before the first is deleted: a refused report deletes nothing at all.
  refusal_ = work_.TargetRefusal();
  if (!refusal_.empty()) {
    state_.UninstallError = true;
    work_.RecordFailure(L"refused: ", refusal_);
  }
  outcomes_.push_back({kTargetCheck, true, !refusal_.empty(), refusal_, false});
}

StepOutcome UninstallRunner::RunStep(int step) {
  if (step < 1 || step > 3 || ran_[step])
    return {};
  if (!started_)
    Start();
  ran_[step] = true;
  StepOutcome outcome;
  outcome.step = step;
  outcome.unguarded = step == 1;
  if (step == 3 && refusal_.empty() && Failed()) {
    // The record is what lists the application for a retry; it goes only with the rest.
    outcome.skipped = true;
    work_.RecordSkip(L"step 3: kept the registry record: an earlier step failed");
  } else if (refusal_.empty()) {
    try {
      if (step == 1) {
        work_.DeleteShortcuts();
      } else if (step == 2) {
        work_.RemoveFolders();
      } else {
        work_.DeleteRegistryRecord();
        work_.RemoveKeptForLast();
      }
      outcome.done = true;
    } catch (const std::exception& failure) {
      outcome.failed = true;
      outcome.reason = FailureText(failure);
      // A guarded step's failure ends the window's ticks; the shortcuts' does not.
      if (!outcome.unguarded)
        state_.UninstallError = true;
      work_.RecordFailure(L"step " + std::to_wstring(step) + L" failed: ", outcome.reason);
    }
  }
  outcomes_.push_back(outcome);
  if (step == 3 && !Failed())
    state_.UninstallSuccess = true;
  return outcome;
}

void UninstallRunner::RunAll() {
  for (int step = 1; step <= 3; ++step) {
    const StepOutcome outcome = RunStep(step);
    if (outcome.failed && outcome.unguarded)
      return;
  }
}

const StepOutcome* UninstallRunner::OutcomeOf(int step) const {
  for (const StepOutcome& outcome : outcomes_) {
    if (outcome.step == step)
      return &outcome;
  }
  return nullptr;
}

bool UninstallRunner::Failed() const {
  for (const StepOutcome& outcome : outcomes_) {
    if (outcome.failed)
      return true;
  }
  return false;
}

}  // namespace app
