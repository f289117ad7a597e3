#pragma once
// What a tree's deletion left on disk, and why: the failure it raises names each item, so that the run can
// tell people what stays and leave what is only in use for the next restart.

#include <string>
#include <utility>
#include <vector>

#include "platform/file_identity.h"
#include "platform/os_error.h"

namespace platform {

enum class LeftCause {
  InUse,       // another program holds it (a sharing or lock violation, or access denied while it runs)
  HoldsItems,  // a folder that stays because something in it stays
  Refused,     // the deletion would not take it: a link, replaced meanwhile, outside the tree, protected
  Failed,      // anything else: it could not be read, the system failed
};

struct LeftItem {
  std::wstring path;  // full, without the long-path prefix
  bool folder = false;
  LeftCause cause = LeftCause::Failed;
  FileIdentity identity;  // as the deletion read it; unknown where it could not tell
};

// One item to be removed when the system next starts, with the tree whose deletion left it.
struct RestartRemoval {
  std::wstring root;           // the tree's folder as it was deleted
  FileIdentity root_identity;  // what that folder was then
  LeftItem item;
};

// The cause of an item that a single deletion left, by the system's error code.
inline LeftCause LeftCauseOfError(unsigned long code) {
  constexpr unsigned long kAccessDenied = 5, kSharingViolation = 32, kLockViolation = 33, kDirNotEmpty = 145;
  if (code == kSharingViolation || code == kLockViolation || code == kAccessDenied)
    return LeftCause::InUse;
  return code == kDirNotEmpty ? LeftCause::HoldsItems : LeftCause::Failed;
}

// The message of a deletion that left `left` items: its first failure and the count.
inline std::wstring WithLeftCount(const std::wstring& first_failure, size_t left) {
  return first_failure + L" (" + std::to_wstring(left) + (left == 1 ? L" item was left)" : L" items were left)");
}

// The failure of a tree's deletion that left items behind. Its message is the one of any deletion failure:
// the first failure and how many items were left.
class TreeNotDeleted : public OsError {
 public:
  TreeNotDeleted(std::wstring message, unsigned long code, std::wstring first_failure, std::vector<LeftItem> left)
      : OsError(std::move(message), code), first_failure_(std::move(first_failure)), left_(std::move(left)) {}

  // The first failure alone ("Could not delete "...": Sharing violation."), without the count.
  const std::wstring& FirstFailure() const { return first_failure_; }
  // Every item left, the tree's own folder among them.
  const std::vector<LeftItem>& Left() const { return left_; }

 private:
  std::wstring first_failure_;
  std::vector<LeftItem> left_;
};

}  // namespace platform
