// Path resolution must never crash, and a path it accepts must name usable key segments only.
#include <cstddef>
#include <cstdint>
#include <string>

#include "orb/registry_path.h"
#include "platform/strings.h"

namespace {

// Traps instead of returning an error, so that the fuzzer stops and keeps the input that broke a
// rule.
void Check(bool condition) {
  if (!condition)
    __builtin_trap();
}

bool KnownHive(orb::HiveValue hive) {
  return hive >= orb::kHiveClassesRoot && hive <= orb::kHiveDynData;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring path = platform::Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
  // The first and third sets differ only in how hive names are matched. The second turns the
  // automatic hive off, so whatever hive name the path holds, the default hive must come back.
  const orb::RegistryPathRules rule_sets[] = {
      {orb::kHiveCurrentUser, true, orb::HiveNameRule::AllNamesUpperCased},
      {orb::kHiveLocalMachine, false, orb::HiveNameRule::AllNamesUpperCased},
      {orb::kHiveCurrentUser, true, orb::HiveNameRule::LongNamesExact},
  };
  for (const orb::RegistryPathRules& rules : rule_sets) {
    const orb::ResolvedRegistryPath resolved = orb::ResolveRegistryPath(path, rules);
    // Tested before `valid` is looked at: a refused path must still carry a known hive.
    Check(KnownHive(resolved.hive));
    if (!rules.automatic_hive)
      Check(resolved.hive == rules.default_hive);
    if (!resolved.valid)
      continue;
    const std::wstring& key = resolved.key;
    Check(key.size() <= path.size());
    // A valid path may resolve to an empty key; front() and back() below need at least one
    // character.
    if (key.empty())
      continue;
    Check(key.front() != L'\\' && key.back() != L'\\');
    Check(key.find(L"\\\\") == std::wstring::npos);
    for (const std::wstring& segment : platform::Split(key, L'\\')) {
      Check(!segment.empty() && segment.size() <= orb::kMaxKeyNameLength);
    }
    const orb::KeyInParent split = orb::SplitKeyPath(key);
    Check(!split.name.empty());
    // Splitting must lose nothing: joining the two halves gives the same key again, with no
    // separator added or dropped.
    Check(orb::JoinKeyPath(split.parent, split.name) == key);
    Check(orb::IsSameOrBelowKey(split.parent, key));
  }
  return 0;
}
