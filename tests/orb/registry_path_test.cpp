/*
 * Checks how a registry path written as text becomes a hive and a key below it, and how such keys
 * are split, joined and compared. The main table pairs each path with one of four rule sets, and
 * ResolveRegistryPath answers with a validity flag, a hive and a key. The rule sets share the same
 * rows of one table, so a path can be seen giving different answers under different rules.
 */
#include "orb/registry_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using orb::HiveNameRule;
using orb::RegistryPathRules;

// The fields are the hive taken when the path names none, whether a hive name in the path is
// honoured, and which spellings count as hive names.
const RegistryPathRules kAutomatic{orb::kHiveCurrentUser, true, HiveNameRule::AllNamesUpperCased};
// Differs from kAutomatic only in the default hive. HKEY_CURRENT_USER\Software is run with this
// set, so the expected hive can only come from the path itself.
const RegistryPathRules kMachineDefault{orb::kHiveLocalMachine, true, HiveNameRule::AllNamesUpperCased};
// With false, a leading hive name is an ordinary key name: HKCU\Software stays whole below the
// local machine hive.
const RegistryPathRules kManualMachine{orb::kHiveLocalMachine, false, HiveNameRule::AllNamesUpperCased};
// Only long names in their exact case count here, so HKLM\Software and hkey_local_machine\Software
// are both keys below the current user.
const RegistryPathRules kFramework{orb::kHiveCurrentUser, true, HiveNameRule::LongNamesExact};

struct PathCase {
  const char* what;
  std::wstring path;
  RegistryPathRules rules;
  bool valid;
  orb::HiveValue hive;  // when valid
  std::wstring key;     // when valid
};

// Windows limits a key name to 255 characters, so a segment of this length is still accepted while
// the one of 300 is refused.
const std::wstring kLong255(255, L'k');
const std::wstring kLong300(300, L'k');

const PathCase kPaths[] = {
    {"short name", L"HKLM\\Software\\App", kAutomatic, true, orb::kHiveLocalMachine, L"Software\\App"},
    {"lower-case name is upper-cased", L"hklm\\Software\\App", kAutomatic, true, orb::kHiveLocalMachine,
     L"Software\\App"},
    {"long name", L"HKEY_CURRENT_USER\\Software", kMachineDefault, true, orb::kHiveCurrentUser, L"Software"},
    {"editor address", L"Computer\\HKEY_CURRENT_USER\\Software\\App", kAutomatic, true, orb::kHiveCurrentUser,
     L"Software\\App"},
    {"editor prefix is case-sensitive", L"computer\\HKLM\\Software", kMachineDefault, true, orb::kHiveLocalMachine,
     L"computer\\HKLM\\Software"},
    {"only the first Computer goes", L"Computer\\Computer\\HKCU", kMachineDefault, true, orb::kHiveLocalMachine,
     L"Computer\\HKCU"},
    {"no hive: default hive", L"Software\\App", kMachineDefault, true, orb::kHiveLocalMachine, L"Software\\App"},
    {"unknown hive is a key name", L"HKXX\\Software", kAutomatic, true, orb::kHiveCurrentUser, L"HKXX\\Software"},
    {"manual hive keeps a hive name", L"HKCU\\Software", kManualMachine, true, orb::kHiveLocalMachine,
     L"HKCU\\Software"},
    {"manual hive, no hive name", L"Software\\App", kManualMachine, true, orb::kHiveLocalMachine, L"Software\\App"},
    {"one trailing backslash", L"HKCU\\Software\\App\\", kAutomatic, true, orb::kHiveCurrentUser, L"Software\\App"},
    {"only a hive is its root", L"HKCU", kMachineDefault, true, orb::kHiveCurrentUser, L""},
    {"only a hive with backslash", L"HKLM\\", kAutomatic, true, orb::kHiveLocalMachine, L""},
    {"editor address of a hive", L"Computer\\HKLM", kAutomatic, true, orb::kHiveLocalMachine, L""},
    {"255-character segment", L"HKCU\\" + kLong255, kAutomatic, true, orb::kHiveCurrentUser, kLong255},
    {"performance data hive", L"HKPD\\x", kAutomatic, true, orb::kHivePerformanceData, L"x"},
    {"framework: long name", L"HKEY_LOCAL_MACHINE\\Software", kFramework, true, orb::kHiveLocalMachine, L"Software"},
    {"framework: short name is a key name", L"HKLM\\Software", kFramework, true, orb::kHiveCurrentUser,
     L"HKLM\\Software"},
    {"framework: no upper-casing", L"hkey_local_machine\\Software", kFramework, true, orb::kHiveCurrentUser,
     L"hkey_local_machine\\Software"},
    {"framework: no dynamic-data hive", L"HKEY_DYN_DATA\\x", kFramework, true, orb::kHiveCurrentUser,
     L"HKEY_DYN_DATA\\x"},
    {"framework: editor address", L"Computer\\HKEY_USERS\\x", kFramework, true, orb::kHiveUsers, L"x"},

    {"empty path", L"", kAutomatic, false, 0, L""},
    {"lone backslash", L"\\", kAutomatic, false, 0, L""},
    {"Computer alone", L"Computer", kAutomatic, false, 0, L""},
    {"Computer with backslash", L"Computer\\", kAutomatic, false, 0, L""},
    {"doubled backslash", L"HKCU\\Software\\\\App", kAutomatic, false, 0, L""},
    {"empty first key segment", L"HKCU\\\\Software", kAutomatic, false, 0, L""},
    {"hive and doubled backslash", L"HKCU\\\\", kAutomatic, false, 0, L""},
    {"doubled trailing backslash", L"HKCU\\Software\\App\\\\", kAutomatic, false, 0, L""},
    {"leading backslash", L"\\Software\\App", kAutomatic, false, 0, L""},
    {"300-character segment", L"HKCU\\Software\\" + kLong300 + L"\\x", kAutomatic, false, 0, L""},
    {"manual hive, empty path", L"", kManualMachine, false, 0, L""},
};

TEST(RegistryPathTest, ResolvesHiveAndKey) {
  for (const PathCase& c : kPaths) {
    SCOPED_TRACE(c.what);
    const orb::ResolvedRegistryPath resolved = orb::ResolveRegistryPath(c.path, c.rules);
    // A wrong flag ends the test here, since hive and key mean nothing for a path whose validity
    // is in doubt.
    ASSERT_EQ(resolved.valid, c.valid);
    // The hive 0 and the empty key in the refused rows are not compared.
    if (!c.valid)
      continue;
    EXPECT_EQ(resolved.hive, c.hive);
    EXPECT_EQ(resolved.key, c.key);
  }
}

// A key without a backslash is all name and has an empty parent.
TEST(RegistryPathTest, SplitsTheLastSegment) {
  const struct {
    std::wstring key, parent, name;
  } cases[] = {
      {L"Software\\Vendor\\App", L"Software\\Vendor", L"App"},
      {L"App", L"", L"App"},
      {L"", L"", L""},
  };
  for (const auto& c : cases) {
    const orb::KeyInParent split = orb::SplitKeyPath(c.key);
    EXPECT_EQ(split.parent, c.parent) << c.key;
    EXPECT_EQ(split.name, c.name) << c.key;
    // Joining must undo the split, and for App with its empty parent that means adding no
    // backslash in front. The empty key is left out of this check.
    if (!c.key.empty()) {
      EXPECT_EQ(orb::JoinKeyPath(split.parent, split.name), c.key);
    }
  }
}

// Case is ignored, and a match must end at a segment border: Software\App2 begins with
// Software\App but is not inside it. An empty outer key is the root of the hive and holds each key
// below it.
TEST(RegistryPathTest, RecognisesAKeyInsideAnother) {
  const struct {
    std::wstring outer, inner;
    bool inside;
  } cases[] = {
      {L"Software\\App", L"Software\\App", true},   {L"Software\\App", L"software\\APP\\Sub", true},
      {L"Software\\App", L"Software\\App2", false}, {L"Software\\App", L"Software", false},
      {L"Software\\App", L"Software\\Ap", false},   {L"", L"Software", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(orb::IsSameOrBelowKey(c.outer, c.inner), c.inside) << c.outer << " / " << c.inner;
  }
}

}  // namespace
