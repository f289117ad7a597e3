#include "app/removal_guard.h"

#include <gtest/gtest.h>

namespace app {
namespace {

const std::vector<ProtectedFolder> kProtected = {
    {L"C:\\Windows", L"the Windows folder"},
    {L"C:\\Program Files", L"a Program Files folder"},
    {L"C:\\Program Files (x86)", L"a Program Files folder"},
    {L"C:\\Users\\J\u00fcrgen", L"the user profile"},
    {L"C:\\Users\\J\u00fcrgen\\Desktop", L"the desktop"},
    {L"C:\\Users\\J\u00fcrgen\\AppData\\Roaming", L"the roaming application data folder"},
    {L"C:\\Users\\J\u00fcrgen\\AppData\\Local\\Temp\\", L"the temporary folder"},
    {L"\\\\server\\home\\j", L"the user profile"},
    {L"relative\\ignored", L"a folder that must not count"},
    {L"", L"nothing"},
};

struct FolderCase {
  const wchar_t* path;
  const wchar_t* refusal;  // "" when the folder may be deleted
};

class RefuseFolderRemovalTest : public testing::TestWithParam<FolderCase> {};

TEST_P(RefuseFolderRemovalTest, GivesTheReasonOrNothing) {
  EXPECT_EQ(RefuseFolderRemoval(GetParam().path, kProtected), GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Refused,
    RefuseFolderRemovalTest,
    testing::Values(
        FolderCase{L"", L"refusing to delete a folder: the path is empty"},
        FolderCase{L"  \t", L"refusing to delete a folder: the path is empty"},
        FolderCase{L"Acme\\App", L"refusing to delete Acme\\App: it is not an absolute path"},
        FolderCase{L".", L"refusing to delete .: it is not an absolute path"},
        FolderCase{L"\\Acme", L"refusing to delete \\Acme: it is not an absolute path"},
        FolderCase{L"C:Acme", L"refusing to delete C:Acme: it is not an absolute path"},
        FolderCase{L"C:", L"refusing to delete C:: it is not an absolute path"},
        FolderCase{L"C:\\", L"refusing to delete C:\\: it is the root of a drive"},
        FolderCase{L"d:/", L"refusing to delete d:/: it is the root of a drive"},
        FolderCase{L"C:\\Acme\\..", L"refusing to delete C:\\Acme\\..: it is the root of a drive"},
        FolderCase{L"C:\\..\\..", L"refusing to delete C:\\..\\..: it is the root of a drive"},
        FolderCase{L"\\\\?\\C:\\", L"refusing to delete \\\\?\\C:\\: it is the root of a drive"},
        FolderCase{L"\\\\server\\share", L"refusing to delete \\\\server\\share: it is the root of a share"},
        FolderCase{L"\\\\server\\share\\\\", L"refusing to delete \\\\server\\share\\\\: it is the root of a share"},
        FolderCase{L"\\\\server", L"refusing to delete \\\\server: it is the root of a share"},
        FolderCase{L"\\\\?\\UNC\\server\\share",
                   L"refusing to delete \\\\?\\UNC\\server\\share: it is the root of a share"},
        FolderCase{L"C:\\Windows", L"refusing to delete C:\\Windows: it is the Windows folder"},
        FolderCase{L"c:\\WINDOWS\\", L"refusing to delete c:\\WINDOWS\\: it is the Windows folder"},
        FolderCase{L"C:/Windows/.", L"refusing to delete C:/Windows/.: it is the Windows folder"},
        FolderCase{L"C:\\Windows.", L"refusing to delete C:\\Windows.: it is the Windows folder"},
        FolderCase{L"C:\\Acme\\..\\Windows", L"refusing to delete C:\\Acme\\..\\Windows: it is the Windows folder"},
        FolderCase{L"\\\\?\\C:\\Windows", L"refusing to delete \\\\?\\C:\\Windows: it is the Windows folder"},
        FolderCase{L"C:\\\\Program Files\\\\",
                   L"refusing to delete C:\\\\Program Files\\\\: it is a Program Files folder"},
        FolderCase{L"C:\\Program Files (x86)\\Acme\\..",
                   L"refusing to delete C:\\Program Files (x86)\\Acme\\..: it is a Program Files folder"},
        FolderCase{L"C:\\USERS\\J\u00dcRGEN", L"refusing to delete C:\\USERS\\J\u00dcRGEN: it is the user profile"},
        FolderCase{L"C:\\Users\\J\u00fcrgen\\AppData\\Local\\Temp",
                   L"refusing to delete C:\\Users\\J\u00fcrgen\\AppData\\Local\\Temp: it is the temporary folder"},
        FolderCase{L"C:\\Users",
                   L"refusing to delete C:\\Users: it contains the user profile (C:\\Users\\J\u00fcrgen)"},
        FolderCase{L"C:\\Users\\J\u00fcrgen\\AppData",
                   L"refusing to delete C:\\Users\\J\u00fcrgen\\AppData: it contains the roaming application data "
                   L"folder (C:\\Users\\J\u00fcrgen\\AppData\\Roaming)"},
        FolderCase{L"\\\\SERVER\\Home\\J", L"refusing to delete \\\\SERVER\\Home\\J: it is the user profile"},
        FolderCase{L"relative\\ignored\\..\\..\\C:\\x",
                   L"refusing to delete relative\\ignored\\..\\..\\C:\\x: it is not an absolute path"}));

INSTANTIATE_TEST_SUITE_P(Allowed,
                         RefuseFolderRemovalTest,
                         testing::Values(FolderCase{L"C:\\Program Files\\Acme", L""},
                                         FolderCase{L"C:\\Program Files (x86)\\Acme\\App\\", L""},
                                         FolderCase{L"\\\\?\\C:\\Program Files\\Acme", L""},
                                         FolderCase{L"C:\\Users\\J\u00fcrgen\\AppData\\Roaming\\Acme", L""},
                                         FolderCase{L"C:\\Users\\J\u00fcrgen\\AppData\\Local\\Temp\\uninstall-test",
                                                    L""},
                                         FolderCase{L"C:\\Users\\J\u00fcrgen\\Desktop\\Acme", L""},
                                         FolderCase{L"C:\\Users\\Other", L""},
                                         FolderCase{L"C:\\Windows2", L""},
                                         FolderCase{L"C:\\Users\\J\u00fcrgen2", L""},
                                         FolderCase{L"D:\\Windows", L""},
                                         FolderCase{L"\\\\server\\share\\Acme", L""},
                                         FolderCase{L"\\\\server\\home\\j\\App", L""}));

TEST(RefuseFolderRemovalTest, WithoutProtectedFoldersOnlyThePathRulesApply) {
  EXPECT_EQ(RefuseFolderRemoval(L"C:\\Windows", {}), L"");
  EXPECT_NE(RefuseFolderRemoval(L"C:\\", {}), L"");
}

struct RecordCase {
  const wchar_t* record;
  bool refused;
};

class RefuseRegistryRecordRemovalTest : public testing::TestWithParam<RecordCase> {};

TEST_P(RefuseRegistryRecordRemovalTest, RefusesOnlyHiveLevelAndSharedKeys) {
  const std::wstring refusal = RefuseRegistryRecordRemoval(GetParam().record);
  if (GetParam().refused) {
    EXPECT_EQ(refusal.rfind(L"refusing to delete the registry key \"" + std::wstring(GetParam().record) + L"\": ", 0),
              0u)
        << testing::PrintToString(refusal);
  } else {
    EXPECT_EQ(refusal, L"");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    RefuseRegistryRecordRemovalTest,
    testing::Values(RecordCase{L"", true},
                    RecordCase{L"\\", true},
                    RecordCase{L"\\\\\\", true},
                    RecordCase{L"Software", true},
                    RecordCase{L"SYSTEM", true},
                    RecordCase{L"\\Software\\", true},
                    RecordCase{L"Software\\Microsoft", true},
                    RecordCase{L"software\\microsoft\\", true},
                    RecordCase{L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", true},
                    RecordCase{L"Software\\\\Microsoft\\Windows\\CurrentVersion\\UNINSTALL\\", true},
                    RecordCase{L"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall", true},
                    RecordCase{L"Software\\Classes", true},
                    RecordCase{L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", true},
                    RecordCase{L"SYSTEM\\CurrentControlSet\\Services", true},
                    RecordCase{L"Software\\Acme", false},
                    RecordCase{L"Software\\Acme\\App", false},
                    RecordCase{L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\App", false},
                    RecordCase{L"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{GUID}", false},
                    RecordCase{L"Software\\Classes\\AcmeFile", false},
                    RecordCase{L"Software\\Microsoft2", false}));

TEST(RefuseRegistryRecordRemovalTest, SaysWhy) {
  EXPECT_EQ(RefuseRegistryRecordRemoval(L"Software"),
            L"refusing to delete the registry key \"Software\": it is a top-level key of the hive");
  EXPECT_EQ(RefuseRegistryRecordRemoval(L""),
            L"refusing to delete the registry key \"\": it names no key below the hive");
  EXPECT_EQ(RefuseRegistryRecordRemoval(L"Software\\Microsoft"),
            L"refusing to delete the registry key \"Software\\Microsoft\": other programs share it");
}

}  // namespace
}  // namespace app
