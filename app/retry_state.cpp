#include "app/retry_state.h"

#include <vector>

#include "platform/strings.h"

namespace app {

namespace {

bool Done(const StepOutcome* outcome) {
  return outcome != nullptr && outcome->done;
}

std::wstring Listed(const std::vector<std::wstring>& parts) {
  std::wstring text;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0)
      text += i + 1 == parts.size() ? L" and " : L", ";
    text += parts[i];
  }
  return text;
}

}  // namespace

std::wstring CommandProgram(const std::wstring& command) {
  const std::wstring text = platform::Trim(command);
  if (text.empty())
    return L"";
  if (text[0] == L'"') {
    const size_t end = text.find(L'"', 1);
    return text.substr(1, end == std::wstring::npos ? std::wstring::npos : end - 1);
  }
  const size_t exe = platform::LowerAscii(text).find(L".exe");
  if (exe != std::wstring::npos)
    return text.substr(0, exe + 4);
  return text.substr(0, text.find(L' '));
}

std::wstring RunSummary(const UninstallRunner& runner, bool closed_early) {
  // A run that is done, now or at the restart, leaves nothing to say.
  if (runner.ExitCode() == 0 || runner.ExitCode() == kRestartRequiredExitCode)
    return L"";
  const StepOutcome* check = runner.OutcomeOf(kTargetCheck);
  if (check == nullptr || check->failed) {
    return closed_early ? L"The window was closed before the uninstall began: nothing was removed" : L"";
  }
  const StepOutcome* shortcuts = runner.OutcomeOf(1);
  const StepOutcome* folders = runner.OutcomeOf(2);
  const StepOutcome* record = runner.OutcomeOf(3);
  std::vector<std::wstring> removed;
  if (Done(shortcuts))
    removed.push_back(L"the shortcuts");
  if (Done(folders)) {
    removed.push_back(L"the program's files");
  } else if (folders != nullptr && folders->failed) {
    removed.push_back(L"part of the program's files");
  }
  std::wstring text = closed_early ? L"The window was closed during the uninstall. " : L"";
  text += removed.empty() ? L"Nothing was removed. " : L"Removed " + Listed(removed) + L". ";
  if (record == nullptr || record->skipped) {
    text +=
        L"Kept the registry record, the install report and the uninstaller, so that the uninstall can be run "
        L"again";
  } else {
    text += L"What is left stays for another run of the uninstall";
  }
  return text;
}

}  // namespace app
