/*
 * Compares the folders and expanded paths given by orb with the answers of Windows on the running
 * machine. The reference values come from the shell's folder functions, the process environment
 * and raw registry reads. The helpers turn these calls into strings and give an empty one on
 * failure, so tests assert that a value is there before they rely on it where two empty texts
 * could pass as equal.
 */
#include "orb/paths_win.h"

#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include "orb/run_mode.h"
#include "support/test_registry_key_win.h"

namespace {

// S_FALSE, the answer for a valid folder that does not exist, also ends in an empty result, as
// only S_OK is accepted.
std::wstring FolderFromShell(int csidl) {
  // SHGetFolderPathW takes no buffer length and expects room for MAX_PATH characters.
  wchar_t path[MAX_PATH] = {};
  if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK)
    return {};
  return path;
}

std::wstring KnownFolder(REFKNOWNFOLDERID id) {
  wchar_t* path = nullptr;
  std::wstring result;
  if (SHGetKnownFolderPath(id, 0, nullptr, &path) == S_OK)
    result = path;
  // The shell allocates the text and the caller must free it, also after a failed call; a null
  // pointer is allowed here. The copy in result is made before this.
  CoTaskMemFree(path);
  return result;
}

std::wstring Environment(const wchar_t* name) {
  // A variable holds at most 32767 characters, so with the terminator each value fits. The
  // returned count leaves the terminator out and is 0 for an undefined name.
  wchar_t value[32768] = {};
  const DWORD n = GetEnvironmentVariableW(name, value, 32768);
  return std::wstring(value, n);
}

class UserFolderTest : public ::testing::Test {
 protected:
  // A registry error during a windowless run does not open a message box, which would hold up the
  // tests until someone closed it.
  void SetUp() override { orb::SetWindowlessRun(true); }
};

TEST_F(UserFolderTest, ProgramsAndDesktopAreTheUsersRealFolders) {
  const std::wstring programs = orb::GetUserFolder(orb::TUserFolder::Programs);
  const std::wstring desktop = orb::GetUserFolder(orb::TUserFolder::Desktop);
  ASSERT_FALSE(programs.empty());
  ASSERT_FALSE(desktop.empty());
  EXPECT_EQ(programs, FolderFromShell(CSIDL_PROGRAMS));
  EXPECT_EQ(programs, KnownFolder(FOLDERID_Programs));
  // CSIDL_DESKTOPDIRECTORY is the folder on disk; CSIDL_DESKTOP would name the root of the shell's
  // namespace.
  EXPECT_EQ(desktop, FolderFromShell(CSIDL_DESKTOPDIRECTORY));
  EXPECT_EQ(desktop, KnownFolder(FOLDERID_Desktop));
  EXPECT_EQ(desktop.find(L'%'), std::wstring::npos) << "the stored %USERPROFILE% is expanded";
}

TEST_F(UserFolderTest, EveryKindMatchesTheShell) {
  const struct {
    orb::TUserFolder kind;
    int csidl;
  } cases[] = {
      {orb::TUserFolder::UserProfile, CSIDL_PROFILE},        {orb::TUserFolder::AppData, CSIDL_APPDATA},
      {orb::TUserFolder::LocalAppData, CSIDL_LOCAL_APPDATA}, {orb::TUserFolder::Documents, CSIDL_PERSONAL},
      {orb::TUserFolder::Pictures, CSIDL_MYPICTURES},        {orb::TUserFolder::Music, CSIDL_MYMUSIC},
      {orb::TUserFolder::NetworkShortcuts, CSIDL_NETHOOD},   {orb::TUserFolder::Recent, CSIDL_RECENT},
      {orb::TUserFolder::StartMenu, CSIDL_STARTMENU},        {orb::TUserFolder::Startup, CSIDL_STARTUP},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(orb::GetUserFolder(c.kind), FolderFromShell(c.csidl)) << static_cast<int>(c.kind);
  }
  // Downloads has no CSIDL, so it is compared through its known-folder identifier.
  EXPECT_EQ(orb::GetUserFolder(orb::TUserFolder::Downloads), KnownFolder(FOLDERID_Downloads));
}

// Wine names the videos value "My Videos"; the folder is read from "My Video" and is "" without it.
TEST_F(UserFolderTest, VideosComeFromTheMyVideoValue) {
  // The raw read only finds out whether the value exists, which decides the expectation below.
  const testing_support::RawValue stored = testing_support::RawRead(
      HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", L"My Video");
  const std::wstring videos = orb::GetUserFolder(orb::TUserFolder::Videos);
  if (stored.found) {
    EXPECT_EQ(videos, FolderFromShell(CSIDL_MYVIDEO));
  } else {
    EXPECT_EQ(videos, L"");
  }
}

TEST(ExpandPathTest, ExpandsAgainstTheProcessEnvironment) {
  const std::wstring temp = Environment(L"TEMP");
  ASSERT_FALSE(temp.empty());
  ASSERT_NE(temp.back(), L'\\');
  wchar_t windows[MAX_PATH] = {};
  ASSERT_GT(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
  // The process id makes it very unlikely that a variable of this name exists.
  const std::wstring undefined = L"%UNINSTALLER_UNDEFINED_" + std::to_wstring(GetCurrentProcessId()) + L"%";
  const struct {
    std::wstring text, expected;
  } cases[] = {
      {L"%TEMP%\\", temp + L"\\"},
      {L"%temp%\\x", temp + L"\\x"},
      {L"%SYSTEMROOT%", windows},
      {undefined + L"\\x", undefined + L"\\x"},
      {L"%TEMP%\\folder\\%TEMP%", temp + L"\\folder\\" + temp},
      {L"C:\\no references", L"C:\\no references"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(orb::ExpandPath(c.text), c.expected);
  // TEMP is not empty and a backslash follows it, so there are at least two characters for substr
  // to take.
  const std::wstring with_slash = orb::ExpandPath(L"%TEMP%\\");
  EXPECT_NE(with_slash.substr(with_slash.size() - 2), L"\\\\") << "exactly one backslash at the end";
}

TEST(ExpandPathTest, ShellFolderNamesComeFromTheShellFoldersKeys) {
  const testing_support::RawValue desktop = testing_support::RawRead(
      HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", L"Desktop");
  ASSERT_TRUE(desktop.found);
  // The bytes are UTF-16 text, read up to the terminating null.
  const std::wstring path(reinterpret_cast<const wchar_t*>(desktop.bytes.data()));
  const testing_support::RawValue common = testing_support::RawRead(
      HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", L"Common Desktop");
  ASSERT_TRUE(common.found);
  const std::wstring common_path(reinterpret_cast<const wchar_t*>(common.bytes.data()));
  // The last row mixes both kinds of reference, so one call has to resolve the folder name and the
  // variable.
  const struct {
    std::wstring text, expected;
  } cases[] = {
      {L"shell:Desktop\\App.lnk", path + L"\\App.lnk"},
      {L"shell:Common Desktop", common_path},
      {L"SHELL:Desktop\\App.lnk", L"SHELL:Desktop\\App.lnk"},
      {L"shell:NoSuchFolder", L"shell:NoSuchFolder"},
      {L"shell:Desktop\\%TEMP%", path + L"\\" + Environment(L"TEMP")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(orb::ExpandPath(c.text), c.expected);
}

}  // namespace
