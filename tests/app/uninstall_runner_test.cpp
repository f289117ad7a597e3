#include "app/uninstall_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/os_error.h"

namespace app::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Records what the runner asks for, in order; one part may be made to fail.
class RecordingWork : public UninstallWork {
 public:
  void BeforeFirstStep() override { trace.push_back(L"wait"); }
  std::wstring TargetRefusal() override {
    trace.push_back(L"check");
    return refusal;
  }
  void DeleteShortcuts() override { Part(1, L"shortcuts"); }
  void RemoveFolders() override { Part(2, L"folders"); }
  void DeleteRegistryRecord() override { Part(3, L"record"); }
  void RecordFailure(const std::wstring& event, const std::wstring& reason) override {
    failures.push_back(event + reason);
  }

  std::wstring refusal;
  int failing_step = 0;
  std::vector<std::wstring> trace;
  std::vector<std::wstring> failures;

 private:
  void Part(int step, const std::wstring& name) {
    trace.push_back(name);
    if (step == failing_step)
      throw platform::OsError(name + L" in use", 32);
  }
};

struct WalkCase {
  const char* name;
  const wchar_t* refusal;
  int failing_step;
  bool all_at_once;  // the silent run; else one step a tick, as the window's timer
  std::vector<std::wstring> trace;
  std::vector<std::wstring> failures;
  bool uninstall_error;  // ends the window's ticks
  int exit_code;
};

class UninstallRunnerWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(UninstallRunnerWalkTest, RunsTheStepsInOrderAndRecordsEveryOutcomeTheSameWay) {
  const WalkCase& c = GetParam();
  RecordingWork work;
  work.refusal = c.refusal;
  work.failing_step = c.failing_step;
  UninstallerState state;
  UninstallRunner runner(work, state);
  if (c.all_at_once) {
    runner.RunAll();
  } else {
    for (int tick = 1; tick <= 4; ++tick)
      runner.RunStep(tick);
  }
  EXPECT_THAT(work.trace, ElementsAreArray(c.trace));
  EXPECT_THAT(work.failures, ElementsAreArray(c.failures));
  EXPECT_EQ(state.UninstallError, c.uninstall_error);
  EXPECT_EQ(state.UninstallSuccess, c.exit_code == 0);
  EXPECT_EQ(runner.Failed(), c.exit_code != 0);
  EXPECT_EQ(runner.ExitCode(), c.exit_code);
}

const std::vector<std::wstring> kEveryPart = {L"wait", L"check", L"shortcuts", L"folders", L"record"};

INSTANTIATE_TEST_SUITE_P(
    Cases,
    UninstallRunnerWalkTest,
    ::testing::Values(
        WalkCase{"AllAtOnceWithoutAFailure", L"", 0, true, kEveryPart, {}, false, 0},
        WalkCase{"TicksWithoutAFailure", L"", 0, false, kEveryPart, {}, false, 0},
        WalkCase{"ARefusalDeletesNothing", L"not ours", 0, true, {L"wait", L"check"}, {L"refused: not ours"}, true, 1},
        WalkCase{"ARefusalDeletesNothingOnTheTicksEither",
                 L"not ours",
                 0,
                 false,
                 {L"wait", L"check"},
                 {L"refused: not ours"},
                 true,
                 1},
        WalkCase{"AShortcutFailureStopsAWalkOfAllSteps",
                 L"",
                 1,
                 true,
                 {L"wait", L"check", L"shortcuts"},
                 {L"step 1 failed: shortcuts in use"},
                 false,
                 1},
        WalkCase{"AShortcutFailureLetsTheTicksGoOn",
                 L"",
                 1,
                 false,
                 kEveryPart,
                 {L"step 1 failed: shortcuts in use"},
                 false,
                 1},
        WalkCase{"AFolderFailureStillRemovesTheRecord",
                 L"",
                 2,
                 true,
                 kEveryPart,
                 {L"step 2 failed: folders in use"},
                 true,
                 1},
        WalkCase{"ARecordFailure", L"", 3, false, kEveryPart, {L"step 3 failed: record in use"}, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UninstallRunnerTest, AnswersEachStepsOutcome) {
  RecordingWork work;
  work.failing_step = 1;
  UninstallerState state;
  UninstallRunner runner(work, state);
  const StepOutcome shortcuts = runner.RunStep(1);
  EXPECT_EQ(shortcuts.step, 1);
  EXPECT_FALSE(shortcuts.done);
  EXPECT_TRUE(shortcuts.failed);
  EXPECT_TRUE(shortcuts.unguarded);
  EXPECT_EQ(shortcuts.reason, L"shortcuts in use");
  const StepOutcome folders = runner.RunStep(2);
  EXPECT_TRUE(folders.done);
  EXPECT_FALSE(folders.failed);
  EXPECT_FALSE(folders.unguarded);
  ASSERT_EQ(runner.Outcomes().size(), 3u);
  EXPECT_EQ(runner.Outcomes()[0].step, kTargetCheck);
  EXPECT_FALSE(runner.Outcomes()[0].failed);
}

// Only steps 1 to 3 run, each once, and nothing is judged before the first of them.
TEST(UninstallRunnerTest, OtherNumbersAndRepeatedStepsDoNothing) {
  RecordingWork work;
  UninstallerState state;
  UninstallRunner runner(work, state);
  EXPECT_EQ(runner.RunStep(4).step, -1);
  EXPECT_EQ(runner.RunStep(0).step, -1);
  EXPECT_THAT(work.trace, IsEmpty());
  runner.RunStep(1);
  EXPECT_EQ(runner.RunStep(1).step, -1);
  runner.RunAll();
  EXPECT_THAT(work.trace, ElementsAre(L"wait", L"check", L"shortcuts", L"folders", L"record"));
  EXPECT_EQ(runner.ExitCode(), 0);
}

}  // namespace
}  // namespace app::testing
