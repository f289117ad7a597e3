#pragma once
// How a full key path ("HKLM\Software\App", "Computer\HKEY_CURRENT_USER\...", "Software\App") becomes a hive
// and a key path below it.

#include <string>
#include <string_view>

#include "orb/hive_names.h"

namespace orb {

enum class HiveNameRule {
  AllNamesUpperCased,  // the utility pack: every accepted name, the segment upper-cased first
  LongNamesExact,      // the framework: the five long names, exactly as written
};

struct RegistryPathRules {
  HiveValue default_hive = kHiveCurrentUser;
  bool automatic_hive = true;
  HiveNameRule names = HiveNameRule::AllNamesUpperCased;
};

struct ResolvedRegistryPath {
  HiveValue hive = kHiveCurrentUser;
  std::wstring key;  // below the hive, without leading or trailing "\"; "" is the hive's root
  // False when the path names nothing usable: an empty segment (doubled, leading or extra trailing "\"),
  // a segment longer than the registry allows, or no hive and no key at all.
  bool valid = false;
};

inline constexpr size_t kMaxKeyNameLength = 255;

ResolvedRegistryPath ResolveRegistryPath(std::wstring_view path, const RegistryPathRules& rules);

// A key path split into the parent's path and the last segment ("A\B\C" gives "A\B" and "C").
struct KeyInParent {
  std::wstring parent;
  std::wstring name;
};
KeyInParent SplitKeyPath(const std::wstring& key);

// The key path joined with a child name.
std::wstring JoinKeyPath(const std::wstring& parent, const std::wstring& name);

// True when `inner` is `outer` or lies below it (key names compare ignoring ASCII case).
bool IsSameOrBelowKey(const std::wstring& outer, const std::wstring& inner);

}  // namespace orb
