#include <windows.h>

#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>

#include "app/protected_folders_win.h"
#include "platform/folder_delete_win.h"
#include "platform/os_error.h"
#include "support/directory_link_win.h"

namespace app {
namespace {

std::wstring Variable(const wchar_t* name) {
  wchar_t buffer[MAX_PATH + 1] = {};
  const DWORD n = GetEnvironmentVariableW(name, buffer, MAX_PATH + 1);
  return n > 0 && n <= MAX_PATH ? std::wstring(buffer, n) : std::wstring();
}

std::wstring CsidlFolder(int csidl) {
  wchar_t buffer[MAX_PATH] = {};
  return SUCCEEDED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer)) ? buffer : L"";
}

std::wstring TempFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, buffer);
  return buffer;
}

std::wstring WindowsFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  GetWindowsDirectoryW(buffer, MAX_PATH + 1);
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
  const std::wstring cases[] = {
      local + L"\\Programs",         profile + L"\\Saved Games", profile + L"\\Contacts", profile + L"\\Links",
      profile + L"\\Searches",       windows + L"\\Temp",        windows + L"\\inf",      windows + L"\\syswow64\\wbem",
      windows + L"\\no such folder", windows.substr(0, 3),
  };
  for (const std::wstring& folder : cases)
    EXPECT_NE(RefuseFolderRemovalHere(folder, places), L"") << testing::PrintToString(folder);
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
    alias = L"\\\\localhost\\" + WindowsFolder().substr(0, 1) + L"$" + WindowsFolder().substr(2);
  }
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
    if (!link_.empty())
      testing_support::RemoveDirectoryLink(link_);
    try {
      platform::DeleteTree(base_);
    } catch (const platform::OsError&) {
    }
  }
  std::wstring base_;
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
  EXPECT_EQ(refusal.rfind(L"refusing to delete " + link_ + L" (the same folder as ", 0), 0u)
      << testing::PrintToString(refusal);
}

// The 8.3 form of a standard folder names the same folder.
TEST_F(RefuseFolderRemovalHereFolderTest, RefusesTheShortFormOfAStandardFolder) {
  const std::wstring program_files = Variable(L"ProgramFiles");
  wchar_t short_form[MAX_PATH] = {};
  const DWORD n = GetShortPathNameW(program_files.c_str(), short_form, MAX_PATH);
  if (n == 0 || n >= MAX_PATH || program_files == short_form)
    GTEST_SKIP() << "no short names here";
  EXPECT_NE(RefuseFolderRemovalHere(short_form), L"") << testing::PrintToString(std::wstring(short_form));
}

}  // namespace
}  // namespace app
