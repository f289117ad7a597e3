/*
 * Checks the uninstaller's run log at three levels: the format of one line, the reading of the
 * "-log" switch, and the events of whole runs. The whole runs use a MainUnit on a FakeHost, which
 * keeps log and console lines in memory, so no real file or registry key is touched. A test sets
 * up the host and the sample application first, then runs, then compares the logged events and the
 * exit code. Runs that move to a temporary copy are tested from both sides, the original's and the
 * copy's.
 */
#include "app/run_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/main_unit.h"
#include "sample_report.h"

namespace app::testing {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

TEST(RunLogTest, ALineHasTheLocalTimeTheProcessAndOneEvent) {
  // Fields are padded to a fixed width: month 1 becomes "01" and 6 milliseconds become "006".
  EXPECT_EQ(FormatLogLine({2026, 1, 2, 3, 4, 5, 6}, 77, L"start"), L"2026-01-02 03:04:05.006 [77] start");
  // The process id is the largest 32-bit value and must not turn negative. The line break inside
  // the event becomes two spaces, one each for \r and \n, so an event can never spread over two
  // lines.
  EXPECT_EQ(FormatLogLine({2026, 12, 31, 23, 59, 59, 999}, 4294967295ul, L"a\r\nb"),
            L"2026-12-31 23:59:59.999 [4294967295] a  b");
}

// `given` is separate from `path` because "-log" without a file is given but has an empty path,
// which a run reports differently from no switch at all.
struct SwitchCase {
  const wchar_t* line;
  bool given;
  const wchar_t* path;
};

class LogSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(LogSwitchTest, IsMatchedLikeTheReportSwitch) {
  // "u.exe " stands in for the program name that begins a real command line, so the switches
  // follow it as they would in a run.
  const orb::ParameterList parameters(orb::SplitCommandLine(std::wstring(L"u.exe ") + GetParam().line));
  bool given = false;
  EXPECT_EQ(LogPathParameter(parameters, given), GetParam().path);
  EXPECT_EQ(given, GetParam().given);
}

// Either '-' or '/' starts the switch and case matters, while "--log" is another word. Of two, the
// first wins, which the relocated copy depends on.
INSTANTIATE_TEST_SUITE_P(Cases,
                         LogSwitchTest,
                         ::testing::Values(SwitchCase{L"-silent -log \"C:\\my logs\\u.log\"", true,
                                                      L"C:\\my logs\\u.log"},
                                           SwitchCase{L"/log u.log", true, L"u.log"},
                                           SwitchCase{L"-log first.log -log second.log", true, L"first.log"},
                                           SwitchCase{L"-LOG u.log", false, L""},
                                           SwitchCase{L"--log u.log", false, L""},
                                           SwitchCase{L"-silent -log", true, L""},
                                           SwitchCase{L"-silent", false, L""}));

class RunLogRunTest : public ::testing::Test {
 protected:
  // Installs the sample and then runs, so a test must change `app` before calling this. The unit
  // is kept in a member and stays alive after the run.
  int RunSilent(const std::wstring& extra = L"") {
    app.InstallInto(host);
    host.SetCommandLine(L"-silent -log run.log " + extra);
    unit = std::make_unique<MainUnit>(host);
    return unit->Run([](MainUnit&) { return false; });
  }
  // The events without their time stamp and process.
  std::vector<std::wstring> Events() const {
    std::vector<std::wstring> events;
    for (const auto& line : host.log_lines) {
      // The fake clock and process id are fixed, so every line must begin with exactly this
      // prefix; it is checked before it is cut off.
      EXPECT_THAT(line, StartsWith(L"2026-12-21 07:05:09.042 [4321] "));
      events.push_back(line.substr(std::wstring(L"2026-12-21 07:05:09.042 [4321] ").size()));
    }
    return events;
  }
  std::wstring Shortcut(const std::wstring& folder) const { return folder + L"\\" + app.name + L".lnk"; }

  // Declared before `unit`, so it is destroyed after the unit that was created with it.
  FakeHost host;
  SampleApp app;
  std::unique_ptr<MainUnit> unit;
};

TEST_F(RunLogRunTest, ASuccessfulRunLogsEveryStepAndTheExitCode) {
  EXPECT_EQ(RunSilent(), 0);
  EXPECT_EQ(host.log_path, L"C:\\Users\\u\\Downloads\\run.log");
  // ElementsAre fixes both the number and the order of the events, so a new log line anywhere in a
  // successful run has to be added here.
  EXPECT_THAT(
      Events(),
      ElementsAre(
          L"start: \"C:\\Users\\u\\Downloads\\uninstaller.exe\" -silent -log run.log",
          L"report \"C:\\Users\\u\\Downloads\\InstallReport.ini\": application \"My App\", install folder "
          L"\"C:\\Apps\\My App\", data folder \"C:\\Users\\u\\AppData\\Roaming\\My App\", registry record "
          L"\"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\My App\"",
          L"silent run", L"step 1: deleted \"" + Shortcut(host.programs_folder) + L"\"",
          L"step 1: deleted \"" + Shortcut(host.desktop_folder) + L"\"",
          L"step 2: deleted the install folder \"C:\\Apps\\My App\"",
          L"step 2: deleted the data folder \"C:\\Users\\u\\AppData\\Roaming\\My App\"",
          L"step 3: deleted the registry key \"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\My "
          L"App\"",
          L"finish: uninstalled", L"exit code 0"));
}

TEST_F(RunLogRunTest, AFailedRunLogsTheFailureWithItsPathAndReason) {
  host.locked.insert(FakeHost::Key(app.install + L"\\app.exe"));
  EXPECT_EQ(RunSilent(), 1);
  const auto events = Events();
  EXPECT_THAT(events, Contains(AllOf(StartsWith(L"step 2 failed: "), HasSubstr(L"app.exe"), HasSubstr(L"in use"))));
  // A failure in the install folder ends step 2, so the data folder after it is not touched.
  EXPECT_THAT(events, Not(Contains(HasSubstr(L"deleted the data folder"))));
  EXPECT_THAT(events, Contains(L"finish: not successful"));
  EXPECT_EQ(events.back(), L"exit code 1");
}

TEST_F(RunLogRunTest, WhatIsSkippedIsLoggedWithTheReason) {
  // Menu "0" in the report means that no Start-menu shortcut was made, which is logged differently
  // from a shortcut that has gone missing.
  app.menu = "0";
  host.registry_key_missing = true;
  EXPECT_EQ(RunSilent(L"-keep-app-data"), 0);
  const auto events = Events();
  EXPECT_THAT(events, Contains(L"step 1: skipped the Start-menu shortcut: the report names none"));
  EXPECT_THAT(events, Contains(L"step 2: skipped the data folder \"" + app.data + L"\": it is kept, as asked"));
  EXPECT_THAT(events,
              Contains(AllOf(StartsWith(L"step 3: skipped the registry key"), EndsWith(L": it does not exist"))));

  // A fresh host and sample drop the settings and log lines of the first half, which would
  // otherwise mix into the second.
  host = FakeHost();
  app = SampleApp();
  app.data = L"";
  app.record = "";
  app.InstallInto(host);
  // Has to come after InstallInto, which puts the shortcut there. That is also why RunSilent is
  // not used here: it would install again and bring it back.
  host.DeleteOneFile(Shortcut(host.desktop_folder));
  host.SetCommandLine(L"-silent -log run.log");
  unit = std::make_unique<MainUnit>(host);
  EXPECT_EQ(unit->Run([](MainUnit&) { return false; }), 0);
  const auto second = Events();
  EXPECT_THAT(second, Contains(L"step 1: skipped \"" + Shortcut(host.desktop_folder) + L"\": it does not exist"));
  EXPECT_THAT(second, Contains(L"step 2: skipped the data folder: the report names none"));
  EXPECT_THAT(second, Contains(L"step 3: skipped the registry record: the report names none"));
}

TEST_F(RunLogRunTest, ALogThatCannotBeOpenedIsAConsoleLineAndTheRunGoesOn) {
  host.log_refusal = L"Access is denied.";
  EXPECT_EQ(RunSilent(), 0);
  EXPECT_THAT(host.log_lines, IsEmpty());
  // The complaint comes before the usual output, which then follows unchanged with exit code 0: a
  // missing log does not make the run a failure.
  EXPECT_THAT(host.console_lines, ElementsAre(L"<!> The log \"C:\\Users\\u\\Downloads\\run.log\" cannot be written: "
                                              L"Access is denied.",
                                              L"", L"(!) Uninstall type: silent", L"(!) Successfully uninstalled!"));
  EXPECT_FALSE(host.HasFolder(app.install));

  // The new host has no log refusal set, so the second message can come only from the missing file
  // name.
  host = FakeHost();
  app.InstallInto(host);
  host.SetCommandLine(L"-silent -log");
  unit = std::make_unique<MainUnit>(host);
  EXPECT_EQ(unit->Run([](MainUnit&) { return false; }), 0);
  EXPECT_EQ(host.console_lines.front(), L"<!> No log is written: \"-log\" names no file");
}

TEST_F(RunLogRunTest, TheOriginalPassesTheFullLogPathAndLogsTheCopysVerdict) {
  // The program lies inside the folder it is to delete, so the run hands over to a copy in the
  // temporary folder.
  host.program_path = L"C:\\Apps\\My App\\uninstaller.exe";
  host.working_directory = L"C:\\Apps\\My App";
  EXPECT_EQ(RunSilent(), 0);
  ASSERT_EQ(host.copy_runs.size(), 1u);
  // The original switches are passed on at the end, so "-log" appears twice. As the first one
  // wins, the copy uses the full path and does not resolve "run.log" against a folder of its own.
  EXPECT_EQ(host.copy_runs[0].parameters,
            L"-auto-delete -r \"C:\\Apps\\My App\\InstallReport.ini\" -log \"C:\\Apps\\My App\\run.log\" -silent -log "
            L"run.log");
  const auto events = Events();
  EXPECT_THAT(events, Contains(StartsWith(L"relocation: copied \"C:\\Apps\\My App\\uninstaller.exe\" to "
                                          L"\"C:\\Users\\u\\Temp\\uninstaller_temp.exe\"")));
  EXPECT_THAT(events, Contains(L"relocation: the copy handed back 0"));
  EXPECT_EQ(events.back(), L"exit code 0");
}

TEST_F(RunLogRunTest, TheCopyLogsTheVerdictItHandsBackAndWhatItRemovedAfterwards) {
  // Now the program is the temporary copy, and `handover_original` names the file that started it
  // and waits for its verdict.
  host.program_path = L"C:\\Users\\u\\Temp\\uninstaller_temp.exe";
  host.handover_original = app.install + L"\\uninstaller.exe";
  EXPECT_EQ(RunSilent(), 0);
  const auto events = Events();
  EXPECT_THAT(events, Contains(L"relocated copy of \"C:\\Apps\\My App\\uninstaller.exe\": its lines and its verdict go "
                               L"back there"));
  // The original is still running at this point, so its file cannot go yet; it and the folder
  // follow once it has ended.
  EXPECT_THAT(events, Contains(L"step 2: deleted the install folder \"C:\\Apps\\My App\" but the original's file, "
                               L"left for the end"));
  EXPECT_THAT(events, Contains(L"verdict handed back to the original: 0"));
  EXPECT_THAT(events, Contains(L"the original has ended: deleted its file \"C:\\Apps\\My App\\uninstaller.exe\" and "
                               L"the install folder"));

  // The host is kept, so it is still set up as the relocated copy; only the lines and verdicts of
  // the first run are cleared, as Events() would return them again.
  host.log_lines.clear();
  host.handover_verdicts.clear();
  host.original_stays = true;
  app.InstallInto(host);
  host.SetCommandLine(L"-silent -log run.log");
  unit = std::make_unique<MainUnit>(host);
  // The exit code is 1 because the original's file, and so the install folder, could not be
  // removed at the end.
  EXPECT_EQ(unit->Run([](MainUnit&) { return false; }), 1);
  EXPECT_THAT(Events(), Contains(HasSubstr(L"the original did not end")));
}

}  // namespace
}  // namespace app::testing
