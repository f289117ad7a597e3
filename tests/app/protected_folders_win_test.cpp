/*
 * Checks RefuseFolderRemovalHere against the real folders of the machine that runs the tests, and
 * UninstallListRecords against registry records made for the purpose. The first tests take
 * StandardProtectedFolders once, look the same places up by other means and hand spellings,
 * aliases and subfolders of them to the refusal, where an empty string means the folder may be
 * deleted. The later tests build on two fixtures that remember the keys, folders and links they
 * make and remove them in TearDown. Cases that depend on Wine, an administrative share, links or
 * short names skip where the machine has none.
 */
#include <windows.h>
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/protected_folders_win.h"
#include "platform/folder_delete_win.h"
#include "platform/os_error.h"
#include "support/directory_link_win.h"
#include "support/machine_checks_win.h"

namespace app {
namespace {

using testing_support::WindowsFolder;

using testing_support::Variable;

// A failed lookup gives an empty string, which callers have to rule out before they build a path
// from it.
std::wstring CsidlFolder(int csidl) {
  wchar_t buffer[MAX_PATH] = {};
  return SUCCEEDED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer)) ? buffer : L"";
}

// GetTempPathW ends its result with a backslash, so callers append a name directly. The buffer
// holds MAX_PATH + 1 characters, the longest result the call can give, and stays empty if the call
// fails.
std::wstring TempFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, buffer);
  return buffer;
}

// The machine's own standard folders, found here through the older interfaces, are all refused.
TEST(RefuseFolderRemovalHereTest, RefusesTheStandardFoldersOfThisMachine) {
  const std::wstring folders[] = {
      WindowsFolder(),
      Variable(L"ProgramFiles"),
      Variable(L"USERPROFILE"),
      Variable(L"APPDATA"),
      Variable(L"LOCALAPPDATA"),
      TempFolder(),
      CsidlFolder(CSIDL_DESKTOPDIRECTORY),
      CsidlFolder(CSIDL_PERSONAL),
      CsidlFolder(CSIDL_PROGRAMS),
      CsidlFolder(CSIDL_STARTMENU),
      CsidlFolder(CSIDL_COMMON_APPDATA),
      CsidlFolder(CSIDL_COMMON_PROGRAMS),
      CsidlFolder(CSIDL_SYSTEM),
  };
  const std::vector<ProtectedFolder> places = StandardProtectedFolders();
  for (const std::wstring& folder : folders) {
    // An empty name means the lookup failed. The test stops here, since a refusal of an empty path
    // would prove nothing about the folder that was meant.
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(RefuseFolderRemovalHere(folder, places), L"") << testing::PrintToString(folder);
  }
}

// Places the older interfaces do not name: every known folder, the per-user programs folder, drive roots
// and the system's temporary folder; and everything inside the Windows folder.
TEST(RefuseFolderRemovalHereTest, RefusesThePlacesTheSystemEnumerates) {
  const std::vector<ProtectedFolder> places = StandardProtectedFolders();
  const std::wstring local = Variable(L"LOCALAPPDATA");
  const std::wstring profile = Variable(L"USERPROFILE");
  const std::wstring windows = WindowsFolder();
  // Some of these need not exist, "no such folder" least of all, and are still refused. The last
  // one is the drive's root: the first three characters of C:\Windows are C:\.
  const std::wstring cases[] = {
      local + L"\\Programs",         profile + L"\\Saved Games", profile + L"\\Contacts", profile + L"\\Links",
      profile + L"\\Searches",       windows + L"\\Temp",        windows + L"\\inf",      windows + L"\\syswow64\\wbem",
      windows + L"\\no such folder", windows.substr(0, 3),
  };
  for (const std::wstring& folder : cases)
    EXPECT_NE(RefuseFolderRemovalHere(folder, places), L"") << testing::PrintToString(folder);
  // The counterpart: Programs itself is protected, but a folder directly inside it may be an
  // application's own and has to pass.
  EXPECT_EQ(RefuseFolderRemovalHere(local + L"\\Programs\\Acme", places), L"");
}

// The same folder through the drive that shows the whole Unix tree (Wine), or through a share of the drive.
TEST(RefuseFolderRemovalHereTest, RefusesAnotherDriveThatNamesTheSameFolder) {
  const std::vector<ProtectedFolder> places = StandardProtectedFolders();
  const std::string unix_windows = testing_support::WineUnixPath(WindowsFolder());
  std::wstring alias;
  if (!unix_windows.empty() && unix_windows[0] == '/') {
    alias = L"Z:";
    for (char c : unix_windows)
      alias.push_back(c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c)));
  } else {
    // For C:\Windows this gives \\localhost\C$\Windows: the drive letter, the dollar sign of the
    // administrative share, then everything after the colon.
    alias = L"\\\\localhost\\" + WindowsFolder().substr(0, 1) + L"$" + WindowsFolder().substr(2);
  }
  // The share may be missing or closed to this account, and Z: may be mapped elsewhere. Without an
  // alias that can be reached there is nothing to compare.
  if (GetFileAttributesW(alias.c_str()) == INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "no other name of the Windows folder here";
  const std::wstring refusal = RefuseFolderRemovalHere(alias, places);
  EXPECT_NE(refusal.find(L"the Windows folder"), std::wstring::npos) << testing::PrintToString(refusal);
  // The folder that holds the system drive's folder (Wine's prefix) holds the Windows folder too.
  if (alias[0] == L'Z') {
    std::wstring prefix = alias;
    for (int up = 0; up < 3; ++up)  // windows, the drive's link "c:", dosdevices
      prefix = prefix.substr(0, prefix.find_last_of(L'\\'));
    EXPECT_NE(RefuseFolderRemovalHere(prefix, places), L"") << testing::PrintToString(prefix);
  }
}

// Reads where Windows keeps its profiles. RegGetValueW takes and returns the size in bytes, hence
// sizeof, and it expands variables such as %SystemDrive% in the value before it hands the text
// back. The caller checks for an empty result.
std::wstring ProfilesRoot() {
  wchar_t buffer[MAX_PATH] = {};
  DWORD size = sizeof buffer;
  RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList",
               L"ProfilesDirectory", RRF_RT_REG_SZ, nullptr, buffer, &size);
  return buffer;
}

// Looks for the reason anywhere in the message, so a test need not spell out the path in front of
// it. An empty refusal, which allows the deletion, never matches a reason.
bool Refused(const std::wstring& refusal, const wchar_t* reason) {
  return refusal.find(reason) != std::wstring::npos;
}

// Profiles that the profile list does not name are still profiles: the root's folders are refused by
// whatever name, the data folders inside one's own are not.
TEST(RefuseFolderRemovalHereTest, RefusesEveryFolderDirectlyInsideTheProfilesRoot) {
  const std::vector<ProtectedFolder> places = StandardProtectedFolders();
  const std::wstring root = ProfilesRoot();
  ASSERT_FALSE(root.empty());
  const std::wstring profile = Variable(L"USERPROFILE");
  // The last component of the profile path, "ann" for C:\Users\ann. The second folder below climbs
  // out of it again: C:\Users\ann\..\bob123 is C:\Users\bob123, directly inside the root. The
  // process id makes it unlikely that such a folder exists, so the spelling has to decide.
  const std::wstring user = profile.substr(profile.find_last_of(L'\\') + 1);
  const std::wstring pid = std::to_wstring(GetCurrentProcessId());
  for (const std::wstring& folder :
       {root + L"\\zed" + pid, root + L"\\" + user + L"\\..\\bob" + pid, root + L"\\zed" + pid + L"\\"}) {
    const std::wstring refusal = RefuseFolderRemovalHere(folder, places);
    EXPECT_TRUE(Refused(refusal, L"a user profile") || Refused(refusal, L"the user profile"))
        << testing::PrintToString(refusal);
  }
  EXPECT_EQ(RefuseFolderRemovalHere(Variable(L"LOCALAPPDATA") + L"\\Acme " + pid, places), L"");
  EXPECT_EQ(RefuseFolderRemovalHere(Variable(L"APPDATA") + L"\\Acme " + pid, places), L"");
}

// Shared components, by definition: nothing inside the common program files folders is one application's.
TEST(RefuseFolderRemovalHereTest, RefusesEverythingInsideTheCommonProgramFiles) {
  const std::vector<ProtectedFolder> places = StandardProtectedFolders();
  std::vector<std::wstring> roots = {CsidlFolder(CSIDL_PROGRAM_FILES_COMMON), Variable(L"CommonProgramFiles")};
  // This variable is set on 64-bit Windows only, so it is optional, while the two roots above must
  // be found.
  if (!Variable(L"CommonProgramW6432").empty())
    roots.push_back(Variable(L"CommonProgramW6432"));
  for (const std::wstring& root : roots) {
    ASSERT_FALSE(root.empty());
    // Folders one and two levels down, whether they exist or not: the rule covers the whole tree
    // and not just the direct children.
    for (const wchar_t* inside : {L"\\System", L"\\System\\ado", L"\\Microsoft Shared", L"\\Acme\\Updater"}) {
      const std::wstring refusal = RefuseFolderRemovalHere(root + inside, places);
      EXPECT_TRUE(Refused(refusal, L"it is inside a common program files folder")) << testing::PrintToString(refusal);
    }
  }
}

TEST(RefuseFolderRemovalHereTest, RefusesTheUnixTreeBehindTheRootDriveButNotThePrefixThroughIt) {
  // The root ends with a backslash, as in Z:\, because the names below are appended to it
  // directly.
  const std::wstring root = testing_support::UnixRootDrive();
  if (root.empty())
    GTEST_SKIP() << "no drive shows a Unix root here";
  const std::vector<ProtectedFolder> places = StandardProtectedFolders();
  const wchar_t* outside = L"it lies in the Unix file system outside the drives of the Wine prefix";
  // A folder that holds the prefix itself (a checkout below /tmp) is refused first for the Windows folder in it.
  std::string prefix = testing_support::WineUnixPath(L"C:\\");
  for (const std::wstring& folder :
       {root + L"usr", root + L"tmp\\gone " + std::to_wstring(GetCurrentProcessId()), root + L"tmp"}) {
    const std::wstring refusal = RefuseFolderRemovalHere(folder, places);
    // Turns Z:\tmp back into /tmp by dropping the root's characters and swapping the slashes, so
    // that it can be compared with the prefix's Unix path.
    std::string unix_folder =
        "/" + std::string(folder.begin() + static_cast<std::ptrdiff_t>(root.size()), folder.end());
    std::replace(unix_folder.begin(), unix_folder.end(), '\\', '/');
    // True when the prefix lies below this folder. The added slash keeps /tmp from matching a
    // prefix under /tmpfiles. In that case only some refusal is asked for, since another reason
    // may come first.
    const bool holds_prefix = prefix.rfind(unix_folder + "/", 0) == 0;
    EXPECT_TRUE(holds_prefix ? !refusal.empty() : Refused(refusal, outside)) << testing::PrintToString(refusal);
  }
  const std::wstring local = Variable(L"LOCALAPPDATA");
  const std::wstring through_z = testing_support::ThroughUnixRootDrive(testing_support::WineUnixPath(local));
  ASSERT_NE(GetFileAttributesW(through_z.c_str()), INVALID_FILE_ATTRIBUTES) << testing::PrintToString(through_z);
  EXPECT_TRUE(Refused(RefuseFolderRemovalHere(through_z, places), L"it is the local application data folder"));
  // An application's folder there is judged as what it is; one that is not there, by its spelling.
  const std::wstring acme = L"\\Acme " + std::to_wstring(GetCurrentProcessId());
  // Asked before the folder exists and again after it has been created, with the same path both
  // times. Only the existence of the folder changes the answer, so the order of these steps
  // matters.
  EXPECT_TRUE(Refused(RefuseFolderRemovalHere(through_z + acme, places), outside));
  // Created through its C: path and asked about through the Unix root's drive, so the second
  // answer depends on both names being seen as one folder.
  ASSERT_TRUE(CreateDirectoryW((local + acme).c_str(), nullptr));
  EXPECT_EQ(RefuseFolderRemovalHere(through_z + acme, places), L"");
  RemoveDirectoryW((local + acme).c_str());
}

// Makes uninstall records in the real registry and deletes them after each test. Make notes hive,
// path and view of each key, because a deletion needs all three to find the same key again.
class UninstallListRecordsTest : public testing::Test {
 protected:
  void TearDown() override {
    // The view has to be the one the key was made in; otherwise a 32-bit process would look for a
    // 64-bit key in the wrong half of the registry.
    for (const auto& [hive, key, view] : made_)
      RegDeleteKeyExW(hive, key.c_str(), view, 0);
  }
  // Creates one record and returns its path below the hive. A null location leaves InstallLocation
  // out altogether. The creation is checked with EXPECT because ASSERT can only be used in
  // functions that return void.
  std::wstring Make(HKEY hive, REGSAM view, const std::wstring& entry, const wchar_t* location) {
    const std::wstring key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + entry;
    HKEY made = nullptr;
    EXPECT_EQ(RegCreateKeyExW(hive, key.c_str(), 0, nullptr, 0, KEY_WRITE | view, nullptr, &made, nullptr),
              ERROR_SUCCESS);
    if (location != nullptr) {
      // The size of a REG_SZ value is counted in bytes and includes the terminating null.
      RegSetValueExW(made, L"InstallLocation", 0, REG_SZ, reinterpret_cast<const BYTE*>(location),
                     static_cast<DWORD>((wcslen(location) + 1) * sizeof(wchar_t)));
    }
    RegCloseKey(made);
    made_.emplace_back(hive, key, view);
    return key;
  }
  std::vector<std::tuple<HKEY, std::wstring, REGSAM>> made_;
};

// Each record that names an install location, once, with the hive and view it was found in.
TEST_F(UninstallListRecordsTest, ListsTheRecordsOfBothHivesAndViews) {
  // The process id in each entry name tells the test's own records from those the machine already
  // has, which the loop below filters out.
  const std::wstring pid = std::to_wstring(GetCurrentProcessId());
  const std::wstring user = Make(HKEY_CURRENT_USER, 0, L"Listed User " + pid, L"C:\\Apps\\User");
  const std::wstring machine = Make(HKEY_LOCAL_MACHINE, 0, L"Listed Machine " + pid, L"C:\\Apps\\Machine");
  const std::wstring wide = Make(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, L"Listed 64 " + pid, L"C:\\Apps\\64");
  Make(HKEY_CURRENT_USER, 0, L"Listed Without " + pid, nullptr);
  BOOL wow64 = FALSE;
  // other_view is relative to the process that asks. A 32-bit test on 64-bit Windows finds the
  // KEY_WOW64_64KEY record in the other view, while a 64-bit test finds it in its own.
  IsWow64Process(GetCurrentProcess(), &wow64);
  std::vector<std::tuple<orb::HiveValue, std::wstring, bool, std::wstring>> mine;
  for (const UninstallRecord& record : UninstallListRecords()) {
    if (record.key.find(pid) != std::wstring::npos)
      mine.emplace_back(record.hive, record.key, record.other_view, record.install_location);
  }
  using Row = std::tuple<orb::HiveValue, std::wstring, bool, std::wstring>;
  // The matcher wants exactly these rows in whatever order, so it also fails if a record turns up
  // twice or if the one without a location is listed.
  EXPECT_THAT(mine, testing::UnorderedElementsAre(Row{orb::kHiveCurrentUser, user, false, L"C:\\Apps\\User"},
                                                  Row{orb::kHiveLocalMachine, machine, false, L"C:\\Apps\\Machine"},
                                                  Row{orb::kHiveLocalMachine, wide, wow64 != FALSE, L"C:\\Apps\\64"}));
}

// Gives each test a folder of its own below the temporary folder, named after the test and the
// process id so that parallel runs do not meet.
class RefuseFolderRemovalHereFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = info->name();
    base_ = TempFolder() + L"protected_folders_" + std::wstring(name.begin(), name.end()) + L"_" +
            std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(base_.c_str(), nullptr));
  }
  void TearDown() override {
    // The link goes first. It may lead to the user profile, and the tree deletion that follows
    // should not come across it.
    if (!link_.empty())
      testing_support::RemoveDirectoryLink(link_);
    try {
      platform::DeleteTree(base_);
    } catch (const platform::OsError&) {
    }
  }
  std::wstring base_;
  // Empty while a test has made no link; TearDown goes by that.
  std::wstring link_;
};

TEST_F(RefuseFolderRemovalHereFolderTest, AllowsAnApplicationFolderBelowTheTemporaryFolder) {
  EXPECT_EQ(RefuseFolderRemovalHere(base_), L"");
}

// A folder that leads to the user profile through a link is the profile, whatever its name says.
TEST_F(RefuseFolderRemovalHereFolderTest, RefusesALinkThatLeadsToTheUserProfile) {
  link_ = base_ + L"\\innocent";
  if (!testing_support::MakeDirectoryLink(link_, Variable(L"USERPROFILE"))) {
    GTEST_SKIP() << "no directory link can be made here";
  }
  const std::wstring refusal = RefuseFolderRemovalHere(link_);
  // A result of 0 means the message starts with this text. What follows is left open, since the
  // spelling of the profile's real path depends on the machine.
  EXPECT_EQ(refusal.rfind(L"refusing to delete " + link_ + L" (the same folder as ", 0), 0u)
      << testing::PrintToString(refusal);
}

// The 8.3 form of a standard folder names the same folder.
TEST_F(RefuseFolderRemovalHereFolderTest, RefusesTheShortFormOfAStandardFolder) {
  const std::wstring program_files = Variable(L"ProgramFiles");
  wchar_t short_form[MAX_PATH] = {};
  const DWORD n = GetShortPathNameW(program_files.c_str(), short_form, MAX_PATH);
  // Zero means the call failed, MAX_PATH or more that the buffer was too small, and an unchanged
  // path that the volume keeps no short name such as PROGRA~1.
  if (n == 0 || n >= MAX_PATH || program_files == short_form)
    GTEST_SKIP() << "no short names here";
  EXPECT_NE(RefuseFolderRemovalHere(short_form), L"") << testing::PrintToString(std::wstring(short_form));
}

}  // namespace
}  // namespace app
