#pragma once
// What the machine finds on a registry record's way, in the shapes the tests need.

#include <string>
#include <utility>
#include <vector>

#include "app/removal_guard.h"

namespace app::registry_shapes {

// A key that is there, with these subkeys.
inline RegistryKeyFacts KeyHolding(std::vector<std::wstring> subkeys) {
  RegistryKeyFacts found;
  found.exists = true;
  found.subkeys = std::move(subkeys);
  return found;
}

inline RegistryKeyFacts MissingKey() {
  return RegistryKeyFacts{};
}

// `link` (below the hive) on the way is a registry link to `target`.
inline RegistryKeyFacts LinkOnTheWay(std::wstring link, std::wstring target) {
  RegistryKeyFacts found;
  found.link = std::move(link);
  found.link_target = std::move(target);
  return found;
}

// `key` (below the hive) on the way is there but cannot be opened.
inline RegistryKeyFacts UnreadableOnTheWay(std::wstring key) {
  RegistryKeyFacts found;
  found.unreadable = std::move(key);
  return found;
}

}  // namespace app::registry_shapes
