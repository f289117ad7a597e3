#pragma once
// The rules that keep the uninstall steps from deleting more than the application's own folders and key.

#include <string>
#include <vector>

namespace app {

// A folder that must never be deleted, with what it is in words ("the user profile").
struct ProtectedFolder {
  std::wstring path;
  std::wstring name;
};

// Why `path` must not be deleted, or "" when it may. Refused: an empty or relative path, a drive or share
// root, one of `protected_folders`, and any folder that contains one of them. Paths compare without regard
// to case after normalising slashes, "." and ".." segments, doubled or trailing backslashes and the
// "\\?\" prefix.
std::wstring RefuseFolderRemoval(const std::wstring& path, const std::vector<ProtectedFolder>& protected_folders);

// Why the registry record (a key path below the hive) must not be deleted, or "" when it may. Refused: a
// record that names no key, a top-level key of the hive, and keys that many programs share.
std::wstring RefuseRegistryRecordRemoval(const std::wstring& record);

}  // namespace app
