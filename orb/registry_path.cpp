/*
 * Splits registry path text into a hive and a key, and holds the string rules for taking key paths
 * apart, joining and comparing them, without touching the registry.
 */
#include "orb/registry_path.h"

#include "platform/strings.h"

namespace orb {

namespace {

bool HasOnlyUsableSegments(std::wstring_view key) {
  if (key.empty()) return true;
  size_t start = 0;
  while (true) {
    // For "A\" the second round starts at the end, finds length 0 and rejects the path.
    const size_t end = key.find(L'\\', start);
    const size_t length = (end == std::wstring_view::npos ? key.size() : end) - start;
    if (length == 0 || length > kMaxKeyNameLength) return false;
    if (end == std::wstring_view::npos) return true;
    start = end + 1;
  }
}

}  // namespace

ResolvedRegistryPath ResolveRegistryPath(std::wstring_view path, const RegistryPathRules& rules) {
  std::wstring rest(path);
  // The added backslash lets a bare "HKLM" or "Computer" be matched like a longer path; the
  // matching pop_back below takes it off again.
  if (!platform::EndsWith(rest, L"\\")) rest += L'\\';
  if (platform::StartsWith(rest, L"Computer\\")) rest.erase(0, 9);

  ResolvedRegistryPath resolved;
  resolved.hive = rules.default_hive;
  bool named_hive = false;
  if (rules.automatic_hive) {
    const size_t slash = rest.find(L'\\');
    // A view into rest, so the lookup must finish before rest is erased.
    const std::wstring_view segment = std::wstring_view(rest).substr(0, slash);
    HiveValue hive = 0;
    const bool found = rules.names == HiveNameRule::AllNamesUpperCased
                           ? StringToHiveEx(platform::UpperAscii(segment), hive)
                           : LongHiveNameToHive(segment, hive);
    if (found) {
      resolved.hive = hive;
      rest.erase(0, slash + 1);
      named_hive = true;
    }
  }

  // What is left is "" (only a hive) or key segments each ending in "\"; a lone "\" is an empty segment.
  bool usable = true;
  if (!rest.empty()) {
    rest.pop_back();
    usable = !rest.empty() && HasOnlyUsableSegments(rest);
  }
  resolved.valid = usable && (named_hive || !rest.empty());
  resolved.key = std::move(rest);
  return resolved;
}

// An empty parent stands for the hive's root; JoinKeyPath reverses the split.
KeyInParent SplitKeyPath(const std::wstring& key) {
  const size_t slash = key.rfind(L'\\');
  if (slash == std::wstring::npos) return {L"", key};
  return {key.substr(0, slash), key.substr(slash + 1)};
}

std::wstring JoinKeyPath(const std::wstring& parent, const std::wstring& name) {
  return parent.empty() ? name : parent + L'\\' + name;
}

bool IsSameOrBelowKey(const std::wstring& outer, const std::wstring& inner) {
  if (inner.size() < outer.size()) return false;
  if (!platform::EqualsIgnoreAsciiCase(std::wstring_view(inner).substr(0, outer.size()), outer)) return false;
  // The backslash test keeps "App2" from counting as below "App". An empty outer key contains
  // everything in its hive.
  return inner.size() == outer.size() || outer.empty() || inner[outer.size()] == L'\\';
}

}  // namespace orb
