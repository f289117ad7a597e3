// The original's end of the relocation channel against copies that do not answer as they should.
#include "app/relocation_channel_win.h"

#include <windows.h>

#include <gmock/gmock.h>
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
  // The copy is asked to run for 120 seconds but is given a limit of only 1000, so the limit has
  // to run out first.
  const CopyOutcome outcome = app::RunCopyWithChannel(e2e::ThisFolder() + L"\\timeout.exe", L"/t 120", L"", 1000,
                                                      [&](const std::wstring& line) { lines.push_back(line); });
  EXPECT_EQ(outcome.end, CopyOutcome::End::NoVerdictInTime);
  EXPECT_EQ(outcome.verdict, 1);
  EXPECT_TRUE(lines.empty());
  // Well before the stand-in would have ended by itself.
  EXPECT_LT(GetTickCount64() - start, 60000u);
}

TEST(RelocationChannelTest, ACopyThatEndsWithoutAVerdictIsSeenAtOnce) {
  // The limit is far longer than this command needs, so the outcome must come from noticing that
  // the process has ended and not from the limit running out.
  const CopyOutcome outcome =
      app::RunCopyWithChannel(e2e::CmdExe(), L"/c exit 0", L"", 120000, [](const std::wstring&) {});
  EXPECT_EQ(outcome.end, CopyOutcome::End::EndedWithoutVerdict);
  EXPECT_EQ(outcome.verdict, 1);
}

TEST(RelocationChannelTest, AFileThatCannotBeStartedGivesTheSystemsReason) {
  const CopyOutcome outcome =
      app::RunCopyWithChannel(e2e::ThisFolder() + L"\\no such copy.exe", L"", L"", 1000, [](const std::wstring&) {});
  // NotStarted is kept apart from the other ends, and it is the case in which a reason is
  // expected.
  EXPECT_EQ(outcome.end, CopyOutcome::End::NotStarted);
  EXPECT_FALSE(outcome.reason.empty());
}

TEST(RelocationChannelTest, WithoutTheVariableOrWithAHandleThatIsNoPipeThereIsNoChannel) {
  app::HandoverChannel none;
  // A null value removes the variable, in case this process inherited one.
  SetEnvironmentVariableW(L"UNINSTALLER_HANDOVER", nullptr);
  EXPECT_FALSE(none.Open().offered);

  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // The hand-over value is the handle as a decimal number, a semicolon and the path of the
  // original. An event is a valid handle of the wrong kind, so the offer counts as made but
  // unusable.
  const std::wstring value = std::to_wstring(reinterpret_cast<uintptr_t>(event)) + L";C:\\x\\uninstaller.exe";
  SetEnvironmentVariableW(L"UNINSTALLER_HANDOVER", value.c_str());
  app::HandoverChannel not_a_pipe;
  const app::HandoverOffer offer = not_a_pipe.Open();
  EXPECT_TRUE(offer.offered);
  EXPECT_THAT(offer.unusable, ::testing::HasSubstr(L"no pipe"));
  // Read once and gone: nothing this process starts finds it.
  EXPECT_EQ(GetEnvironmentVariableW(L"UNINSTALLER_HANDOVER", nullptr, 0), 0u);
  CloseHandle(event);
}

TEST(RelocationChannelTest, AStandardHandleIsNeverTakenForTheChannelNorClosed) {
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  ASSERT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 0));
  HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
  // Makes the pipe's write end the standard error handle, so that the variable names a handle that
  // is a real pipe and a standard handle at once.
  SetStdHandle(STD_ERROR_HANDLE, write_end);
  const std::wstring value = std::to_wstring(reinterpret_cast<uintptr_t>(write_end)) + L";C:\\x\\uninstaller.exe";
  SetEnvironmentVariableW(L"UNINSTALLER_HANDOVER", value.c_str());
  {
    // The inner scope ends the channel's life before the pipe is tried, so both Drop and the
    // destructor have had their chance to close the handle.
    app::HandoverChannel channel;
    EXPECT_THAT(channel.Open().unusable, ::testing::HasSubstr(L"standard handle"));
    channel.Drop();
  }
  // Put back before anything else is checked, so that later error output does not go into the
  // pipe.
  SetStdHandle(STD_ERROR_HANDLE, errors);
  // Still open: what is written there arrives.
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(write_end, "x", 1, &written, nullptr));
  char got = 0;
  DWORD read = 0;
  // Cannot hang if the write end was closed: with no writer left, the read fails instead of
  // waiting.
  EXPECT_TRUE(ReadFile(read_end, &got, 1, &read, nullptr));
  EXPECT_EQ(got, 'x');
  CloseHandle(write_end);
  CloseHandle(read_end);
}

TEST(RelocationChannelTest, AnOfferTellsWhoHoldsTheChannelAndWhoStartedThisProcess) {
  // A pipe this process serves itself, named as a hand-over: its server is not this process's starter.
  const std::wstring name = L"\\\\.\\pipe\\channel-test-" + std::to_wstring(GetCurrentProcessId());
  // Inbound means that the server only reads, which is why the client below opens the pipe for
  // writing. The first-instance flag makes the call fail if the name is already in use.
  HANDLE server = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_FIRST_PIPE_INSTANCE, PIPE_TYPE_BYTE, 1,
                                   0, 4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  HANDLE client = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  const std::wstring value = std::to_wstring(reinterpret_cast<uintptr_t>(client)) + L";" + e2e::UninstallerExe();
  SetEnvironmentVariableW(L"UNINSTALLER_HANDOVER", value.c_str());
  {
    app::HandoverChannel channel;
    const app::HandoverOffer offer = channel.Open();
    EXPECT_TRUE(offer.unusable.empty()) << offer.unusable;
    EXPECT_EQ(offer.original_file, e2e::UninstallerExe());
    // Both ends belong to this process, so the server's id is its own, while the parent is whoever
    // started the test. The two ids must be reported separately for a caller to notice such a
    // mismatch.
    EXPECT_EQ(offer.pipe_server_id, GetCurrentProcessId());
    EXPECT_NE(offer.parent_id, GetCurrentProcessId());
    channel.Drop();
    // Dropped: the channel's client end is closed, so the server end is broken.
    DWORD available = 0;
    EXPECT_FALSE(PeekNamedPipe(server, nullptr, 0, nullptr, &available, nullptr));
  }
  CloseHandle(server);
}

}  // namespace
