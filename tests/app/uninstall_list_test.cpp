#include "app/uninstall_list.h"

#include <gtest/gtest.h>

namespace app {
namespace {

constexpr wchar_t kEntry[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Acme";

struct ReportedCase {
  const char* name;
  UninstallRecord record;
  const wchar_t* hive;  // as the report writes them
  const wchar_t* key;
  bool reported;
};

class IsReportedRecordTest : public testing::TestWithParam<ReportedCase> {};

TEST_P(IsReportedRecordTest, KnowsTheRecordTheReportNames) {
  EXPECT_EQ(IsReportedRecord(GetParam().record, GetParam().hive, GetParam().key), GetParam().reported);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    IsReportedRecordTest,
    testing::Values(
        ReportedCase{"TheSameKey", {orb::kHiveCurrentUser, kEntry, false, L"C:\\A"}, L"HKCU", kEntry, true},
        ReportedCase{"LetterCaseAndEmptySegments",
                     {orb::kHiveCurrentUser, kEntry, false, L"C:\\A"},
                     L"HKEY_CURRENT_USER",
                     L"\\software\\\\MICROSOFT\\Windows\\CurrentVersion\\Uninstall\\acme\\",
                     true},
        ReportedCase{"AHiveThatIsNoneMeansTheCurrentUser",
                     {orb::kHiveCurrentUser, kEntry, false, L"C:\\A"},
                     L"hklm",
                     kEntry,
                     true},
        ReportedCase{"AnotherHive", {orb::kHiveLocalMachine, kEntry, false, L"C:\\A"}, L"HKCU", kEntry, false},
        ReportedCase{"AnotherEntry",
                     {orb::kHiveCurrentUser, kEntry, false, L"C:\\A"},
                     L"HKCU",
                     L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Acme2",
                     false},
        ReportedCase{"AKeyBelowTheEntry",
                     {orb::kHiveCurrentUser, kEntry, false, L"C:\\A"},
                     L"HKCU",
                     L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Acme\\Details",
                     false},
        ReportedCase{"TheMachinesKeyNamedThroughThe32BitView",
                     {orb::kHiveLocalMachine, kEntry, false, L"C:\\A"},
                     L"HKLM",
                     L"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Acme",
                     true},
        ReportedCase{"TheUsersKeysHaveNo32BitViewOfThatName",
                     {orb::kHiveCurrentUser, kEntry, false, L"C:\\A"},
                     L"HKCU",
                     L"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Acme",
                     false},
        ReportedCase{"TheMachines64BitView", {orb::kHiveLocalMachine, kEntry, true, L"C:\\A"}, L"HKLM", kEntry, false}),
    [](const testing::TestParamInfo<ReportedCase>& info) { return info.param.name; });

struct LocationCase {
  const wchar_t* value;
  const wchar_t* folder;
};

class InstallLocationFolderTest : public testing::TestWithParam<LocationCase> {};

TEST_P(InstallLocationFolderTest, TakesOnlyDriveAndSharePaths) {
  EXPECT_EQ(InstallLocationFolder(GetParam().value), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         InstallLocationFolderTest,
                         testing::Values(LocationCase{L"C:\\Program Files\\Acme", L"C:\\Program Files\\Acme"},
                                         LocationCase{L"  \"C:\\Program Files\\Acme\\\" ",
                                                      L"C:\\Program Files\\Acme\\"},
                                         LocationCase{L"d:/games/acme", L"d:/games/acme"},
                                         LocationCase{L"\\\\server\\apps\\Acme", L"\\\\server\\apps\\Acme"},
                                         LocationCase{L"\\\\?\\C:\\Acme", L"\\\\?\\C:\\Acme"},
                                         LocationCase{L"", L""},
                                         LocationCase{L"\"\"", L""},
                                         LocationCase{L"Acme", L""},
                                         LocationCase{L"C:Acme", L""},
                                         LocationCase{L"\\Acme", L""},
                                         LocationCase{L"1:\\Acme", L""}));

}  // namespace
}  // namespace app
