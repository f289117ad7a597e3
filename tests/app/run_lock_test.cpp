/*
 * Checks that two uninstall runs on one application exclude each other, using a fake host in place
 * of the system. The first part compares lock names built from folder, hive and record. The second
 * part runs the whole program against a host on which the lock is free, held elsewhere or
 * unavailable, and looks at the exit code, the lines, the dialogs and what was deleted. The last
 * part covers runs that hand their work to another process or do none, and so must not ask for the
 * lock. Host settings have to be made before the run starts, because the run reads them as it
 * goes.
 */
#include "app/run_lock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/main_unit.h"
#include "sample_report.h"

namespace app::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The reference application; a name case changes one of its three parts, or moves a character
// between them.
constexpr wchar_t kFolder[] = L"C:\\Apps\\My App";
constexpr wchar_t kRecord[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\My App";

// One variation of the reference and whether it must still give the reference's lock name.
struct LockNameCase {
  const char* name;
  const wchar_t* folder;
  const wchar_t* hive;
  const wchar_t* record;
  bool same;
};

class RunLockNameTest : public ::testing::TestWithParam<LockNameCase> {};

// Two errors are possible: two names for one application would let two runs work at once, and one
// name for two applications would block an unrelated run.
TEST_P(RunLockNameTest, IsOneNameExactlyForOneApplication) {
  const std::wstring reference = RunLockName(kFolder, L"HKCU", kRecord);
  const std::wstring other = RunLockName(GetParam().folder, GetParam().hive, GetParam().record);
  // The name is printed as UTF-8 on a mismatch, since it is a wide string.
  EXPECT_EQ(other == reference, GetParam().same) << platform::WideToUtf8(other);
  // In the session's namespace, and no other backslash: the system would take it for a folder.
  ASSERT_EQ(other.rfind(L"Local\\", 0), 0u);
  // The search starts at 6, just behind the six characters of "Local\", so the backslashes of the
  // folder and the record must have been replaced.
  EXPECT_EQ(other.find(L'\\', 6), std::wstring::npos);
}

// Case and outer backslashes must not matter, while a different folder, hive or record must. In
// PartsShifted the "p" leaves "My App" and starts the record: plain joining of folder and record
// could give equal text for both, so the parts need a boundary or an order that tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    RunLockNameTest,
    ::testing::Values(LockNameCase{"SameSpelling", kFolder, L"HKCU", kRecord, true},
                      LockNameCase{"FolderInAnotherCase", L"c:\\APPS\\my app", L"HKCU", kRecord, true},
                      LockNameCase{"FolderWithItsBackslash", L"C:\\Apps\\My App\\", L"HKCU", kRecord, true},
                      LockNameCase{"HiveInAnotherCase", kFolder, L"hkcu", kRecord, true},
                      LockNameCase{"RecordInAnotherCaseAndBackslashes", kFolder, L"HKCU",
                                   L"\\software\\microsoft\\windows\\currentversion\\uninstall\\MY APP\\", true},
                      LockNameCase{"AnotherFolder", L"C:\\Apps\\My App 2", L"HKCU", kRecord, false},
                      LockNameCase{"AFolderInsideIt", L"C:\\Apps\\My App\\bin", L"HKCU", kRecord, false},
                      LockNameCase{"AnotherHive", kFolder, L"HKLM", kRecord, false},
                      LockNameCase{"AnotherRecord", kFolder, L"HKCU",
                                   L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\My App 2", false},
                      LockNameCase{"NoRecord", kFolder, L"HKCU", L"", false},
                      // A character moved from the folder to the record is another application.
                      LockNameCase{"PartsShifted", L"C:\\Apps\\My Ap", L"HKCU",
                                   L"pSoftware\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\My App", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the program on an installed sample. A test simulates the other run by putting LockName()
// into the host's set of locks held elsewhere.
class RunLockTest : public ::testing::Test {
 protected:
  void SetUp() override { app.InstallInto(host); }
  int Run(const std::wstring& command_line) {
    host.SetCommandLine(command_line);
    unit = std::make_unique<MainUnit>(host);
    // The callback stands in for opening the wizard. It notes that it was reached, so a test can
    // show that a refused run stopped before any window.
    return unit->Run([&](MainUnit&) {
      wizard_started = true;
      return true;
    });
  }
  // Computed from the sample itself, so the tests do not depend on how the name is spelled.
  std::wstring LockName() const { return RunLockName(app.install, L"HKCU", platform::Utf8ToWide(app.record)); }
  // What the application still has after a run that must not have touched it.
  void ExpectUntouched() const {
    EXPECT_THAT(host.deleted, IsEmpty());
    EXPECT_TRUE(host.HasFile(app.install + L"\\app.exe"));
    EXPECT_TRUE(host.HasFile(app.data + L"\\settings.ini"));
  }

  FakeHost host;
  SampleApp app;
  std::unique_ptr<MainUnit> unit;
  bool wizard_started = false;
};

TEST_F(RunLockTest, ASilentRunTakesTheApplicationsLockAndUninstalls) {
  EXPECT_EQ(Run(L"-silent"), 0);
  // Exactly one lock, taken once: a second entry would fail the match too.
  EXPECT_THAT(host.run_locks_taken, ElementsAre(LockName()));
  EXPECT_FALSE(host.HasFile(app.install + L"\\app.exe"));
}

TEST_F(RunLockTest, ASecondSilentRunEndsWithOneAndItsLineAndDeletesNothing) {
  host.run_locks_held_elsewhere.insert(LockName());
  EXPECT_EQ(Run(L"-silent"), 1);
  EXPECT_THAT(host.console_lines, ElementsAre(L"", L"<!> Error: another uninstall of \"My App\" is running"));
  EXPECT_THAT(host.dialogs, IsEmpty());
  // A silent run must not bring the other run's window forward, nor open a dialog that nobody may
  // be there to close.
  EXPECT_THAT(host.run_windows_shown, IsEmpty());
  ExpectUntouched();
}

TEST_F(RunLockTest, AnotherSpellingOfTheInstallFolderIsTheSameApplication) {
  // The report reaches the folder through a link: the lock is named by where it leads.
  host.AddAlias(L"C:\\Link", app.install);
  // Only the report's spelling of the folder changes. The lock held elsewhere is named by the real
  // folder, so the run is refused only if it resolves the link before it builds the name.
  SampleApp linked = app;
  linked.install = L"C:\\Link";
  host.AddFile(L"C:\\Users\\u\\linked.ini", linked.ReportText());
  host.run_locks_held_elsewhere.insert(LockName());
  EXPECT_EQ(Run(L"-silent -r C:\\Users\\u\\linked.ini"), 1);
  ExpectUntouched();
}

TEST_F(RunLockTest, ASecondWizardBringsTheFirstToTheFrontAndEndsWithOne) {
  // Without a console there is nowhere to write the line, so the first run's window coming forward
  // is the whole answer.
  host.console = false;
  host.run_locks_held_elsewhere.insert(LockName());
  EXPECT_EQ(Run(L""), 1);
  EXPECT_THAT(host.run_windows_shown, ElementsAre(LockName()));
  EXPECT_THAT(host.dialogs, IsEmpty());
  EXPECT_FALSE(wizard_started);
  ExpectUntouched();
}

TEST_F(RunLockTest, ASecondWizardStartedFromAConsoleAlsoWritesTheLine) {
  host.run_locks_held_elsewhere.insert(LockName());
  EXPECT_EQ(Run(L"-start"), 1);
  // With a console the user gets both: the line says why this run ended, and the first window is
  // still brought forward.
  EXPECT_THAT(host.console_lines, ElementsAre(L"", OtherRunMessage(L"My App")));
  EXPECT_THAT(host.run_windows_shown, ElementsAre(LockName()));
  EXPECT_THAT(host.dialogs, IsEmpty());
  ExpectUntouched();
}

TEST_F(RunLockTest, ASecondWizardWhoseFirstShowsNoWindowSaysWhy) {
  host.console = false;
  // The attempt to show the first run's window fails, for example because that run is silent. With
  // no console either, a dialog is the one way left to say why nothing happened.
  host.other_run_shows_window = false;
  host.run_locks_held_elsewhere.insert(LockName());
  EXPECT_EQ(Run(L"-start"), 1);
  ASSERT_EQ(host.dialogs.size(), 1u);
  EXPECT_EQ(host.dialogs[0].second, OtherRunMessage(L"My App"));
  EXPECT_FALSE(wizard_started);
  ExpectUntouched();
}

TEST_F(RunLockTest, ALockThatCannotBeAskedEndsWithOneAndTheReason) {
  // The system refuses to answer whether the lock is free. The run must treat this as a reason to
  // stop, not as a free lock.
  host.run_lock_unavailable = L"Access is denied.";
  EXPECT_EQ(Run(L"-silent"), 1);
  ASSERT_FALSE(host.console_lines.empty());
  EXPECT_THAT(host.console_lines.back(), HasSubstr(L"Access is denied."));
  ExpectUntouched();
}

TEST_F(RunLockTest, TheRelocatedCopyOfASilentRunTakesTheLockItsOriginalLeftFree) {
  // A program path in the temporary folder together with an original to report to makes this run
  // the relocated copy.
  host.program_path = L"C:\\Users\\u\\Temp\\uninstaller_temp.exe";
  host.handover_original = app.install + L"\\uninstaller.exe";
  EXPECT_EQ(Run(L"-auto-delete -r \"" + app.install + L"\\InstallReport.ini\" -silent"), 0);
  // The copy does the work, so it is the copy that takes the lock. Had the original kept it while
  // waiting, the copy would be refused by its own parent.
  EXPECT_THAT(host.run_locks_taken, ElementsAre(LockName()));
  EXPECT_THAT(host.handover_verdicts, ElementsAre(0));
}

TEST_F(RunLockTest, TheRelocatedCopyThatFindsTheLockHeldHandsBackOneAndItsLine) {
  host.program_path = L"C:\\Users\\u\\Temp\\uninstaller_temp.exe";
  host.handover_original = app.install + L"\\uninstaller.exe";
  host.run_locks_held_elsewhere.insert(LockName());
  EXPECT_EQ(Run(L"-auto-delete -r \"" + app.install + L"\\InstallReport.ini\" -silent"), 1);
  // The copy's lines and its verdict go to the original, which is the process whose output and
  // exit code the caller sees.
  EXPECT_THAT(host.handover_lines, ElementsAre(L"", OtherRunMessage(L"My App")));
  EXPECT_THAT(host.handover_verdicts, ElementsAre(1));
  ExpectUntouched();
}

// A run that ends without doing the uninstall itself, with the exit code it must still give.
struct NoLockCase {
  const char* name;
  const wchar_t* command_line;
  bool inside_install_folder;
  bool administrator;
  int code;
};

// Inherits the sample and the run helper from RunLockTest and adds the parameter.
class RunWithoutLockTest : public RunLockTest, public ::testing::WithParamInterface<NoLockCase> {};

// A run that does no work itself never holds the lock: its copy or its elevated restart takes it.
TEST_P(RunWithoutLockTest, NeverAsksForTheLock) {
  // A program started from the install folder cannot delete that folder with itself in it, so it
  // relocates.
  if (GetParam().inside_install_folder)
    host.program_path = app.install + L"\\uninstaller.exe";
  host.administrator = GetParam().administrator;
  // Without the rights, a machine-wide install restarts elevated.
  app.user_install = GetParam().administrator ? "1" : "0";
  // SetUp has installed the sample already; it is installed again so that the report carries the
  // changed value.
  app.InstallInto(host);
  EXPECT_EQ(Run(std::wstring(GetParam().command_line) + L" -r \"" + app.install + L"\\InstallReport.ini\""),
            GetParam().code);
  // Looks at the locks asked for, not those taken: a refused request would already be wrong.
  EXPECT_THAT(host.run_locks_asked, IsEmpty());
}

// Two originals that hand over to a copy, a help run, and a silent run without administrator
// rights on a machine-wide install. The last is expected to end with 3, so it cannot be confused
// with a finished run (0) or a refused one (1).
INSTANTIATE_TEST_SUITE_P(Cases,
                         RunWithoutLockTest,
                         ::testing::Values(NoLockCase{"SilentOriginal", L"-silent", true, true, 0},
                                           NoLockCase{"WizardOriginal", L"", true, true, 0},
                                           NoLockCase{"Help", L"-help", false, true, 0},
                                           NoLockCase{"ElevatedRestart", L"-silent", false, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app::testing
