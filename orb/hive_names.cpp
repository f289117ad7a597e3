/*
 * Translates registry hive names to values and back by searching one small table. StringToHiveEx
 * accepts any name of a row, HiveToString returns the first, and LongHiveNameToHive matches first
 * names alone and skips two hives.
 */
#include "orb/hive_names.h"

#include <array>

namespace orb {

namespace {

struct HiveRow {
  HiveValue hive;
  std::array<std::wstring_view, 3> names;  // the first is the long name; unused slots are empty
};

constexpr std::array<HiveRow, 7> kHives{{
    {kHiveClassesRoot, {L"HKEY_CLASSES_ROOT", L"HKCR", L"HKEY_CLASSES"}},
    {kHiveCurrentUser, {L"HKEY_CURRENT_USER", L"HKCU", L"HKEY_USER"}},
    {kHiveLocalMachine, {L"HKEY_LOCAL_MACHINE", L"HKLM", L"HKEY_MACHINE"}},
    {kHiveUsers, {L"HKEY_USERS", L"HKU", L""}},
    {kHiveCurrentConfig, {L"HKEY_CURRENT_CONFIG", L"HKCC", L"HKEY_CONFIG"}},
    {kHivePerformanceData, {L"HKEY_PERFORMANCE_DATA", L"HKPD", L""}},
    {kHiveDynData, {L"HKEY_DYN_DATA", L"HKEY_DD", L""}},
}};

}  // namespace

bool StringToHiveEx(std::wstring_view name, HiveValue& hive) {
  // Unused slots are empty and would equal an empty name; without this test it would be taken for
  // HKEY_USERS, the first row with such a slot.
  if (name.empty()) return false;
  for (const HiveRow& row : kHives) {
    for (std::wstring_view accepted : row.names) {
      if (accepted == name) {
        hive = row.hive;
        return true;
      }
    }
  }
  return false;
}

HiveValue StringToHive(std::wstring_view name, HiveValue default_hive) {
  HiveValue hive = default_hive;
  return StringToHiveEx(name, hive) ? hive : default_hive;
}

std::wstring HiveToString(HiveValue hive) {
  for (const HiveRow& row : kHives) {
    if (row.hive == hive) return std::wstring(row.names[0]);
  }
  return L"Unknown";
}

bool LongHiveNameToHive(std::wstring_view name, HiveValue& hive) {
  for (const HiveRow& row : kHives) {
    // These two are refused even when their long name is spelled correctly, and `hive` then keeps
    // its old value.
    if (row.hive == kHivePerformanceData || row.hive == kHiveDynData) continue;
    if (row.names[0] == name) {
      hive = row.hive;
      return true;
    }
  }
  return false;
}

}  // namespace orb
