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
  void RemoveKeptForLast() override { Part(4, L"last files"); }
  void RecordFailure(const std::wstring& event, const std::wstring& reason) override {
    failures.push_back(event + reason);
  }
  void RecordSkip(const std::wstring& event) override { skips.push_back(event); }

  std::wstring refusal;
  int failing_step = 0;
  std::vector<std::wstring> trace;
  std::vector<std::wstring> failures;
  std::vector<std::wstring> skips;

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

const std::vector<std::wstring> kEveryPart = {L"wait", L"check", L"shortcuts", L"folders", L"record", L"last files"};
// A failure before step 3 keeps the record and what step 2 left for the end.
const std::vector<std::wstring> kUpToTheFolders = {L"wait", L"check", L"shortcuts", L"folders"};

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
        WalkCase{"AShortcutFailureLetsTheTicksGoOnToTheFolders",
                 L"",
                 1,
                 false,
                 kUpToTheFolders,
                 {L"step 1 failed: shortcuts in use"},
                 false,
                 1},
        WalkCase{"AFolderFailureKeepsTheRecord",
                 L"",
                 2,
                 true,
                 kUpToTheFolders,
                 {L"step 2 failed: folders in use"},
                 true,
                 1},
        WalkCase{"AFolderFailureKeepsTheRecordOnTheTicksToo",
                 L"",
                 2,
                 false,
                 kUpToTheFolders,
                 {L"step 2 failed: folders in use"},
                 true,
                 1},
        WalkCase{"ARecordFailureKeepsTheLastFiles",
                 L"",
                 3,
                 false,
                 {L"wait", L"check", L"shortcuts", L"folders", L"record"},
                 {L"step 3 failed: record in use"},
                 true,
                 1},
        WalkCase{"TheLastFilesFailing", L"", 4, true, kEveryPart, {L"step 3 failed: last files in use"}, true, 1}),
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
  EXPECT_THAT(work.trace, ElementsAre(L"wait", L"check", L"shortcuts", L"folders", L"record", L"last files"));
  EXPECT_EQ(runner.ExitCode(), 0);
}

// A step 3 that does not run says so once, and its outcome shows it kept what it would have removed.
TEST(UninstallRunnerTest, AStepThreeAfterAFailureIsSkippedAndSaysSo) {
  RecordingWork work;
  work.failing_step = 2;
  UninstallerState state;
  UninstallRunner runner(work, state);
  runner.RunAll();
  const StepOutcome* record = runner.OutcomeOf(3);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->skipped);
  EXPECT_FALSE(record->done);
  EXPECT_FALSE(record->failed);
  EXPECT_THAT(work.skips, ElementsAre(L"step 3: kept the registry record: an earlier step failed"));
  EXPECT_EQ(runner.RunStep(3).step, -1);
  EXPECT_EQ(runner.ExitCode(), 1);
}

// A refusal deletes nothing, so it has nothing to keep either: no step says it skipped.
TEST(UninstallRunnerTest, ARefusedRunSkipsNothingItWouldHaveKept) {
  RecordingWork work;
  work.refusal = L"not ours";
  UninstallerState state;
  UninstallRunner runner(work, state);
  runner.RunAll();
  ASSERT_NE(runner.OutcomeOf(3), nullptr);
  EXPECT_FALSE(runner.OutcomeOf(3)->skipped);
  EXPECT_THAT(work.skips, IsEmpty());
}

}  // namespace
}  // namespace app::testing
