/*
 * Drives MainUnit through whole runs against a fake host and checks what each run leaves behind. A
 * test first fills the host with a report, files and rights, then calls Run, which sets the
 * command line, builds a new unit and runs it at once, so any setup has to come before that call.
 * Results are read from the exit code, from the records in the host (console lines, dialogs,
 * deletions, launches) and from the unit's state. The parameterized suites add only a table of
 * inputs and expected results to the same fixture.
 */
#include "app/main_unit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/install_report.h"
#include "sample_report.h"

namespace app::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Host, unit and wizard flag are shared by all runs of one test. A second Run replaces the unit,
// but the host stays the same object.
class MainUnitTest : public ::testing::Test {
 protected:
  // Returns the exit code of the run. The callback takes the place of the wizard: it notes that it
  // was reached and answers has_wizard, and with false a normal run ends with 1. The unit is kept
  // afterwards so that a test can read its state.
  int Run(const std::wstring& command_line, bool has_wizard = false) {
    host.SetCommandLine(command_line);
    unit = std::make_unique<MainUnit>(host);
    return unit->Run([&](MainUnit&) {
      wizard_started = true;
      return has_wizard;
    });
  }

  // Declared before the unit, so it is destroyed after the unit that was built on it.
  FakeHost host;
  SampleApp app;
  std::unique_ptr<MainUnit> unit;
  // Set by the callback and not reset by Run, so after two runs it tells that either of them
  // reached the wizard.
  bool wizard_started = false;
};

TEST_F(MainUnitTest, HelpFromAConsoleWritesElevenLinesAndWinsOverEveryOtherSwitch) {
  // The report is needed even for help: without one the same switch ends with kReportExitCode and
  // prints no help.
  app.InstallInto(host);
  EXPECT_EQ(Run(L"-silent /HELP -start"), 0);
  ASSERT_EQ(host.console_lines.size(), 11u);
  EXPECT_EQ(host.console_lines[0], L"Avalabile Parameters:");
  EXPECT_EQ(host.console_lines[1], L"");
  EXPECT_EQ(host.console_lines[9], L"-r <filename> -> Load installer report");
  EXPECT_EQ(host.console_lines[10], L"");
  EXPECT_TRUE(host.console_disconnected);
  EXPECT_THAT(host.deleted, IsEmpty());
  EXPECT_FALSE(wizard_started);
}

TEST_F(MainUnitTest, HelpWithoutAConsoleShowsADialogExceptInASilentRun) {
  app.InstallInto(host);
  host.console = false;
  EXPECT_EQ(Run(L"-help"), 0);
  ASSERT_EQ(host.dialogs.size(), 1u);
  EXPECT_EQ(host.dialogs[0].first, L"Help");
  EXPECT_EQ(host.dialogs[0].second, kHelpText);

  // The host outlives the first run, so its dialog has to go before the second run can be shown to
  // add none.
  host.dialogs.clear();
  EXPECT_EQ(Run(L"-help -silent"), 0);
  EXPECT_THAT(host.dialogs, IsEmpty());
}

TEST_F(MainUnitTest, WithoutAReportTheHelpIsNotShownAndTheRunEndsWithTen) {
  EXPECT_EQ(Run(L"-help"), kReportExitCode);
  EXPECT_THAT(host.console_lines, ElementsAre(kNoReportMessage));
}

// One row of console and command line against the expected outcome. With a console the line is
// written even in a silent run; without one a normal run shows a dialog, and a silent run leaves
// nothing but the exit code. The windowless flag follows the silent switch, not the console.
struct FatalCase {
  const char* name;
  bool console;
  const wchar_t* command_line;
  bool dialog;
  bool line;
  bool windowless;
};

class FatalErrorTest : public MainUnitTest, public ::testing::WithParamInterface<FatalCase> {};

// No report is installed here, so the error in every case is the missing report.
TEST_P(FatalErrorTest, WritesTheLineOrShowsTheDialogButNeverInASilentRun) {
  host.console = GetParam().console;
  EXPECT_EQ(Run(GetParam().command_line), kReportExitCode);
  EXPECT_EQ(host.dialogs.size(), GetParam().dialog ? 1u : 0u);
  // The dialog's text is read only when one is expected, since index 0 of an empty list is not
  // valid.
  if (GetParam().dialog) {
    EXPECT_EQ(host.dialogs[0], std::make_pair(std::wstring(L"Error"), std::wstring(kNoReportMessage)));
  }
  EXPECT_EQ(host.console_lines.size(), GetParam().line ? 1u : 0u);
  EXPECT_EQ(host.windowless, GetParam().windowless);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         FatalErrorTest,
                         ::testing::Values(FatalCase{"Console", true, L"", false, true, false},
                                           FatalCase{"ConsoleSilent", true, L"-silent", false, true, true},
                                           FatalCase{"Window", false, L"", true, false, false},
                                           FatalCase{"Windowless", false, L"/Silent", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class ReportVersionTest : public MainUnitTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReportVersionTest, AnythingButExactlyTheVersionEndsWithTen) {
  app.version = GetParam();
  app.InstallInto(host);
  EXPECT_EQ(Run(L"-silent"), kReportExitCode);
  EXPECT_THAT(host.console_lines, ElementsAre(kVersionMismatchMessage));
  EXPECT_THAT(host.deleted, IsEmpty());
}

// These cases go by their index, as gtest allows only letters, digits and underscores in a name
// and the versions hold dots and spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ReportVersionTest, ::testing::Values("1.0", "1.0.0.0", "", " 1.0.1", "v1.0.0"));

TEST_F(MainUnitTest, AReadReportOfBytesWithoutAVersionGivesTheVersionMessage) {
  // The length is given because the text starts with a zero byte, at which a plain C string would
  // end. It counts 3 control bytes and the 7 letters of "garbage".
  host.AddFile(L"C:\\Users\\u\\Downloads\\InstallReport.ini", std::string("\x00\x01\x02garbage", 10));
  EXPECT_EQ(Run(L""), kReportExitCode);
  EXPECT_THAT(host.console_lines, ElementsAre(kVersionMismatchMessage));
}

// A report that is there but cannot be read is not one of another version: the line names the file and the
// reader's reason, and nothing else happens.
struct UnreadableReportCase {
  const char* name;
  const wchar_t* switches;
  const wchar_t* report;  // made unreadable with `reason`; a folder when `reason` is empty
  const wchar_t* reason;
  const wchar_t* line;
};

class UnreadableReportTest : public MainUnitTest, public ::testing::WithParamInterface<UnreadableReportCase> {};

TEST_P(UnreadableReportTest, SaysWhyWithTheFilesPathEndsWithTenAndDoesNothingElse) {
  // Leaves a good report beside the program, so a case that names another path also shows that the
  // run does not turn to this one.
  app.InstallInto(host);
  // An empty reason selects the folder case. The first character is read directly, so a row must
  // give an empty string here and not a null pointer.
  if (*GetParam().reason) {
    host.MakeUnreadable(GetParam().report, GetParam().reason);
  } else {
    host.AddFolder(GetParam().report);
  }
  EXPECT_EQ(Run(GetParam().switches), kReportExitCode);
  EXPECT_THAT(host.console_lines, ElementsAre(GetParam().line));
  // Each case passes -log, and the log has to hold the console's sentence behind "error: ".
  EXPECT_THAT(host.log_lines, Contains(HasSubstr(std::wstring(L"error: ") + GetParam().line)));
  EXPECT_THAT(host.deleted, IsEmpty());
  EXPECT_THAT(host.registry_deletes, IsEmpty());
  EXPECT_THAT(host.copies, IsEmpty());
  EXPECT_THAT(host.launches, IsEmpty());
  EXPECT_FALSE(wizard_started);
}

// The reasons are handed to the fake host, so the size case checks that the text is passed on
// whole, not that the limit itself works. In the folder case the row gives no reason, yet the line
// must still state one. The relative name must come out as a full path, and that row is also the
// one without -silent, where the wizard could otherwise have started.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    UnreadableReportTest,
    ::testing::Values(
        UnreadableReportCase{
            "HeldOpenByAnotherProgram", L"-silent -log C:\\Logs\\run.log -r \"C:\\Apps\\My App\\InstallReport.ini\"",
            L"C:\\Apps\\My App\\InstallReport.ini", L"Sharing violation.",
            L"The install report \"C:\\Apps\\My App\\InstallReport.ini\" cannot be read: Sharing violation."},
        UnreadableReportCase{
            "DeniedBesideTheProgram", L"-silent -log C:\\Logs\\run.log", L"C:\\Users\\u\\Downloads\\InstallReport.ini",
            L"Access denied.",
            L"The install report \"C:\\Users\\u\\Downloads\\InstallReport.ini\" cannot be read: Access denied."},
        UnreadableReportCase{
            "RelativeNameGivesTheFullPath", L"-log C:\\Logs\\run.log -r InstallReport.ini",
            L"C:\\Users\\u\\Downloads\\InstallReport.ini",
            L"it holds 70000000 bytes, more than the 67108864 bytes read at most",
            L"The install report \"C:\\Users\\u\\Downloads\\InstallReport.ini\" cannot be read: it holds 70000000 "
            L"bytes, more than the 67108864 bytes read at most"},
        UnreadableReportCase{"AFolderNamedOnTheCommandLine", L"-silent -log C:\\Logs\\run.log -r C:\\Reports",
                             L"C:\\Reports", L"",
                             L"The install report \"C:\\Reports\" cannot be read: it is a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainUnitTest, AnUnreadableReportShowsTheSameTextInTheErrorDialog) {
  app.InstallInto(host);
  host.console = false;
  // Replaces the readable state of the report that InstallInto put at this path.
  host.MakeUnreadable(L"C:\\Users\\u\\Downloads\\InstallReport.ini", L"Sharing violation.");
  EXPECT_EQ(Run(L""), kReportExitCode);
  EXPECT_THAT(host.dialogs,
              ElementsAre(std::make_pair(
                  std::wstring(L"Error"),
                  std::wstring(L"The install report \"C:\\Users\\u\\Downloads\\InstallReport.ini\" cannot be read: "
                               L"Sharing violation."))));
  EXPECT_FALSE(wizard_started);
}

TEST_F(MainUnitTest, TheReportIsFoundThroughTheSwitchBesideTheProgramOrInTheWorkingFolder) {
  app.InstallInto(host);
  Run(L"-silent");
  EXPECT_EQ(unit->State().ReportFile, L"C:\\Users\\u\\Downloads\\InstallReport.ini");

  host.AddFile(L"D:\\Reports\\Other Report.ini", app.ReportText());
  // The quotes keep the path with its space in one piece and are gone from the stored name. The
  // slash form of the switch works like the dash.
  Run(L"/r \"D:\\Reports\\Other Report.ini\" -silent");
  EXPECT_EQ(unit->State().ReportFile, L"D:\\Reports\\Other Report.ini");
}

TEST_F(MainUnitTest, AReportInTheWorkingFolderIsFoundByPartOfItsNameInItsCase) {
  // Moves the program away from Downloads, so no report lies beside it and the search goes on to
  // the working folder.
  host.program_path = L"C:\\Tools\\uninstaller.exe";
  host.AddFile(L"C:\\Users\\u\\Downloads\\installreport.ini", "[Report]\nReport Version=0\n");
  host.AddFile(L"C:\\Users\\u\\Downloads\\AppInstallReport-2.ini", app.ReportText());
  // The lowercase name is listed first, so taking the first entry or ignoring case would pick the
  // wrong file. The second matches because it contains "InstallReport" in that case, and it is
  // stored in the ".\" form of the listing.
  host.working_folder = {L".\\installreport.ini", L".\\AppInstallReport-2.ini"};
  Run(L"-silent");
  EXPECT_EQ(unit->State().ReportFile, L".\\AppInstallReport-2.ini");
}

// A report named on the command line is the only one: a missing one never falls back to another
// application's report beside the program or in the working folder.
struct NamedReportCase {
  const char* name;
  const wchar_t* switches;
};

class NamedReportTest : public MainUnitTest, public ::testing::WithParamInterface<NamedReportCase> {};

// Usable reports lie beside the program and in the working folder, so any fallback would find one
// and go on to delete. A switch with no path after it counts as a named report that is missing.
TEST_P(NamedReportTest, AMissingNamedReportEndsWithTenAndDeletesNothing) {
  app.InstallInto(host);
  host.AddFile(L"C:\\Users\\u\\Downloads\\Old-InstallReport.ini.bak", app.ReportText());
  host.AddFolder(L"C:\\Reports");
  host.working_folder = {L".\\Old-InstallReport.ini.bak", L".\\InstallReport.ini"};
  EXPECT_EQ(Run(GetParam().switches), kReportExitCode);
  EXPECT_THAT(host.console_lines, ElementsAre(kNoReportMessage));
  EXPECT_THAT(host.deleted, IsEmpty());
  EXPECT_THAT(host.registry_deletes, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         NamedReportTest,
                         ::testing::Values(NamedReportCase{"MissingFile", L"-silent -r C:\\nowhere\\InstallReport.ini"},
                                           NamedReportCase{"NoPathAfterTheSwitch", L"-silent -r"},
                                           NamedReportCase{"SlashSwitch", L"-silent /r C:\\nowhere.ini"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainUnitTest, ASwitchToAMissingReportWithNoOtherEndsWithTen) {
  EXPECT_EQ(Run(L"-r C:\\nowhere\\InstallReport.ini"), kReportExitCode);
  EXPECT_THAT(host.console_lines, ElementsAre(kNoReportMessage));
}

TEST_F(MainUnitTest, AnUnexpectedFailureEndsWithAMessageAndOne) {
  // With no report beside the program the run has to list the working folder, and that is where it
  // fails. The result is 1, apart from the code for a missing report.
  host.listing_fails = true;
  EXPECT_EQ(Run(L"-silent"), 1);
  EXPECT_THAT(host.console_lines, ElementsAre(L"<!> Error: the working folder cannot be listed"));
}

TEST_F(MainUnitTest, SwitchesSetTheirStateInAnyCaseAndWithASlash) {
  app.InstallInto(host);
  // Four switches in mixed spelling, each tied to one field below: -start moves the start page
  // from 1 to 3, and -keep-app-data turns RemoveProgramData off.
  Run(L"/AUTO-CLOSE -AD -keep-app-data -start", true);
  const UninstallerState& state = unit->State();
  EXPECT_EQ(state.AutoClose, 1);
  EXPECT_TRUE(state.AutoDelete);
  EXPECT_FALSE(state.Options.RemoveProgramData);
  EXPECT_EQ(state.StartPage, 3);
  EXPECT_TRUE(wizard_started);
  // Checked before the second run, so that it covers the lines of the first alone.
  EXPECT_THAT(host.console_lines, ElementsAre(L"", L"(!) Uninstall type: normal"));

  // The new unit starts from its defaults, so nothing set by the first run carries over.
  // -closeafterfinish is a second name for the auto-close switch, while --auto-delete with two
  // dashes leaves AutoDelete off.
  Run(L"-closeafterfinish --auto-delete", true);
  EXPECT_EQ(unit->State().AutoClose, 1);
  EXPECT_FALSE(unit->State().AutoDelete);
  EXPECT_TRUE(unit->State().Options.RemoveProgramData);
  EXPECT_EQ(unit->State().StartPage, 1);
}

// The callback answers false here, and the run must end without removing anything.
TEST_F(MainUnitTest, ANormalRunWithoutAWindowEndsWithOne) {
  app.InstallInto(host);
  EXPECT_EQ(Run(L""), 1);
  EXPECT_TRUE(wizard_started);
  EXPECT_THAT(host.deleted, IsEmpty());
}

TEST_F(MainUnitTest, AMachineWideInstallWithoutAdministratorRightsRestartsElevated) {
  // "0" makes the install machine-wide, which together with the missing rights leads to the
  // restart.
  app.user_install = "0";
  app.InstallInto(host);
  host.administrator = false;
  EXPECT_EQ(Run(L"/silent"), 3);
  EXPECT_THAT(host.console_lines, ElementsAre(L"", L"(!) Restarting as administrator"));
  ASSERT_EQ(host.launches.size(), 1u);
  EXPECT_EQ(host.launches[0].file, host.program_path);
  // The restarted program gets two switches in front of the given ones, and "/silent" comes back
  // written with a dash.
  EXPECT_EQ(host.launches[0].parameters, L"-alluser -force -silent");
  EXPECT_TRUE(host.launches[0].elevated);
  EXPECT_TRUE(host.launches[0].show);
  EXPECT_EQ(host.launches[0].folder, L"");
  EXPECT_THAT(host.sleeps, ElementsAre(500));
  // This process must leave the removal to the elevated one, so it neither deletes nor opens the
  // wizard.
  EXPECT_THAT(host.deleted, IsEmpty());
  EXPECT_FALSE(wizard_started);
}

TEST_F(MainUnitTest, AReportWithoutAnInstallationSectionIsMachineWide) {
  host.AddFile(L"C:\\Users\\u\\Downloads\\InstallReport.ini",
               "[Report]\nReport Version=1.0.0\n[Application]\nName=X\nInstall Path=C:\\Apps\\X\n");
  host.administrator = false;
  EXPECT_EQ(Run(L"-start \"a b\""), 3);
  // The argument with a space is quoted again, or the new process would see two. Access through
  // at() throws if no launch was recorded, as the check above does not stop the test.
  EXPECT_EQ(host.launches.at(0).parameters, L"-alluser -force -start \"a b\"");
}

TEST_F(MainUnitTest, ASilentRunWritesTheModeAndOneResultLine) {
  app.InstallInto(host);
  // -silent wins over -start: the wizard is not reached, and the callback's false answer does not
  // matter.
  EXPECT_EQ(Run(L"-silent -start"), 0);
  EXPECT_THAT(host.console_lines, ElementsAre(L"", L"(!) Uninstall type: silent", L"(!) Successfully uninstalled!"));
  EXPECT_FALSE(wizard_started);
}

// Missing rights alone do not cause a restart; a per-user install goes on to the end and only
// writes one more line.
TEST_F(MainUnitTest, APerUserSilentRunWithoutAdministratorRightsSaysSo) {
  app.InstallInto(host);
  host.administrator = false;
  EXPECT_EQ(Run(L"-silent"), 0);
  EXPECT_THAT(host.console_lines, ElementsAre(L"", L"(!) User Install Type: false", L"(!) Uninstall type: silent",
                                              L"(!) Successfully uninstalled!"));
}

// Silent mode does not fall back to a dialog when there is no console, so the exit code is the
// only result.
TEST_F(MainUnitTest, ASilentRunWithoutAConsoleWritesNothing) {
  app.InstallInto(host);
  host.console = false;
  EXPECT_EQ(Run(L"-silent"), 0);
  EXPECT_THAT(host.console_lines, IsEmpty());
  EXPECT_THAT(host.dialogs, IsEmpty());
}

struct BooleanCase {
  const char* text;
  bool value;
};

class ShortcutFlagTest : public MainUnitTest, public ::testing::WithParamInterface<BooleanCase> {};

// Any integer other than zero is true, so "-1" counts, and "$1" is read as an integer too. Words
// such as "yes" and "true" are not integers and give false. The callback answers true, as for a
// run with a window.
TEST_P(ShortcutFlagTest, ReadsAnIntegerAndAnythingElseAsFalse) {
  app.menu = GetParam().text;
  app.InstallInto(host);
  Run(L"", true);
  EXPECT_EQ(unit->State().Options.CreateStartMenu, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         ShortcutFlagTest,
                         ::testing::Values(BooleanCase{"1", true},
                                           BooleanCase{"0", false},
                                           BooleanCase{"yes", false},
                                           BooleanCase{"$1", true},
                                           BooleanCase{"-1", true},
                                           BooleanCase{"true", false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace app::testing
