// The shell's answers without the shell loaded at start: the same as the shell's own.
#include "orb/shell_win.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/shell_library_win.h"

namespace {

TEST(ShellWinTest, AdministratorStatusIsTheShellsOwn) {
  EXPECT_EQ(orb::IsAdministrator(), IsUserAnAdmin() != FALSE);
}

TEST(ShellWinTest, KnownFolderPathComesFromTheShellLoadedOnDemand) {
  wchar_t* path = nullptr;
  ASSERT_TRUE(SUCCEEDED(platform::ShellKnownFolderPath(FOLDERID_Windows, KF_FLAG_DONT_VERIFY, &path)));
  ASSERT_NE(path, nullptr);
  const std::wstring found = path;
  CoTaskMemFree(path);
  wchar_t windows[MAX_PATH] = {};
  ASSERT_GT(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
  EXPECT_EQ(_wcsicmp(found.c_str(), windows), 0) << found;
}

}  // namespace
