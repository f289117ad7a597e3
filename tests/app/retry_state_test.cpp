// A run that does not remove everything leaves what the next run needs: the registry record, the install
// report and the uninstaller that the record starts; the same command then finishes the job.
#include "app/retry_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/main_unit.h"
#include "sample_report.h"

namespace app::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct CommandCase {
  const wchar_t* command;
  const wchar_t* program;
};

class CommandProgramTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandProgramTest, IsThePartTheSystemWouldStart) {
  EXPECT_EQ(CommandProgram(GetParam().command), GetParam().program);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    CommandProgramTest,
    ::testing::Values(CommandCase{L"\"C:\\Apps\\My App\\uninstaller.exe\"", L"C:\\Apps\\My App\\uninstaller.exe"},
                      CommandCase{L"\"C:\\Apps\\My App\\uninstaller.exe\" -silent",
                                  L"C:\\Apps\\My App\\uninstaller.exe"},
                      CommandCase{L"C:\\Apps\\My App\\Uninstaller.EXE -r x", L"C:\\Apps\\My App\\Uninstaller.EXE"},
                      CommandCase{L"C:\\Apps\\uninst /S", L"C:\\Apps\\uninst"},
                      CommandCase{L"  \"C:\\unterminated", L"C:\\unterminated"},
                      CommandCase{L"   ", L""},
                      CommandCase{L"", L""}));

// What the runner walked, as each part of the work answers.
class ScriptedWork : public UninstallWork {
 public:
  void BeforeFirstStep() override {}
  std::wstring TargetRefusal() override { return refusal; }
  void DeleteShortcuts() override { Part(1); }
  void RemoveFolders() override { Part(2); }
  void DeleteRegistryRecord() override { Part(3); }
  void RemoveKeptForLast() override {}
  void RecordFailure(const std::wstring&, const std::wstring&) override {}
  void RecordSkip(const std::wstring&) override {}

  std::wstring refusal;
  int failing_step = 0;

 private:
  void Part(int step) {
    if (step == failing_step)
      throw std::runtime_error("in use");
  }
};

struct SummaryCase {
  const char* name;
  const wchar_t* refusal;
  int failing_step;
  int steps_run;  // the window closed after these; 3 for a run to its end
  std::wstring summary;
};

class RunSummaryTest : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(RunSummaryTest, SaysWhatWasRemovedAndWhatStays) {
  const SummaryCase& c = GetParam();
  ScriptedWork work;
  work.refusal = c.refusal;
  work.failing_step = c.failing_step;
  UninstallerState state;
  UninstallRunner runner(work, state);
  for (int step = 1; step <= c.steps_run; ++step)
    runner.RunStep(step);
  EXPECT_EQ(RunSummary(runner, !runner.Failed() && !state.UninstallSuccess), c.summary);
}

const std::wstring kKept =
    L"Kept the registry record, the install report and the uninstaller, so that the uninstall can be run again";

INSTANTIATE_TEST_SUITE_P(
    Cases,
    RunSummaryTest,
    ::testing::Values(
        SummaryCase{"AFinishedRunSaysNothing", L"", 0, 3, L""},
        SummaryCase{"ARefusedRunHasSaidWhyAlready", L"not ours", 0, 3, L""},
        SummaryCase{"AFolderFailure", L"", 2, 3, L"Removed the shortcuts and part of the program's files. " + kKept},
        SummaryCase{"AShortcutFailureOnTheTicks", L"", 1, 3, L"Removed the program's files. " + kKept},
        SummaryCase{"ARecordFailure", L"", 3, 3,
                    L"Removed the shortcuts and the program's files. What is left stays for another run of the "
                    L"uninstall"},
        SummaryCase{"ClosedBeforeTheFirstStep", L"", 0, 0,
                    L"The window was closed before the uninstall began: nothing was removed"},
        SummaryCase{"ClosedAfterTheShortcuts", L"", 0, 1,
                    L"The window was closed during the uninstall. Removed the shortcuts. " + kKept},
        SummaryCase{
            "ClosedAfterTheFolders", L"", 0, 2,
            L"The window was closed during the uninstall. Removed the shortcuts and the program's files. " + kKept}),
    [](const auto& info) { return std::string(info.param.name); });

// A run whose rest waits for the restart is done: nothing stays for another run to say; a record that then
// fails to go is said as any record failure.
TEST(RunSummaryAtRestartTest, SaysNothingOnceDoneAndWhatStaysWhenTheRecordFailed) {
  for (const int failing_step : {0, 3}) {
    ScriptedWork work;
    work.failing_step = failing_step;
    UninstallerState state;
    state.RestartRequired = true;
    UninstallRunner runner(work, state);
    runner.RunAll();
    EXPECT_EQ(runner.ExitCode(), failing_step == 0 ? kRestartRequiredExitCode : 1);
    EXPECT_EQ(RunSummary(runner, false),
              failing_step == 0 ? L""
                                : L"Removed the shortcuts and the program's files. What is left stays for another run "
                                  L"of the uninstall");
  }
}

// The sample as an installer leaves it, with a record whose uninstall command starts the folder's uninstaller.
class RetryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.InstallInto(host);
    host.registry_key.uninstall_string = L"\"" + app.install + L"\\uninstaller.exe\"";
  }
  int Run(const std::wstring& switches = L"-silent") {
    host.SetCommandLine(switches);
    unit = std::make_unique<MainUnit>(host);
    return unit->Run([](MainUnit&) { return true; });
  }
  void ExpectRetryable() {
    EXPECT_TRUE(host.HasFile(app.install + L"\\InstallReport.ini"));
    EXPECT_TRUE(host.HasFile(app.install + L"\\uninstaller.exe"));
    EXPECT_THAT(host.registry_deletes, IsEmpty());
  }
  void ExpectUninstalledBySecondRun(const std::wstring& switches = L"-silent") {
    host.locked.clear();
    host.console_lines.clear();
    EXPECT_EQ(Run(switches), 0) << ::testing::PrintToString(host.console_lines);
    EXPECT_FALSE(host.HasFolder(app.install));
    EXPECT_FALSE(host.HasFolder(app.data));
    EXPECT_EQ(host.registry_deletes.size(), 1u);
  }

  FakeHost host;
  SampleApp app;
  std::unique_ptr<MainUnit> unit;
};

TEST_F(RetryTest, AFailedStepTwoKeepsTheRecordTheReportAndTheUninstaller) {
  host.locked.insert(FakeHost::Key(app.install + L"\\app.exe"));
  EXPECT_EQ(Run(), 1);
  ExpectRetryable();
  EXPECT_TRUE(host.HasFile(app.install + L"\\app.exe"));
  EXPECT_FALSE(host.HasFile(host.programs_folder + L"\\My App.lnk"));
  EXPECT_THAT(host.console_lines, Contains(L"<!> Removed the shortcuts and part of the program's files. " + kKept));
  EXPECT_EQ(host.console_lines.back(), L"<!> Error: an error occured");
  ExpectUninstalledBySecondRun();
  EXPECT_EQ(host.console_lines.back(), L"(!) Successfully uninstalled!");
}

TEST_F(RetryTest, WithoutAFailureTheKeptFilesGoAfterTheRecord) {
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(host.deleted, ElementsAre(host.programs_folder + L"\\My App.lnk", host.desktop_folder + L"\\My App.lnk",
                                        app.install + L" but " + app.install + L"\\InstallReport.ini, " + app.install +
                                            L"\\uninstaller.exe",
                                        app.data, app.install));
  EXPECT_EQ(host.registry_deletes.size(), 1u);
  EXPECT_FALSE(host.HasFolder(app.install));
}

// The record's program is kept only where it lies directly in the install folder, by whatever name.
TEST_F(RetryTest, TheRecordsUninstallerIsKeptOnlyInTheInstallFolder) {
  host.AddFile(app.install + L"\\bin\\uninstaller.exe");
  host.registry_key.uninstall_string = L"\"" + app.install + L"\\bin\\uninstaller.exe\" /S";
  host.locked.insert(FakeHost::Key(app.install + L"\\app.exe"));
  EXPECT_EQ(Run(), 1);
  EXPECT_FALSE(host.HasFile(app.install + L"\\bin\\uninstaller.exe"));
  EXPECT_FALSE(host.HasFile(app.install + L"\\uninstaller.exe"));
  EXPECT_TRUE(host.HasFile(app.install + L"\\InstallReport.ini"));
}

TEST_F(RetryTest, AnotherSpellingOfTheInstallFolderKeepsTheUninstallerToo) {
  host.AddFolder(L"D:\\Apps\\My App");
  host.AddAlias(L"D:\\Apps\\My App", app.install);
  host.registry_key.uninstall_string = L"D:\\Apps\\My App\\uninstaller.exe";
  host.AddAlias(L"D:\\Apps\\My App\\uninstaller.exe", app.install + L"\\uninstaller.exe");
  host.locked.insert(FakeHost::Key(app.install + L"\\app.exe"));
  EXPECT_EQ(Run(), 1);
  ExpectRetryable();
}

// A wizard's copy in the temporary folder keeps the program that relocated it, whatever its name, also when
// the record names none.
TEST_F(RetryTest, AWizardsCopyKeepsTheProgramThatRelocatedIt) {
  host.registry_key.uninstall_string = L"";
  host.program_path = L"C:\\Users\\u\\Temp\\uninstaller_temp.exe";
  host.AddFile(app.install + L"\\Uninstall My App.exe");
  host.relocating_parent_file = app.install + L"\\Uninstall My App.exe";
  host.locked.insert(FakeHost::Key(app.install + L"\\app.exe"));
  EXPECT_EQ(Run(L"-auto-delete -r \"" + app.install + L"\\InstallReport.ini\" -silent"), 1);
  EXPECT_TRUE(host.HasFile(app.install + L"\\Uninstall My App.exe"));
  EXPECT_FALSE(host.HasFile(app.install + L"\\uninstaller.exe"));
  EXPECT_TRUE(host.HasFile(app.install + L"\\InstallReport.ini"));
  EXPECT_THAT(host.registry_deletes, IsEmpty());
}

// The wizard's ticks: step 3 does not run after a failed step 2, even on the tick that shows the error page.
TEST_F(RetryTest, TheWizardsTicksKeepTheRecordAfterAFailedStepTwo) {
  host.locked.insert(FakeHost::Key(app.install + L"\\app.exe"));
  ASSERT_EQ(Run(L"-start"), 0);  // no window: nothing has finished yet
  EXPECT_TRUE(unit->RunUninstallStep(1).done);
  EXPECT_TRUE(unit->RunUninstallStep(2).failed);
  EXPECT_TRUE(unit->RunUninstallStep(3).skipped);
  EXPECT_EQ(unit->FinishUninstall(), 1);
  ExpectRetryable();
  ExpectUninstalledBySecondRun();
}

// The window closed between two steps (a close waits for the running step to end): what ran stays done,
// the rest is left as a failed run leaves it, and the log and the console say so.
TEST_F(RetryTest, AWindowClosedBetweenTheStepsLeavesTheRunRetryable) {
  host.console = true;
  ASSERT_EQ(Run(L"-start -log run.log"), 0);
  EXPECT_TRUE(unit->RunUninstallStep(1).done);
  EXPECT_TRUE(unit->RunUninstallStep(2).done);
  EXPECT_EQ(unit->FinishUninstall(), 1);
  ExpectRetryable();
  EXPECT_FALSE(host.HasFile(app.install + L"\\app.exe"));
  const std::wstring summary =
      L"The window was closed during the uninstall. Removed the shortcuts and the program's files. " + kKept;
  EXPECT_EQ(host.console_lines.back(), L"<!> " + summary);
  ASSERT_FALSE(host.log_lines.empty());
  EXPECT_THAT(host.log_lines, Contains(HasSubstr(L"finish: " + summary)));

  host.registry_deletes.clear();
  ExpectUninstalledBySecondRun();
}

// Closed before the steps, as on the welcome page: nothing removed, only the log says so.
TEST_F(RetryTest, AWindowClosedBeforeTheStepsSaysSoOnlyInTheLog) {
  host.console = true;
  ASSERT_EQ(Run(L"-log run.log"), 0);
  host.console_lines.clear();
  EXPECT_EQ(unit->FinishUninstall(), 1);
  EXPECT_THAT(host.console_lines, IsEmpty());
  EXPECT_THAT(host.log_lines,
              Contains(HasSubstr(L"finish: The window was closed before the uninstall began: nothing was removed")));
  EXPECT_THAT(host.deleted, IsEmpty());
}

}  // namespace
}  // namespace app::testing
