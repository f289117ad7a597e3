#pragma once
// The machine as the uninstaller sees it: the registry.

#include <string>

#include "app/removal_guard.h"

namespace app {

class HostRegistry {
 public:
  virtual ~HostRegistry() = default;

  // Deletes `key` with its subkeys below the hive named `hive` (HKEY_CURRENT_USER when it names none) when
  // it exists. Raises platform::OsError when an existing key is not deleted.
  virtual void DeleteRegistryTree(const std::wstring& hive, const std::wstring& key) = 0;
  virtual bool RegistryKeyExists(const std::wstring& hive, const std::wstring& key) = 0;
  // What `key` below `hive` is, found as DeleteRegistryTree reaches it: each key from the hive down opened
  // itself (a registry link is not followed), in the same registry view.
  virtual RegistryKeyFacts InspectRegistryKey(const std::wstring& hive, const std::wstring& key) = 0;
};

}  // namespace app
