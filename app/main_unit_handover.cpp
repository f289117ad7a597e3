// The copy's side of a relocated silent run: the hand-over is taken only from the real original, and
// anything else runs as a plain run that never touches the file the offer names.
#include "app/handover_trust.h"
#include "app/main_unit.h"
#include "platform/file_paths.h"

namespace app {

void MainUnit::TakeHandover() {
  const HandoverOffer offer = host_.OpenHandover();
  if (!offer.offered)
    return;
  const std::wstring refusal = RefuseHandover(host_, offer);
  if (!refusal.empty()) {
    // The log is not open yet: start-up writes the reason once it is.
    host_.DropHandover();
    handover_refusal_ = refusal;
    return;
  }
  original_file_ = offer.original_file;
  original_identity_ = host_.IdentityOf(original_file_);
}

void MainUnit::ConfirmHandover() {
  if (!HandsVerdictBack())
    return;
  const std::wstring refusal = RefuseOriginalOutsideInstallFolder(host_, original_file_, state_.Options.InstallPath);
  if (!refusal.empty()) {
    host_.DropHandover();
    original_file_.clear();
    handover_refusal_ = refusal;
    Log(L"hand-over ignored: " + refusal);
    return;
  }
  // Named as the install folder holds it, so that the folder's removal knows it by the report's spelling.
  original_file_ = platform::IncludeTrailingBackslash(state_.Options.InstallPath) +
                   platform::ExtractFileName(host_.FinalPath(original_file_));
}

}  // namespace app
