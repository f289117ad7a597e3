#pragma once
// Which registry keys to watch so that no change of a key's values goes unseen, whether or not the key
// exists yet. Keys are paths below one hive; "" is the hive itself.

#include <functional>
#include <string>
#include <vector>

namespace lyra {

struct FXKeyWatch {
  std::wstring Key;
  bool Subtree = false;  // the whole tree below Key, not only Key itself
  bool Names = false;    // keys created or deleted
  bool Values = false;   // values written or deleted

  bool operator==(const FXKeyWatch&) const = default;
};

// `Key` without empty parts ("A\\\\B\\" is "A\\B").
std::wstring NormalKeyPath(const std::wstring& Key);

// An existing key: its values, and its parent's subkeys, since a watch on a deleted key is not always told
// of the deletion. A missing key: everything below the nearest key above it that exists, so that the key's
// creation and the values written into it are seen; the watch is planned again after each change.
std::vector<FXKeyWatch> PlanKeyWatch(const std::wstring& Key, const std::function<bool(const std::wstring&)>& Exists);

}  // namespace lyra
