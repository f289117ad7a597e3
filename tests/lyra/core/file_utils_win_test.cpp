/*
 * Checks user folders, path expansion, file sizes and the Windows version on the running system,
 * with real files in the temp folder. Folders and paths must come out the same from lyra and orb.
 */
#include "lyra/core/file_utils_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>

#include "orb/run_mode.h"
#include "support/test_registry_key_win.h"

namespace {

TEST(FrameworkPathsTest, UserFoldersMatchTheUtilityPacks) {
  orb::SetWindowlessRun(true);
  // Relies on the values running from 0 up to Programs; a folder added after it would not be
  // covered.
  for (int kind = 0; kind <= static_cast<int>(orb::TUserFolder::Programs); ++kind) {
    const auto folder = static_cast<orb::TUserFolder>(kind);
    EXPECT_EQ(lyra::GetUserFolder(folder), orb::GetUserFolder(folder)) << kind;
  }
  // Two empty results would also have compared equal above.
  EXPECT_FALSE(lyra::GetUserFolder(orb::TUserFolder::Programs).empty());
  EXPECT_EQ(lyra::ExpandPath(L"%TEMP%\\x"), orb::ExpandPath(L"%TEMP%\\x"));
}

TEST(FrameworkPathsTest, GetFileSizeOfTheFirstMatch) {
  wchar_t temp[MAX_PATH] = {};
  ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
  const std::wstring folder = std::wstring(temp) + L"uninstaller_filesize_" + testing_support::UniqueTestName();
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  const std::wstring file = folder + L"\\data.bin";
  {
    // The inner block closes the stream, so all 1234 bytes are written before the size is read.
    std::ofstream out(file.c_str(), std::ios::binary);
    out << std::string(1234, 'x');
  }
  const std::wstring empty = folder + L"\\empty.txt";
  { std::ofstream out(empty.c_str(), std::ios::binary); }
  // An empty file gives 0, a name or pattern without a match -1.
  const struct {
    std::wstring path;
    std::int64_t size;
  } cases[] = {
      {file, 1234},
      {folder + L"\\*.bin", 1234},
      {empty, 0},
      {folder + L"\\missing.bin", -1},
      {folder + L"\\*.none", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(lyra::GetFileSize(c.path), c.size);
  DeleteFileW(file.c_str());
  DeleteFileW(empty.c_str());
  // Removes only an empty folder, so the files go first.
  RemoveDirectoryW(folder.c_str());
}

TEST(FrameworkPathsTest, WindowsVersionIsMajorPlusTenthsOfMinor) {
  const float version = lyra::GetWindowsVersion();
  EXPECT_GE(version, 5.0f);
  // For example, 6.1 gives 61, a whole number.
  const float tenths = version * 10.0f;
  EXPECT_FLOAT_EQ(tenths, static_cast<float>(static_cast<int>(tenths + 0.5f)));
}

}  // namespace
