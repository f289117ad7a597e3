/*
 * Tests the translation between registry root names and hive values in both directions. One shared
 * table feeds the two general lookups, so they cannot disagree about which names are known, and a
 * second, shorter list covers the stricter framework rule. Matching is exact throughout: case,
 * trailing blanks and a trailing backslash all make a name unknown.
 */
#include "orb/hive_names.h"

#include <gtest/gtest.h>

namespace {

using orb::HiveValue;

// One letter can decide the result: HKEY_USER is the current user, while HKEY_USERS is the hive of
// all users. Rejected rows carry 0 as a filler that is not compared.
struct NameCase {
  const wchar_t* name;
  bool accepted;
  HiveValue hive;  // when accepted
};

// Every accepted name, and near misses that must not be taken for a hive.
const NameCase kNames[] = {
    {L"HKEY_CLASSES_ROOT", true, orb::kHiveClassesRoot},
    {L"HKCR", true, orb::kHiveClassesRoot},
    {L"HKEY_CLASSES", true, orb::kHiveClassesRoot},
    {L"HKEY_CURRENT_USER", true, orb::kHiveCurrentUser},
    {L"HKCU", true, orb::kHiveCurrentUser},
    {L"HKEY_USER", true, orb::kHiveCurrentUser},
    {L"HKEY_LOCAL_MACHINE", true, orb::kHiveLocalMachine},
    {L"HKLM", true, orb::kHiveLocalMachine},
    {L"HKEY_MACHINE", true, orb::kHiveLocalMachine},
    {L"HKEY_USERS", true, orb::kHiveUsers},
    {L"HKU", true, orb::kHiveUsers},
    {L"HKEY_CURRENT_CONFIG", true, orb::kHiveCurrentConfig},
    {L"HKCC", true, orb::kHiveCurrentConfig},
    {L"HKEY_CONFIG", true, orb::kHiveCurrentConfig},
    {L"HKEY_PERFORMANCE_DATA", true, orb::kHivePerformanceData},
    {L"HKPD", true, orb::kHivePerformanceData},
    {L"HKEY_DYN_DATA", true, orb::kHiveDynData},
    {L"HKEY_DD", true, orb::kHiveDynData},
    {L"hklm", false, 0},
    {L"Hkey_Local_Machine", false, 0},
    {L"HKLM ", false, 0},
    {L"HKLM\\", false, 0},
    {L"", false, 0},
    {L"Computer", false, 0},
    {L"HKDD", false, 0},
};

TEST(HiveNamesTest, StringToHiveExAcceptsExactlyTheTableNames) {
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(testing::Message() << "name \"" << c.name << "\"");
    // A marker that no row expects. It shows that a failed lookup leaves the caller's variable
    // untouched, and that a successful one really writes to it.
    HiveValue hive = 0x1234;
    EXPECT_EQ(orb::StringToHiveEx(c.name, hive), c.accepted);
    EXPECT_EQ(hive, c.accepted ? c.hive : 0x1234u) << "an unknown name leaves the hive alone";
  }
}

// The default is itself a valid hive, so rows for the current user look alike whether found or
// not. The two checks after the loop separate the cases: HKLM must give another hive, and its
// lowercase form must give the default.
TEST(HiveNamesTest, StringToHiveFallsBackToTheDefault) {
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(testing::Message() << "name \"" << c.name << "\"");
    EXPECT_EQ(orb::StringToHive(c.name, orb::kHiveCurrentUser), c.accepted ? c.hive : orb::kHiveCurrentUser);
  }
  EXPECT_EQ(orb::StringToHive(L"HKLM", orb::kHiveCurrentUser), orb::kHiveLocalMachine);
  EXPECT_EQ(orb::StringToHive(L"hklm", orb::kHiveCurrentUser), orb::kHiveCurrentUser);
}

// The way back is not a full inverse: an alias such as HKCR maps to a hive whose name comes back
// as HKEY_CLASSES_ROOT. Values outside the list, 0 among them, give a fixed text and no error.
TEST(HiveNamesTest, HiveToStringGivesTheLongNameOrUnknown) {
  const struct {
    HiveValue hive;
    const wchar_t* name;
  } cases[] = {
      {orb::kHiveClassesRoot, L"HKEY_CLASSES_ROOT"},
      {orb::kHiveCurrentUser, L"HKEY_CURRENT_USER"},
      {orb::kHiveLocalMachine, L"HKEY_LOCAL_MACHINE"},
      {orb::kHiveUsers, L"HKEY_USERS"},
      {orb::kHiveCurrentConfig, L"HKEY_CURRENT_CONFIG"},
      {orb::kHivePerformanceData, L"HKEY_PERFORMANCE_DATA"},
      {orb::kHiveDynData, L"HKEY_DYN_DATA"},
      {0x80000007u, L"Unknown"},
      {0, L"Unknown"},
      {0xFFFFFFFFu, L"Unknown"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(orb::HiveToString(c.hive), c.name) << std::hex << c.hive;
  }
}

// Stricter than the general lookup, which also takes HKLM, HKEY_USER and the performance and
// dynamic data names. Callers therefore cannot swap one function for the other.
TEST(HiveNamesTest, FrameworkRuleTakesOnlyTheFiveLongNames) {
  const struct {
    const wchar_t* name;
    bool accepted;
    HiveValue hive;
  } cases[] = {
      {L"HKEY_CLASSES_ROOT", true, orb::kHiveClassesRoot},
      {L"HKEY_CURRENT_USER", true, orb::kHiveCurrentUser},
      {L"HKEY_LOCAL_MACHINE", true, orb::kHiveLocalMachine},
      {L"HKEY_USERS", true, orb::kHiveUsers},
      {L"HKEY_CURRENT_CONFIG", true, orb::kHiveCurrentConfig},
      {L"HKEY_PERFORMANCE_DATA", false, 0},
      {L"HKEY_DYN_DATA", false, 0},
      {L"HKLM", false, 0},
      {L"HKEY_USER", false, 0},
      {L"hkey_local_machine", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "name \"" << c.name << "\"");
    HiveValue hive = 0;
    EXPECT_EQ(orb::LongHiveNameToHive(c.name, hive), c.accepted);
    // The hive is compared for accepted names only; what a rejected name leaves in the variable is
    // not part of this test.
    if (c.accepted) {
      EXPECT_EQ(hive, c.hive);
    }
  }
}

}  // namespace
