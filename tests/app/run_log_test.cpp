/*
 * Checks the log of an uninstall run, from the text of one line up to whole runs on a fake host.
 * The first tests cover pure functions: formatting a line, writing control characters visibly,
 * finding the log switch and leaving it out of a command line. The rest run the program and
 * compare the recorded events, console lines and exit code. They follow the log through
 * relocation, where the original and its copy can write to the same file, and through the case
 * where the log lies in a folder about to be removed. A log problem must not change the result of
 * the uninstall.
 */
#include "app/run_log.h"

#include <algorithm>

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

// Small numbers are padded to a fixed width, so 6 milliseconds become "006". The second line takes
// the largest 32-bit process number, which a signed type would print as negative, and a line break
// inside the event, which must not start a second line.
TEST(RunLogTest, ALineHasTheLocalTimeTheProcessAndOneEvent) {
  EXPECT_EQ(FormatLogLine({2026, 1, 2, 3, 4, 5, 6}, 77, L"start"), L"2026-01-02 03:04:05.006 [77] start");
  EXPECT_EQ(FormatLogLine({2026, 12, 31, 23, 59, 59, 999}, 4294967295ul, L"a\r\nb"),
            L"2026-12-31 23:59:59.999 [4294967295] a\\x0D\\x0Ab");
}

// A text and the form it must have in the log.
struct OneLineCase {
  std::wstring text;
  std::wstring line;
};

class OneLineTextTest : public ::testing::TestWithParam<OneLineCase> {};

// Applies the rule directly and once more through a complete log line, so the formatter cannot
// skip it.
TEST_P(OneLineTextTest, WritesEveryControlAndLineBreakingCharacterVisibly) {
  EXPECT_EQ(OneLineText(GetParam().text), GetParam().line);
  // Written out once, the text holds nothing left to write out.
  EXPECT_EQ(OneLineText(GetParam().line), GetParam().line);
  // Only the event part may differ from the fixed prefix.
  EXPECT_EQ(FormatLogLine({2026, 1, 2, 3, 4, 5, 6}, 7, GetParam().text),
            L"2026-01-02 03:04:05.006 [7] " + GetParam().line);
}

// The first two cases need no change. The null case gives its length, 3, because a string built
// from the bare pointer would end at "a". The others cover the ranges 00 to 1F and 7F to 9F and
// the two Unicode line and paragraph separators; space and "~" sit beside these ranges and stay.
// Backslashes are left alone, which is what makes a second pass change nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    OneLineTextTest,
    ::testing::Values(OneLineCase{L"step 2: deleted \"C:\\Apps\\My App\"", L"step 2: deleted \"C:\\Apps\\My App\""},
                      OneLineCase{L"", L""},
                      OneLineCase{std::wstring(L"a\0b", 3), L"a\\x00b"},
                      OneLineCase{L"\r\n\t\x0b\x0c", L"\\x0D\\x0A\\x09\\x0B\\x0C"},
                      OneLineCase{L"\x1b[31m red", L"\\x1B[31m red"},
                      OneLineCase{L"\x1f \x20 \x7e \x7f", L"\\x1F   ~ \\x7F"},
                      OneLineCase{L"next\x85line \x80 \x9f", L"next\\x85line \\x80 \\x9F"},
                      OneLineCase{L"line\u2028separator\u2029paragraph", L"line\\u2028separator\\u2029paragraph"},
                      // Printable neighbours stay as they are.
                      OneLineCase{L"\u00a0\u00fc\u2027\u202a\u3000\uffff", L"\u00a0\u00fc\u2027\u202a\u3000\uffff"}));

// A command line and what is left of it once the log switch is taken out.
struct JoinedCase {
  const wchar_t* line;
  const wchar_t* joined;
};

// The original uses this when its copy must not get the log.
class JoinedWithoutLogTest : public ::testing::TestWithParam<JoinedCase> {};

TEST_P(JoinedWithoutLogTest, LeavesOutTheLogSwitchAndItsPathOnly) {
  // The list is built from a full command line, so a program name is put in front; the expected
  // texts show that it does not come back.
  const orb::ParameterList parameters(orb::SplitCommandLine(std::wstring(L"u.exe ") + GetParam().line));
  EXPECT_EQ(JoinedWithoutLog(parameters), GetParam().joined);
}

// Only the first switch goes, together with the path behind it: "-log first.log -log second.log"
// leaves "-log second.log". A switch at the very end has no path to take along. The match is
// case-sensitive, so "-LOG" and its path stay, and a path with a space keeps its quotes when the
// rest is joined.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    JoinedWithoutLogTest,
    ::testing::Values(JoinedCase{L"-silent -log \"C:\\my logs\\u.log\" -keep-app-data", L"-silent -keep-app-data"},
                      JoinedCase{L"/log u.log /silent", L"-silent"},
                      JoinedCase{L"-log first.log -log second.log", L"-log second.log"},
                      JoinedCase{L"-silent -log", L"-silent"},
                      JoinedCase{L"-LOG u.log -r \"C:\\a b\\r.ini\"", L"-LOG u.log -r \"C:\\a b\\r.ini\""},
                      JoinedCase{L"", L""}));

// The path and the flag are separate because a switch without a path is a mistake to tell the user
// about, while no switch at all is not.
struct SwitchCase {
  const wchar_t* line;
  bool given;
  const wchar_t* path;
};

class LogSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(LogSwitchTest, IsMatchedLikeTheReportSwitch) {
  const orb::ParameterList parameters(orb::SplitCommandLine(std::wstring(L"u.exe ") + GetParam().line));
  bool given = false;
  // The call fills in the flag, so the flag can be checked only after it.
  EXPECT_EQ(LogPathParameter(parameters, given), GetParam().path);
  EXPECT_EQ(given, GetParam().given);
}

// With two switches the first path counts. "-silent -log" gives true with an empty path, while
// "-LOG" and "--log" are not the switch at all and give false.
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

// Runs the program on the sample with a log and reads back what the fake host recorded. The host
// outlives the program object that refers to it, and some tests replace its contents between two
// runs.
class RunLogRunTest : public ::testing::Test {
 protected:
  // Installs the sample anew on each call, so anything a test removed beforehand would be back.
  // Extra switches follow the log switch. The wizard callback returns false, so a silent run that
  // succeeds cannot owe it to the callback.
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
      // The fake host has a fixed clock and process number, so every line must carry this exact
      // prefix; this also checks that no event bypasses the formatter.
      EXPECT_THAT(line, StartsWith(L"2026-12-21 07:05:09.042 [4321] "));
      // Cuts by length, whatever the check above found. A line shorter than the prefix makes
      // substr throw, which fails the test as well.
      events.push_back(line.substr(std::wstring(L"2026-12-21 07:05:09.042 [4321] ").size()));
    }
    return events;
  }
  // The sample's shortcuts have the same file name in the Start menu and on the desktop, so only
  // the folder is passed in.
  std::wstring Shortcut(const std::wstring& folder) const { return folder + L"\\" + app.name + L".lnk"; }

  FakeHost host;
  SampleApp app;
  std::unique_ptr<MainUnit> unit;
};

TEST_F(RunLogRunTest, ASuccessfulRunLogsEveryStepAndTheExitCode) {
  EXPECT_EQ(RunSilent(), 0);
  // A relative log path is made absolute against the working directory, not the install folder.
  EXPECT_EQ(host.log_path, L"C:\\Users\\u\\Downloads\\run.log");
  // Matches the complete list, so an event that is missing, added or out of order fails. The
  // report survives step 2 and goes in step 3, after the registry record, so that a run stopped in
  // between could still be repeated.
  EXPECT_THAT(
      Events(),
      ElementsAre(
          L"start: \"C:\\Users\\u\\Downloads\\uninstaller.exe\" -silent -log run.log",
          L"report \"C:\\Users\\u\\Downloads\\InstallReport.ini\": application \"My App\", install folder "
          L"\"C:\\Apps\\My App\", data folder \"C:\\Users\\u\\AppData\\Roaming\\My App\", registry record "
          L"\"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\My App\"",
          L"silent run", L"step 1: deleted \"" + Shortcut(host.programs_folder) + L"\"",
          L"step 1: deleted \"" + Shortcut(host.desktop_folder) + L"\"",
          L"step 2: deleted the install folder \"C:\\Apps\\My App\" but \"InstallReport.ini\", left for the end",
          L"step 2: deleted the data folder \"C:\\Users\\u\\AppData\\Roaming\\My App\"",
          L"step 3: deleted the registry key \"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\My "
          L"App\"",
          L"step 3: deleted the install folder \"C:\\Apps\\My App\" with its report and uninstaller",
          L"finish: uninstalled", L"exit code 0"));
}

TEST_F(RunLogRunTest, AFailedRunLogsTheFailureWithItsPathAndReason) {
  // A locked file makes the removal of the install folder fail in the middle of step 2.
  host.locked.insert(FakeHost::Key(app.install + L"\\app.exe"));
  EXPECT_EQ(RunSilent(), 1);
  const auto events = Events();
  EXPECT_THAT(events, Contains(AllOf(StartsWith(L"step 2 failed: "), HasSubstr(L"app.exe"), HasSubstr(L"in use"))));
  // The data folder comes after the install folder in the same step, so the failure has to keep it
  // from being touched.
  EXPECT_THAT(events, Not(Contains(HasSubstr(L"deleted the data folder"))));
  EXPECT_THAT(events, Contains(L"finish: not successful"));
  // The exit code stays the last event after a failure too, so a log that ends otherwise belongs
  // to a run that was cut short or whose log was ended.
  EXPECT_EQ(events.back(), L"exit code 1");
}

TEST_F(RunLogRunTest, WhatIsSkippedIsLoggedWithTheReason) {
  // The report asks for no Start-menu shortcut, the registry key is absent and the data folder is
  // to be kept: three different reasons to skip, one in each step. The run still succeeds.
  app.menu = "0";
  host.registry_key_missing = true;
  EXPECT_EQ(RunSilent(L"-keep-app-data"), 0);
  const auto events = Events();
  EXPECT_THAT(events, Contains(L"step 1: skipped the Start-menu shortcut: the report names none"));
  EXPECT_THAT(events, Contains(L"step 2: skipped the data folder \"" + app.data + L"\": it is kept, as asked"));
  // The key's name stands between the two matched ends, so the reason is checked without repeating
  // the path.
  EXPECT_THAT(events,
              Contains(AllOf(StartsWith(L"step 3: skipped the registry key"), EndsWith(L": it does not exist"))));

  // A fresh host and sample, so that neither the first log nor the missing key affects the second
  // half.
  host = FakeHost();
  app = SampleApp();
  app.data = L"";
  app.record = "";
  app.InstallInto(host);
  // The shortcut is named in the report but gone from the disk. RunSilent is not used below
  // because it would install the sample again and bring it back.
  host.DeleteOneFile(Shortcut(host.desktop_folder));
  host.SetCommandLine(L"-silent -log run.log");
  unit = std::make_unique<MainUnit>(host);
  // Things that are missing already count as done, not as failures, so the code is 0.
  EXPECT_EQ(unit->Run([](MainUnit&) { return false; }), 0);
  const auto second = Events();
  // The wording separates two cases: something the report names that does not exist, and something
  // the report does not name at all.
  EXPECT_THAT(second, Contains(L"step 1: skipped \"" + Shortcut(host.desktop_folder) + L"\": it does not exist"));
  EXPECT_THAT(second, Contains(L"step 2: skipped the data folder: the report names none"));
  EXPECT_THAT(second, Contains(L"step 3: skipped the registry record: the report names none"));
}

TEST_F(RunLogRunTest, ALogThatCannotBeOpenedIsAConsoleLineAndTheRunGoesOn) {
  // The host refuses to open the log and gives this text as the reason.
  host.log_refusal = L"Access is denied.";
  EXPECT_EQ(RunSilent(), 0);
  EXPECT_THAT(host.log_lines, IsEmpty());
  // The line about the log comes first, ahead of the blank line that opens the run's normal
  // output.
  EXPECT_THAT(host.console_lines, ElementsAre(L"<!> The log \"C:\\Users\\u\\Downloads\\run.log\" cannot be written: "
                                              L"Access is denied.",
                                              L"", L"(!) Uninstall type: silent", L"(!) Successfully uninstalled!"));
  EXPECT_FALSE(host.HasFolder(app.install));

  host = FakeHost();
  app.InstallInto(host);
  // The switch stands last and has no path. This is reported with a line of its own, and the
  // uninstall goes on without a log.
  host.SetCommandLine(L"-silent -log");
  unit = std::make_unique<MainUnit>(host);
  EXPECT_EQ(unit->Run([](MainUnit&) { return false; }), 0);
  EXPECT_EQ(host.console_lines.front(), L"<!> No log is written: \"-log\" names no file");
}

TEST_F(RunLogRunTest, TheOriginalPassesTheFullLogPathAndLogsTheCopysVerdict) {
  // Started from the install folder, the program copies itself to the temporary folder and lets
  // the copy do the work.
  host.program_path = L"C:\\Apps\\My App\\uninstaller.exe";
  // Different from the program's folder, so the test shows which of the two the relative path is
  // resolved against.
  host.working_directory = L"C:\\Users\\u\\Documents";
  EXPECT_EQ(RunSilent(), 0);
  ASSERT_EQ(host.copy_runs.size(), 1u);
  // The copy gets the log's full path first and then the original's own switches, which still
  // contain "-log run.log". Since the first log switch counts, the copy writes to the Documents
  // folder whatever its own working directory is.
  EXPECT_EQ(
      host.copy_runs[0].parameters,
      L"-auto-delete -r \"C:\\Apps\\My App\\InstallReport.ini\" -log \"C:\\Users\\u\\Documents\\run.log\" -silent "
      L"-log run.log");
  const auto events = Events();
  EXPECT_THAT(events, Contains(StartsWith(L"relocation: copied \"C:\\Apps\\My App\\uninstaller.exe\" to "
                                          L"\"C:\\Users\\u\\Temp\\uninstaller_temp.exe\"")));
  // The original logs what the copy returned and ends with the same code, so its caller sees the
  // result of the real work.
  EXPECT_THAT(events, Contains(L"relocation: the copy handed back 0"));
  EXPECT_EQ(events.back(), L"exit code 0");
}

TEST_F(RunLogRunTest, TheCopyLogsTheVerdictItHandsBackAndWhatItRemovedAfterwards) {
  // Makes this run the copy: it sits in the temporary folder and has an original to answer to.
  host.program_path = L"C:\\Users\\u\\Temp\\uninstaller_temp.exe";
  host.handover_original = app.install + L"\\uninstaller.exe";
  EXPECT_EQ(RunSilent(), 0);
  const auto events = Events();
  EXPECT_THAT(events, Contains(L"relocated copy of \"C:\\Apps\\My App\\uninstaller.exe\": its lines and its verdict go "
                               L"back there"));
  // Here "uninstaller.exe" is left as well as the report, because the original is still running
  // from it and waiting for the verdict.
  EXPECT_THAT(events, Contains(L"step 2: deleted the install folder \"C:\\Apps\\My App\" but \"InstallReport.ini\", "
                               L"\"uninstaller.exe\", left for the end"));
  EXPECT_THAT(events, Contains(L"step 3: deleted the install folder's report and uninstaller, but the original's "
                               L"file, left for the end"));
  // The verdict has to go back before the last deletion: the original ends only after receiving
  // it, and its file can go only after it has ended.
  EXPECT_THAT(events, Contains(L"verdict handed back to the original: 0"));
  EXPECT_THAT(events, Contains(L"the original has ended: deleted its file \"C:\\Apps\\My App\\uninstaller.exe\" and "
                               L"the install folder"));

  // Only the recorded lines and verdicts are cleared; the host remains that of a relocated copy
  // for the second run.
  host.log_lines.clear();
  host.handover_verdicts.clear();
  // The original now does not end, so its file and the install folder cannot be removed. The run
  // returns 1 and the log gives the reason.
  host.original_stays = true;
  app.InstallInto(host);
  host.SetCommandLine(L"-silent -log run.log");
  unit = std::make_unique<MainUnit>(host);
  EXPECT_EQ(unit->Run([](MainUnit&) { return false; }), 1);
  EXPECT_THAT(Events(), Contains(HasSubstr(L"the original did not end")));
}

// A place for the log, the switches of the run, and the folder that makes the place unusable.
struct LogPlaceCase {
  const char* name;
  std::wstring log;
  std::wstring switches;
  std::wstring removed;  // what the console line names, or "" when the log is kept
};

// Combines the log fixture with a parameter; the cases differ in whether the log lies in a folder
// that this run removes.
class LogInsideATargetTest : public RunLogRunTest, public ::testing::WithParamInterface<LogPlaceCase> {};

// A log inside a folder that the run removes would be deleted under its own writes and keep the folder.
TEST_P(LogInsideATargetTest, IsEndedBeforeTheWorkWithOneLineAndTheRunStillTellsTheTruth) {
  // Another name of the install folder, as a second drive letter would be.
  host.AddAlias(L"D:\\Elsewhere", app.install);
  app.InstallInto(host);
  host.SetCommandLine(L"-silent -log \"" + GetParam().log + L"\" " + GetParam().switches);
  unit = std::make_unique<MainUnit>(host);
  // The uninstall succeeds in all cases, because losing the log is no failure of the run.
  EXPECT_EQ(unit->Run([](MainUnit&) { return false; }), 0);
  EXPECT_FALSE(host.HasFolder(app.install));
  EXPECT_EQ(host.console_lines.back(), L"(!) Successfully uninstalled!");
  const auto events = Events();
  ASSERT_FALSE(events.empty());
  // With no folder named, the log has to stay open to the end and the console must not mention it.
  if (GetParam().removed.empty()) {
    EXPECT_FALSE(host.log_closed);
    EXPECT_EQ(events.back(), L"exit code 0");
    EXPECT_THAT(host.console_lines, Not(Contains(HasSubstr(L"No log is written"))));
    return;
  }
  EXPECT_TRUE(host.log_closed);
  EXPECT_EQ(host.console_lines.front(), L"<!> No log is written: \"" + GetParam().log + L"\" lies inside " +
                                            GetParam().removed + L", which the uninstall removes");
  // The message must appear once, though the log could be noticed again at each later step.
  EXPECT_EQ(std::count_if(host.console_lines.begin(), host.console_lines.end(),
                          [](const std::wstring& line) { return line.find(L"No log") != std::wstring::npos; }),
            1);
  // Nothing was deleted while it was open: the report was its last line before this one.
  EXPECT_THAT(events.back(), StartsWith(L"the log ends here: it lies inside " + GetParam().removed));
  // The event before the closing line is the report: the folders to be removed are known only once
  // it is read, and the log is ended right then, before the first step.
  EXPECT_THAT(events[events.size() - 2], StartsWith(L"report "));
}

// The comparison has to ignore case, follow another name for the folder and cover deeper levels.
// It must also work on whole path parts: "My App Logs" begins with the text "My App" but is a
// neighbour, not a folder inside it. The data folder counts only when the run removes it, which
// "-keep-app-data" prevents. A log in the parent folder is unaffected.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    LogInsideATargetTest,
    ::testing::Values(
        LogPlaceCase{"InTheInstallFolder", L"C:\\Apps\\My App\\uninstall.log", L"", L"the install folder"},
        LogPlaceCase{"InTheInstallFolderOtherCase", L"c:\\apps\\MY APP\\uninstall.log", L"", L"the install folder"},
        LogPlaceCase{"BelowTheInstallFolder", L"C:\\Apps\\My App\\logs\\uninstall.log", L"", L"the install folder"},
        LogPlaceCase{"ThroughAnotherName", L"D:\\Elsewhere\\uninstall.log", L"", L"the install folder"},
        LogPlaceCase{"InTheDataFolder", L"C:\\Users\\u\\AppData\\Roaming\\My App\\u.log", L"", L"the data folder"},
        LogPlaceCase{"InTheKeptDataFolder", L"C:\\Users\\u\\AppData\\Roaming\\My App\\u.log", L"-keep-app-data", L""},
        LogPlaceCase{"BesideTheInstallFolder", L"C:\\Apps\\My App Logs\\uninstall.log", L"", L""},
        LogPlaceCase{"AboveTheInstallFolder", L"C:\\Apps\\uninstall.log", L"", L""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunLogRunTest, AHelpRunRemovesNothingAndKeepsItsLogAnywhere) {
  app.InstallInto(host);
  // The same place that ends the log of an uninstall; a help run removes nothing, so there is no
  // reason to end it here.
  host.SetCommandLine(L"-help -log \"" + app.install + L"\\uninstall.log\"");
  unit = std::make_unique<MainUnit>(host);
  EXPECT_EQ(unit->Run([](MainUnit&) { return false; }), 0);
  EXPECT_FALSE(host.log_closed);
  // The exact count shows that no line about the log was added to the help text.
  EXPECT_EQ(host.console_lines.size(), 11u);
  EXPECT_EQ(Events().back(), L"exit code 0");
}

// A log path, and the command line that the copy must receive because of it.
struct RelocatedLogCase {
  const char* name;
  std::wstring log;
  std::wstring refusal;     // why the log cannot be opened, or ""
  std::wstring parameters;  // the copy's
};

// Covers the original's side of relocation: it judges the log itself before it starts the copy.
class RelocatedLogTest : public RunLogRunTest, public ::testing::WithParamInterface<RelocatedLogCase> {};

TEST_P(RelocatedLogTest, TheCopyGetsTheLogOnlyWhenTheOriginalKeepsIt) {
  host.program_path = L"C:\\Apps\\My App\\uninstaller.exe";
  host.log_refusal = GetParam().refusal;
  // What the simulated copy writes; the original passes these three lines on to its own console.
  host.copy_lines = {L"", L"(!) Uninstall type: silent", L"(!) Successfully uninstalled!"};
  app.InstallInto(host);
  host.SetCommandLine(L"-silent -log \"" + GetParam().log + L"\"");
  unit = std::make_unique<MainUnit>(host);
  EXPECT_EQ(unit->Run([](MainUnit&) { return false; }), 0);
  ASSERT_EQ(host.copy_runs.size(), 1u);
  EXPECT_EQ(host.copy_runs[0].parameters, GetParam().parameters);
  // Read from the expected parameters: a copy without the switch means that the original gave up
  // the log. The console then has four lines, one about the log and three from the copy, instead
  // of three.
  const bool kept = GetParam().parameters.find(L"-log") != std::wstring::npos;
  // The original's own line about its log, then the copy's lines.
  EXPECT_EQ(host.console_lines.size(), kept ? 3u : 4u);
  EXPECT_EQ(host.console_lines.back(), L"(!) Successfully uninstalled!");
}

// A kept log appears twice, once as the full path the original adds and once as typed. In the
// other two cases both are absent: passing the typed switch on would make the copy try the same
// unusable log and report it a second time.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    RelocatedLogTest,
    ::testing::Values(
        RelocatedLogCase{
            "Kept", L"C:\\Logs\\u.log", L"",
            L"-auto-delete -r \"C:\\Apps\\My App\\InstallReport.ini\" -log \"C:\\Logs\\u.log\" -silent -log "
            L"C:\\Logs\\u.log"},
        RelocatedLogCase{"InsideTheInstallFolder", L"C:\\Apps\\My App\\u.log", L"",
                         L"-auto-delete -r \"C:\\Apps\\My App\\InstallReport.ini\" -silent"},
        RelocatedLogCase{"NotWritable", L"C:\\Logs\\u.log", L"Access is denied.",
                         L"-auto-delete -r \"C:\\Apps\\My App\\InstallReport.ini\" -silent"}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy can also be started with such a log directly, so it makes the same check and does not
// rely on its original having done so.
TEST_F(RunLogRunTest, ACopyGivenALogInsideTheInstallFolderEndsItTooAndSaysSoToTheOriginal) {
  host.program_path = L"C:\\Users\\u\\Temp\\uninstaller_temp.exe";
  host.handover_original = app.install + L"\\uninstaller.exe";
  app.InstallInto(host);
  host.SetCommandLine(L"-auto-delete -r \"" + app.install + L"\\InstallReport.ini\" -log \"" + app.install +
                      L"\\u.log\" -silent");
  unit = std::make_unique<MainUnit>(host);
  EXPECT_EQ(unit->Run([](MainUnit&) { return false; }), 0);
  EXPECT_TRUE(host.log_closed);
  ASSERT_FALSE(host.handover_lines.empty());
  // The line goes to the original, and comes before the rest of the copy's output.
  EXPECT_THAT(host.handover_lines.front(), StartsWith(L"<!> No log is written: "));
  EXPECT_THAT(host.handover_verdicts, ElementsAre(0));
  EXPECT_FALSE(host.HasFolder(app.install));
}

// With "-auto-delete" the uninstaller's own file goes after the run has ended, through a separate
// process that has to be started first.
TEST_F(RunLogRunTest, ASelfDeletionThatCannotStartIsLoggedAndTheRunStillSucceeds) {
  // The host refuses to start that process. By then the application is gone, so the leftover file
  // is logged as a failure while the code stays 0.
  host.start_refusal = L"The system cannot find the file specified.";
  EXPECT_EQ(RunSilent(L"-auto-delete"), 0);
  const auto events = Events();
  EXPECT_THAT(events, Contains(L"failure: the uninstaller's file \"C:\\Users\\u\\Downloads\\uninstaller.exe\" stays, "
                               L"its deletion cannot be started: The system cannot find the file specified."));
  // The log must not also announce a deletion that will not happen.
  EXPECT_THAT(events, Not(Contains(HasSubstr(L"is deleted three seconds after the end"))));
  EXPECT_EQ(events.back(), L"exit code 0");

  // The second half has a host that lets the process start, and expects the announcement instead.
  host = FakeHost();
  EXPECT_EQ(RunSilent(L"-auto-delete"), 0);
  EXPECT_THAT(Events(),
              Contains(L"the uninstaller's file \"C:\\Users\\u\\Downloads\\uninstaller.exe\" is deleted three "
                       L"seconds after the end"));
}

// A report value with a line break is refused before it reaches a line; a file name found on the disk is
// not, and the system's failure names it.
TEST_F(RunLogRunTest, LinesThatNameAFileWithALineBreakReachTheLogTheConsoleAndTheOriginalOnOneLineEach) {
  // U+2028 is a line separator that may occur in a Windows file name, so a name from the disk can
  // break a line even when the report contains nothing of the kind.
  const std::wstring held = app.install + L"\\My\u2028Notes.txt";
  host.AddFile(held);
  // The locked file makes the run fail, and the failure text then carries the name.
  host.locked.insert(FakeHost::Key(held));
  EXPECT_EQ(RunSilent(), 1);
  // Writing out a finished text changes nothing, so a line equal to its own written-out form has
  // no breaking character left. This holds for the whole output, not only for the line that names
  // the file.
  for (const auto& line : host.log_lines)
    EXPECT_EQ(line, OneLineText(line));
  // The fake host names the file in lower case in its failure, hence the spelling here.
  EXPECT_THAT(Events(), Contains(HasSubstr(L"my\\u2028notes.txt")));
  EXPECT_THAT(host.console_lines, Contains(HasSubstr(L"my\\u2028notes.txt")));
  for (const auto& line : host.console_lines)
    EXPECT_EQ(line, OneLineText(line));

  // A relocated copy's lines go back to the original the same way.
  host = FakeHost();
  // The same file now stops a relocated copy, which has no console of its own for its lines. They
  // have to be written out before they are handed over.
  host.program_path = L"C:\\Users\\u\\Temp\\uninstaller_temp.exe";
  host.handover_original = app.install + L"\\uninstaller.exe";
  host.AddFile(held);
  host.locked.insert(FakeHost::Key(held));
  app.InstallInto(host);
  // Started without a log, so the result cannot depend on the log having treated the text first.
  host.SetCommandLine(L"-auto-delete -r \"" + app.install + L"\\InstallReport.ini\" -silent");
  unit = std::make_unique<MainUnit>(host);
  EXPECT_EQ(unit->Run([](MainUnit&) { return false; }), 1);
  EXPECT_THAT(host.handover_lines, Contains(HasSubstr(L"my\\u2028notes.txt")));
  for (const auto& line : host.handover_lines)
    EXPECT_EQ(line, OneLineText(line));
}

}  // namespace
}  // namespace app::testing
