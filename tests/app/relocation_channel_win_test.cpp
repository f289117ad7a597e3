// The original's end of the relocation channel against copies that do not answer as they should.
#include "app/relocation_channel_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process_runner_win.h"

namespace {

using app::CopyOutcome;

TEST(RelocationChannelTest, ACopyThatGivesNoVerdictInTimeIsEndedAndSaidSo) {
  // The tests' stand-in for timeout.exe waits and never answers.
  const ULONGLONG start = GetTickCount64();
  std::vector<std::wstring> lines;
  const CopyOutcome outcome = app::RunCopyWithChannel(e2e::ThisFolder() + L"\\timeout.exe", L"/t 120", L"", 1000,
                                                      [&](const std::wstring& line) { lines.push_back(line); });
  EXPECT_EQ(outcome.end, CopyOutcome::End::NoVerdictInTime);
  EXPECT_EQ(outcome.verdict, 1);
  EXPECT_TRUE(lines.empty());
  // Well before the stand-in would have ended by itself.
  EXPECT_LT(GetTickCount64() - start, 60000u);
}

TEST(RelocationChannelTest, ACopyThatEndsWithoutAVerdictIsSeenAtOnce) {
  const CopyOutcome outcome =
      app::RunCopyWithChannel(e2e::CmdExe(), L"/c exit 0", L"", 120000, [](const std::wstring&) {});
  EXPECT_EQ(outcome.end, CopyOutcome::End::EndedWithoutVerdict);
  EXPECT_EQ(outcome.verdict, 1);
}

TEST(RelocationChannelTest, AFileThatCannotBeStartedGivesTheSystemsReason) {
  const CopyOutcome outcome =
      app::RunCopyWithChannel(e2e::ThisFolder() + L"\\no such copy.exe", L"", L"", 1000, [](const std::wstring&) {});
  EXPECT_EQ(outcome.end, CopyOutcome::End::NotStarted);
  EXPECT_FALSE(outcome.reason.empty());
}

TEST(RelocationChannelTest, WithoutTheVariableOrWithAHandleThatIsNoPipeThereIsNoChannel) {
  app::HandoverChannel none;
  SetEnvironmentVariableW(L"UNINSTALLER_HANDOVER", nullptr);
  EXPECT_EQ(none.Open(), L"");

  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const std::wstring value = std::to_wstring(reinterpret_cast<uintptr_t>(event)) + L";C:\\x\\uninstaller.exe";
  SetEnvironmentVariableW(L"UNINSTALLER_HANDOVER", value.c_str());
  app::HandoverChannel not_a_pipe;
  EXPECT_EQ(not_a_pipe.Open(), L"");
  // Read once and gone: nothing this process starts finds it.
  EXPECT_EQ(GetEnvironmentVariableW(L"UNINSTALLER_HANDOVER", nullptr, 0), 0u);
  CloseHandle(event);
}

}  // namespace
