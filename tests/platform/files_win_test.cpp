/*
 * Checks that reading a file gives either its bytes, with the failure text left alone, or no value
 * and a text saying why. The fixture makes a new folder with one five-byte file for each test; the
 * table-driven test may keep a second handle open on that file during the read.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/files_win.h"
#include "support/test_name_win.h"

namespace {

// A file of its own in the temporary folder, and what holds it open while it is read.
class ReadFileBytesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    folder_ = std::wstring(temp) + testing_support::ThisTestsName('_', '-');
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr)) << GetLastError();
    file_ = folder_ + L"\\report.ini";
    HANDLE file = CreateFileW(file_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
    DWORD written = 0;
    ::WriteFile(file, "12345", 5, &written, nullptr);
    // Opened with share mode 0, this handle would make every later open fail while it lives.
    CloseHandle(file);
  }
  void TearDown() override {
    // The holder goes first: it never shares deletion, so the file would stay, and with it the
    // folder, which must be empty to be removed.
    if (holder_ != INVALID_HANDLE_VALUE)
      CloseHandle(holder_);
    DeleteFileW(file_.c_str());
    RemoveDirectoryW(folder_.c_str());
  }

  std::wstring folder_;
  std::wstring file_;
  HANDLE holder_ = INVALID_HANDLE_VALUE;
};

struct ReadCase {
  const char* name;
  DWORD held_with_sharing;  // share mode of a handle kept open meanwhile; ~0u: none
  bool the_folder;          // read the folder instead of the file
  uint64_t limit;
  std::optional<std::string> bytes;
  const wchar_t* failure;
};

class ReadFileBytesCaseTest : public ReadFileBytesTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadFileBytesCaseTest, AnswersTheBytesOrWhyNot) {
  if (GetParam().held_with_sharing != ~0u) {
    holder_ =
        CreateFileW(file_.c_str(), GENERIC_READ, GetParam().held_with_sharing, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder_, INVALID_HANDLE_VALUE) << GetLastError();
  }
  // A marker text, so that a successful read which clears or writes the failure shows up.
  std::wstring failure = L"untouched";
  const std::optional<std::string> bytes =
      platform::ReadFileBytes(GetParam().the_folder ? folder_ : file_, GetParam().limit, &failure);
  EXPECT_EQ(bytes, GetParam().bytes);
  EXPECT_EQ(failure, GetParam().failure);
}

// The limit is inclusive: the five-byte file passes with 5 and fails with 4.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ReadFileBytesCaseTest,
    ::testing::Values(ReadCase{"Readable", ~0u, false, 5, "12345", L"untouched"},
                      ReadCase{"HeldWithReadSharing", FILE_SHARE_READ, false, 5, "12345", L"untouched"},
                      ReadCase{"HeldWithoutSharing", 0, false, 5, std::nullopt, L"Sharing violation."},
                      ReadCase{"AFolder", ~0u, true, 5, std::nullopt, L"it is a folder"},
                      ReadCase{"LargerThanTheLimit", ~0u, false, 4, std::nullopt,
                               L"it holds 5 bytes, more than the 4 bytes read at most"}),
    [](const auto& info) { return std::string(info.param.name); });

// The folder exists and only the file is missing, so the system reports a missing file, not a
// missing path.
TEST_F(ReadFileBytesTest, AMissingFileGivesTheSystemsText) {
  std::wstring failure;
  EXPECT_EQ(platform::ReadFileBytes(folder_ + L"\\nothing.ini", 5, &failure), std::nullopt);
  EXPECT_EQ(failure, L"File not found.");
}

}  // namespace
