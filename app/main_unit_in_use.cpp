#include <algorithm>

#include "app/main_unit.h"
#include "app/removal_guard.h"
#include "platform/os_error.h"
#include "platform/tree_leftovers.h"

namespace app {

bool MainUnit::MayWaitForRestart() const {
  // Removal at the restart is the machine's to grant: only a machine-wide install, run with the rights.
  return !state_.Options.UserInstall && state_.IsAdmin;
}

bool MainUnit::DeleteTargetTree(const std::wstring& folder, const std::vector<std::wstring>& kept) {
  try {
    if (kept.empty()) {
      host_.DeleteTree(folder);
    } else {
      host_.DeleteTreeExcept(folder, kept);
    }
    return true;
  } catch (const platform::TreeNotDeleted& failure) {
    left_.push_back({host_.FullPath(folder), failure.Left()});
    if (MayWaitForRestart()) {
      const std::wstring refusal = RestartRefusal(left_);
      if (refusal.empty())
        return false;
      Log(L"step 2: what was left cannot wait for the restart: " + refusal);
    }
    const std::wstring holders = HoldersText(left_, host_.HoldersOf(FilesInUse(left_)));
    left_page_text_ = LeftItemsText(left_, L"\n") + (holders.empty() ? L"" : L"\n" + holders);
    throw platform::OsError(
        failure.FirstFailure() + L" " + LeftItemsText(left_) + (holders.empty() ? L"" : L" ") + holders,
        failure.Code());
  }
}

bool MainUnit::InstallFolderWaitsForRestart() {
  if (!state_.RestartRequired)
    return false;
  const std::wstring folder = host_.FullPath(state_.Options.InstallPath);
  return std::any_of(left_.begin(), left_.end(),
                     [&folder](const LeftTree& tree) { return SameFileName(tree.folder, folder); });
}

void MainUnit::LeaveInUseForRestart() {
  if (left_.empty())
    return;
  const std::wstring holders = HoldersText(left_, host_.HoldersOf(FilesInUse(left_)));
  const std::wstring left = LeftItemsText(left_) + (holders.empty() ? L"" : L" ") + holders;
  const std::wstring refused = host_.RemoveAtRestart(RestartPlan(left_));
  if (!refused.empty()) {
    left_page_text_ = LeftItemsText(left_, L"\n") + L"\nThey cannot wait for the restart: " + refused;
    throw platform::OsError(left + L" They cannot wait for the restart: " + refused);
  }
  state_.RestartRequired = true;
  left_page_text_ = AtRestartText(left_) + L"\n" + LeftItemsText(left_, L"\n");
  Log(L"step 2: " + AtRestartText(left_) + L" " + left);
  ConsoleEcho(L"(!) " + AtRestartText(left_) + L" " + left);
}

}  // namespace app
