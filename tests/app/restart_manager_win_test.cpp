// The programs that hold a file, as the system's Restart Manager names them: this test process, which holds
// the file, on Windows; no one under Wine, whose Restart Manager is a stub. Either way an answer, never a
// failure.
#include "app/restart_manager_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/wine_win.h"

namespace app {
namespace {

TEST(RestartManagerTest, NamesTheProcessThatHoldsAFileWhereTheSystemCanTell) {
  wchar_t temp[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, temp);
  const std::wstring file =
      std::wstring(temp) + L"restart_manager_held_" + std::to_wstring(GetCurrentProcessId()) + L".txt";
  HANDLE held = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::vector<FileHolder> holders = ProgramsHolding({file});
  CloseHandle(held);
  if (platform::RunsUnderWine()) {
    EXPECT_TRUE(holders.empty());
  } else {
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders[0].process_id, GetCurrentProcessId());
  }
  EXPECT_TRUE(ProgramsHolding({}).empty());
}

}  // namespace
}  // namespace app
