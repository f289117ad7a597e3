#include <windows.h>

#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>

#include "app/protected_folders.h"
#include "platform/folder_delete.h"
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
  for (const std::wstring& folder : folders) {
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(RefuseFolderRemovalHere(folder), L"") << testing::PrintToString(folder);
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
