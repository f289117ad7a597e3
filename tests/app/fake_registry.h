/*
 * Answers registry lookups from preset fields, whatever key is asked; a deletion is only recorded,
 * so the key still exists to later lookups until the test sets registry_key_missing.
 */
#pragma once
// The registry as the tests say it is, and the deletions asked of it, recorded.

#include <string>
#include <utility>
#include <vector>

#include "app/host_registry.h"
#include "platform/os_error.h"
#include "registry_facts.h"

namespace app::testing {

class FakeRegistry : public virtual HostRegistry {
 public:
  void DeleteRegistryTree(const std::wstring& hive, const std::wstring& key) override {
    // Recorded before the throw, so registry_deletes also holds attempts that failed.
    registry_deletes.push_back({hive, key});
    if (registry_fails)
      throw platform::OsError(L"Cannot delete the registry key " + key, 5);
  }
  bool RegistryKeyExists(const std::wstring&, const std::wstring&) override { return !registry_key_missing; }
  RegistryKeyFacts InspectRegistryKey(const std::wstring& hive, const std::wstring& key) override {
    registry_inspections.push_back({hive, key});
    RegistryKeyFacts found = registry_key;
    // The flag can only take existence away: exists true with the flag set gives false, while the
    // other facts stay as the test set them.
    found.exists = found.exists && !registry_key_missing;
    return found;
  }

  bool registry_fails = false;
  bool registry_key_missing = false;
  RegistryKeyFacts registry_key = registry_shapes::KeyHolding({});  // what InspectRegistryKey finds
  std::vector<std::pair<std::wstring, std::wstring>> registry_inspections;
  std::vector<std::pair<std::wstring, std::wstring>> registry_deletes;
};

}  // namespace app::testing
