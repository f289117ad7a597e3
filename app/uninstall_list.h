#pragma once
// The records of the system's uninstall list, as far as the removal guards read them: which folder each
// names as its install location, and which one is the record that the report names.

#include <string>

#include "app/removal_guard.h"
#include "orb/hive_names.h"

namespace app {

struct UninstallRecord {
  orb::HiveValue hive = orb::kHiveCurrentUser;  // the current user's or the machine's
  std::wstring key;                             // below the hive, "Software\...\Uninstall\<entry>"
  // Found only through the machine's 64-bit view, which this 32-bit program's keys (the report's record
  // among them) never reach.
  bool other_view = false;
  std::wstring install_location;  // as the record holds it
  ResolvedFolder resolved{};      // what its folder (InstallLocationFolder) is; empty when nothing is there
};

// The record's full name, for messages.
std::wstring RecordName(const UninstallRecord& record);

// Whether `record` is the key that the report names (`hive` and `key` as the report writes them, the hive
// by the exact hive names): the same key, letter case and empty segments aside; in the machine's keys also
// when one of them names the 32-bit view ("Software\Wow6432Node\...") and the other does not.
bool IsReportedRecord(const UninstallRecord& record, const std::wstring& hive, const std::wstring& key);

// An "InstallLocation" value as a folder path: without surrounding blanks and double quotes; "" when it is
// no drive or share path.
std::wstring InstallLocationFolder(const std::wstring& value);

}  // namespace app
