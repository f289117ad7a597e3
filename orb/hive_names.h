#pragma once
// Hive names and hive values. Values mirror the system's predefined keys (HKEY_CLASSES_ROOT is 0x80000000).

#include <cstdint>
#include <string>
#include <string_view>

namespace orb {

using HiveValue = std::uint32_t;

inline constexpr HiveValue kHiveClassesRoot = 0x80000000u;
inline constexpr HiveValue kHiveCurrentUser = 0x80000001u;
inline constexpr HiveValue kHiveLocalMachine = 0x80000002u;
inline constexpr HiveValue kHiveUsers = 0x80000003u;
inline constexpr HiveValue kHivePerformanceData = 0x80000004u;
inline constexpr HiveValue kHiveCurrentConfig = 0x80000005u;
inline constexpr HiveValue kHiveDynData = 0x80000006u;

// Long and short names, compared exactly (case-sensitive). True and `hive` set when `name` is one.
bool StringToHiveEx(std::wstring_view name, HiveValue& hive);
HiveValue StringToHive(std::wstring_view name, HiveValue default_hive);
// The long name of the hive, or "Unknown".
std::wstring HiveToString(HiveValue hive);

// The framework's narrower rule: only the five long names of the everyday hives, exactly as written.
bool LongHiveNameToHive(std::wstring_view name, HiveValue& hive);

}  // namespace orb
