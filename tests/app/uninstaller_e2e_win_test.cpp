// The uninstaller as a deployment tool runs it: started from cmd, on a freshly installed sample.
#include <windows.h>

#include <tlhelp32.h>

#include <functional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "process_runner_win.h"
#include "support/directory_link_win.h"
#include "support/machine_checks_win.h"
#include "support/test_name_win.h"
#include "support/test_registry_key_win.h"
#include "tools/sample_install_win.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::Exists;
using testing_support::RawKeyExists;

class UninstallerEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    options = sample::UserSample(testing_support::SampleNameOfThisTest(), e2e::UninstallerExe());
  }

  void TearDown() override { sample::RemoveLeftovers(options); }

  void Install() { ASSERT_TRUE(sample::Install(options)); }

  // Worked out anew on each call, so it follows a later change of install_folder.
  std::wstring Report() const { return options.install_folder + L"\\InstallReport.ini"; }

  // Runs the uninstaller of the build folder, outside the install folder, as a deployment tool would.
  e2e::RunResult RunSilently(const std::wstring& extra = L"") {
    // The report path holds spaces from the sample's name, hence the quotes; extra switches follow
    // after a space.
    return e2e::RunFromCmd(e2e::UninstallerExe(), L"-silent -r \"" + Report() + L"\" " + extra);
  }

  sample::Options options;
};

TEST_F(UninstallerEndToEndTest, ASilentRunRemovesEverythingTheReportNamesAndEndsWithZero) {
  Install();
  const std::wstring neighbour = sample::KnownFolder(CSIDL_LOCAL_APPDATA) + L"\\Programs\\" + options.name + L" Other";
  sample::MakeFolders(neighbour);
  ASSERT_TRUE(sample::WriteText(neighbour + L"\\keep.txt", "keep"));

  const e2e::RunResult run = RunSilently();
  EXPECT_EQ(run.exit_code, 0u) << run.output;
  EXPECT_THAT(run.Lines(), ElementsAre("", "(!) Uninstall type: silent", "(!) Successfully uninstalled!"));
  EXPECT_FALSE(Exists(options.install_folder));
  EXPECT_FALSE(Exists(options.data_folder));
  EXPECT_FALSE(Exists(sample::ProgramsShortcut(options.name)));
  EXPECT_FALSE(Exists(sample::DesktopShortcut(options.name)));
  EXPECT_FALSE(RawKeyExists(HKEY_CURRENT_USER, sample::UninstallRecord(options.name)));
  EXPECT_TRUE(Exists(neighbour + L"\\keep.txt"));
  DeleteFileW((neighbour + L"\\keep.txt").c_str());
  RemoveDirectoryW(neighbour.c_str());
}

// What the report says about the two shortcuts. The installer makes both whatever the flags are,
// which the test asserts before the run.
struct ShortcutCase {
  bool menu;
  bool desktop;
};

class ShortcutFlagsTest : public UninstallerEndToEndTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(ShortcutFlagsTest, RemovesOnlyTheShortcutsTheReportNames) {
  options.menu_shortcut = GetParam().menu;
  options.desktop_shortcut = GetParam().desktop;
  Install();
  ASSERT_TRUE(Exists(sample::ProgramsShortcut(options.name)));
  ASSERT_TRUE(Exists(sample::DesktopShortcut(options.name)));
  EXPECT_EQ(RunSilently().exit_code, 0u);
  // A shortcut is left exactly when its flag is off: for {true, false} the menu shortcut must be
  // gone and the desktop one still there.
  EXPECT_EQ(Exists(sample::ProgramsShortcut(options.name)), !GetParam().menu);
  EXPECT_EQ(Exists(sample::DesktopShortcut(options.name)), !GetParam().desktop);
}

INSTANTIATE_TEST_SUITE_P(Matrix,
                         ShortcutFlagsTest,
                         ::testing::Values(ShortcutCase{true, false},
                                           ShortcutCase{false, true},
                                           ShortcutCase{true, true},
                                           ShortcutCase{false, false}),
                         [](const auto& info) {
                           // Builds suffixes such as "MenuNoDesktop", as GoogleTest takes only
                           // letters, digits and underscores in a parameter name.
                           return std::string(info.param.menu ? "Menu" : "NoMenu") +
                                  (info.param.desktop ? "Desktop" : "NoDesktop");
                         });

TEST_F(UninstallerEndToEndTest, KeepAppDataLeavesTheDataFolder) {
  Install();
  // The install is the same as in the first test, where the data folder goes; the switch alone
  // makes the difference.
  EXPECT_EQ(RunSilently(L"-keep-app-data").exit_code, 0u);
  EXPECT_FALSE(Exists(options.install_folder));
  EXPECT_TRUE(Exists(options.data_folder + L"\\settings.ini"));
}

TEST_F(UninstallerEndToEndTest, TheHiveNameIsExactHklmTakesTheMachineAndLowerCaseTheUser) {
  options.hive = L"HKLM";
  Install();
  EXPECT_EQ(RunSilently().exit_code, 0u);
  EXPECT_FALSE(RawKeyExists(HKEY_LOCAL_MACHINE, sample::UninstallRecord(options.name)));

  TearDown();
  options.hive = L"hklm";
  Install();
  // The same record under the machine hive must survive: "hklm" names no hive, so the user's key goes.
  HKEY machine = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, sample::UninstallRecord(options.name).c_str(), 0, nullptr, 0, KEY_WRITE,
                            nullptr, &machine, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(machine);
  HKEY user = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, sample::UninstallRecord(options.name).c_str(), 0, nullptr, 0, KEY_WRITE,
                            nullptr, &user, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(user);
  EXPECT_EQ(RunSilently().exit_code, 0u);
  EXPECT_TRUE(RawKeyExists(HKEY_LOCAL_MACHINE, sample::UninstallRecord(options.name)));
  EXPECT_FALSE(RawKeyExists(HKEY_CURRENT_USER, sample::UninstallRecord(options.name)));
}

TEST_F(UninstallerEndToEndTest, AMissingRegistryKeyIsSuccess) {
  Install();
  // Asserting the deletion also proves that Install had made the key, so the run below really
  // meets a missing one.
  ASSERT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, sample::UninstallRecord(options.name).c_str()), ERROR_SUCCESS);
  const e2e::RunResult run = RunSilently();
  EXPECT_EQ(run.exit_code, 0u);
  EXPECT_EQ(run.Lines().back(), "(!) Successfully uninstalled!");
}

// A report that names no data folder: "Data Path=" empty, or no such key at all.
TEST_F(UninstallerEndToEndTest, AReportWithoutADataFolderIsUninstalled) {
  for (const bool with_key : {true, false}) {
    Install();
    sample::Options without_data = options;
    without_data.data_folder = L"";
    std::string report = sample::ReportText(without_data, sample::UninstallRecord(options.name));
    if (!with_key)
      report.erase(report.find("Data Path=\r\n"), std::string("Data Path=\r\n").size());
    ASSERT_TRUE(sample::WriteText(Report(), report));
    const e2e::RunResult run = RunSilently();
    EXPECT_EQ(run.exit_code, 0u) << run.output;
    EXPECT_EQ(run.Lines().back(), "(!) Successfully uninstalled!");
    EXPECT_FALSE(Exists(options.install_folder));
    EXPECT_FALSE(Exists(sample::ProgramsShortcut(options.name)));
    EXPECT_FALSE(Exists(sample::DesktopShortcut(options.name)));
    EXPECT_FALSE(RawKeyExists(HKEY_CURRENT_USER, sample::UninstallRecord(options.name)));
    // The folder the installer made stays: the report does not name it.
    EXPECT_TRUE(Exists(options.data_folder + L"\\settings.ini"));
    TearDown();
  }
}

TEST_F(UninstallerEndToEndTest, AFileHeldOpenInTheInstallFolderFailsTheRunAndTheDataFolderStays) {
  Install();
  const std::wstring held = options.install_folder + L"\\bin\\part0.dat";
  // Sharing for reading but not for deletion lets others read the file, while an attempt to delete
  // it fails with a sharing violation.
  HANDLE file = CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const e2e::RunResult run = RunSilently();
  // Released before the checks, so that TearDown can delete the file however they turn out.
  CloseHandle(file);
  EXPECT_EQ(run.exit_code, 1u);
  EXPECT_EQ(run.Lines().back(), "<!> Error: an error occured");
  EXPECT_THAT(run.output, HasSubstr("part0.dat"));
  // The data folder comes after the install folder, and a failure there keeps the run from
  // reaching it.
  EXPECT_TRUE(Exists(options.data_folder + L"\\settings.ini"));
  // One held file does not stop the others from being deleted: part1.dat is gone although
  // part0.dat failed.
  EXPECT_FALSE(Exists(options.install_folder + L"\\bin\\part1.dat"));
}

TEST_F(UninstallerEndToEndTest, AReportHeldOpenWithoutSharingSaysWhyAndDeletesNothingUntilReleased) {
  Install();
  HANDLE report = CreateFileW(Report().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(report, INVALID_HANDLE_VALUE);
  const e2e::RunResult held = RunSilently();
  CloseHandle(report);
  EXPECT_EQ(held.exit_code, 10u) << held.output;
  EXPECT_THAT(held.Lines(),
              ElementsAre("The install report \"" + sample::Utf8(Report()) + "\" cannot be read: Sharing violation."));
  EXPECT_TRUE(Exists(Report()));
  EXPECT_TRUE(Exists(options.install_folder + L"\\bin\\part0.dat"));
  EXPECT_TRUE(Exists(options.data_folder));
  EXPECT_TRUE(Exists(sample::ProgramsShortcut(options.name)));
  EXPECT_TRUE(RawKeyExists(HKEY_CURRENT_USER, sample::UninstallRecord(options.name)));

  const e2e::RunResult released = RunSilently();
  EXPECT_EQ(released.exit_code, 0u) << released.output;
  EXPECT_FALSE(Exists(options.install_folder));
  EXPECT_FALSE(RawKeyExists(HKEY_CURRENT_USER, sample::UninstallRecord(options.name)));
}

TEST_F(UninstallerEndToEndTest, AReportNamingAProgramFilesRootIsRefusedAndNothingThereIsTouched) {
  Install();
  wchar_t program_files[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, program_files);
  // Placed directly in the real Program Files folder under the sample's unique name, so it cannot
  // meet another program's file.
  const std::wstring sentinel = std::wstring(program_files) + L"\\" + options.name + L".txt";
  ASSERT_TRUE(sample::WriteText(sentinel, "keep"));
  // From here Report() points into the Program Files root as well, so the next line writes the
  // report there and the run reads it from there. The sample's real folder stays where Install put
  // it.
  options.install_folder = program_files;
  ASSERT_TRUE(sample::WriteText(Report(), sample::ReportText(options, sample::UninstallRecord(options.name))));

  const e2e::RunResult run = RunSilently();
  EXPECT_EQ(run.exit_code, 1u);
  EXPECT_EQ(run.Lines().back(), "<!> Error: an error occured");
  EXPECT_TRUE(Exists(sentinel));
  EXPECT_TRUE(Exists(options.data_folder + L"\\settings.ini"));
  DeleteFileW(sentinel.c_str());
  // Has to come before the next line, since Report() follows install_folder.
  DeleteFileW(Report().c_str());
  // Puts the sample's own folder back before TearDown, which would otherwise be told to clean up
  // the Program Files root.
  options.install_folder = sample::KnownFolder(CSIDL_LOCAL_APPDATA) + L"\\Programs\\" + options.name;
}

TEST_F(UninstallerEndToEndTest, ADirectoryLinkInTheInstallFolderIsNeverFollowed) {
  Install();
  // A sibling of the install folder, not a part of it: precious.txt can be lost only by going
  // through the link.
  const std::wstring outside = options.install_folder + L" Linked";
  sample::MakeFolders(outside);
  ASSERT_TRUE(sample::WriteText(outside + L"\\precious.txt", "keep"));
  const std::wstring link = options.install_folder + L"\\bin\\linked";
  ASSERT_TRUE(testing_support::MakeDirectoryLink(link, outside));

  const e2e::RunResult run = RunSilently();
  EXPECT_TRUE(Exists(outside + L"\\precious.txt"));
  // Shows that the folder was really worked through, so the file outside did not survive merely
  // because nothing was deleted.
  EXPECT_FALSE(Exists(options.install_folder + L"\\bin\\part0.dat"));
  // Two outcomes are accepted: the link was removed itself and the run succeeded, or it is still
  // there and the run failed, naming it.
  if (testing_support::IsDirectoryLink(link)) {
    // Wine can remove such a link only by following it: it stays, and the run says where it leads.
    EXPECT_EQ(run.exit_code, 1u);
    EXPECT_THAT(run.output, HasSubstr("\\bin\\linked\": it is a link to "));
  } else {
    EXPECT_EQ(run.exit_code, 0u) << run.output;
  }
  // The link goes first, so that neither the lines below nor TearDown meet it.
  testing_support::RemoveDirectoryLink(link);
  DeleteFileW((outside + L"\\precious.txt").c_str());
  RemoveDirectoryW(outside.c_str());
}

// The log's events: each line "YYYY-MM-DD hh:mm:ss.mmm [pid] event", split into the pid and the event.
struct LogEvent {
  std::string pid;
  std::string text;
};

// Splits a log into events in file order. A line without the expected stamp fails the test but is
// left out, so the caller can go on with the rest.
std::vector<LogEvent> LogEvents(const std::wstring& path) {
  std::vector<LogEvent> events;
  // Borrowed for its Lines(), so a log is split into lines exactly as console output is.
  e2e::RunResult as_lines;
  as_lines.output = e2e::ReadText(path);
  for (const std::string& line : as_lines.Lines()) {
    const size_t open = line.find(" [");
    const size_t close = line.find("] ");
    // The length is tested first, which keeps the indexing in range. The date takes 10 characters,
    // a space 1 and the time 12, so " [" starts at 23. With the pid 1234, "] " is at 29: the pid
    // is the 4 characters from 25 and the event starts at 31.
    const bool stamped = line.size() > 24 && line[4] == '-' && line[7] == '-' && line[10] == ' ' && line[13] == ':' &&
                         line[19] == '.' && open == 23 && close != std::string::npos;
    EXPECT_TRUE(stamped) << line;
    if (stamped)
      events.push_back({line.substr(open + 2, close - open - 2), line.substr(close + 2)});
  }
  return events;
}

// Matches a part anywhere in an event's text, whichever process wrote it; the order of events is
// not checked.
bool HasEvent(const std::vector<LogEvent>& events, const std::string& part) {
  for (const auto& event : events) {
    if (event.text.find(part) != std::string::npos)
      return true;
  }
  return false;
}

class LogEndToEndTest : public UninstallerEndToEndTest {
 protected:
  void SetUp() override {
    UninstallerEndToEndTest::SetUp();
    // A folder name beyond ASCII: the log holds it in UTF-8.
    log_folder = options.install_folder + L" Logs \u00fc";
    // The folder lies beside the install folder, so the log is still there to be read after the
    // uninstall.
    sample::MakeFolders(log_folder);
    log = log_folder + L"\\run.log";
  }
  void TearDown() override {
    // The file goes before its folder, because RemoveDirectoryW removes only an empty one.
    // Failures are ignored, as some tests leave no log.
    DeleteFileW(log.c_str());
    RemoveDirectoryW(log_folder.c_str());
    UninstallerEndToEndTest::TearDown();
  }
  std::wstring log_folder;
  std::wstring log;
};

TEST_F(LogEndToEndTest, ASuccessfulRunLogsItsStepsAndEndsTheLogWithTheExitCode) {
  Install();
  const e2e::RunResult run = RunSilently(L"-log \"" + log + L"\"");
  EXPECT_EQ(run.exit_code, 0u) << run.output;
  const auto events = LogEvents(log);
  // Stops the test here when events are missing, since front() and back() below need at least one.
  ASSERT_GE(events.size(), 8u) << e2e::ReadText(log);
  // rfind with position 0 can match only at the start, so a result of 0 means the text begins with
  // "start: ".
  EXPECT_EQ(events.front().text.rfind("start: ", 0), 0u);
  // The two escaped bytes are the UTF-8 form of the u with an umlaut that SetUp put into the
  // folder name.
  EXPECT_TRUE(HasEvent(events, " Logs \xC3\xBC\\run.log")) << e2e::ReadText(log);
  EXPECT_TRUE(HasEvent(events, "step 1: deleted \"" + sample::Utf8(sample::ProgramsShortcut(options.name))));
  EXPECT_TRUE(HasEvent(events, "step 2: deleted the install folder \"" + sample::Utf8(options.install_folder)));
  EXPECT_TRUE(HasEvent(events, "step 2: deleted the data folder"));
  EXPECT_TRUE(HasEvent(events, "step 3: deleted the registry key"));
  EXPECT_EQ(events.back().text, "exit code 0");
}

TEST_F(LogEndToEndTest, AFailedRunLogsThePathAndTheSystemsReason) {
  Install();
  const std::wstring held = options.install_folder + L"\\bin\\part0.dat";
  HANDLE file = CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const e2e::RunResult run = RunSilently(L"-log \"" + log + L"\"");
  CloseHandle(file);
  EXPECT_EQ(run.exit_code, 1u);
  const auto events = LogEvents(log);
  // The same text as the console's error line (before the line of what was kept): path and the system's reason.
  ASSERT_GE(run.Lines().size(), 3u);
  const std::string reason = run.Lines()[run.Lines().size() - 3].substr(4);
  EXPECT_THAT(reason, HasSubstr("part0.dat"));
  EXPECT_TRUE(HasEvent(events, "step 2 failed: " + reason)) << e2e::ReadText(log);
  EXPECT_EQ(events.back().text, "exit code 1");
}

TEST_F(LogEndToEndTest, ALogThatCannotBeWrittenIsALineAndTheRunStillUninstalls) {
  Install();
  // The parent folder does not exist, so the log file cannot be created there.
  const std::wstring unwritable = log_folder + L"\\no such folder\\run.log";
  const e2e::RunResult run = RunSilently(L"-log \"" + unwritable + L"\"");
  EXPECT_EQ(run.exit_code, 0u) << run.output;
  ASSERT_FALSE(run.Lines().empty());
  // The complaint about the log comes before the run's usual output, and it does not change the
  // exit code.
  EXPECT_THAT(run.Lines().front(), HasSubstr("cannot be written"));
  EXPECT_EQ(run.Lines().back(), "(!) Successfully uninstalled!");
  EXPECT_FALSE(Exists(options.install_folder));
}

std::wstring ShortName(const std::wstring& path) {
  wchar_t short_path[MAX_PATH] = {};
  const DWORD n = GetShortPathNameW(path.c_str(), short_path, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::wstring(short_path) : L"";
}

enum class Spelling { AsReported, ThroughTheUnixDrive, ShortName };

class LogInsideTheInstallFolderTest : public UninstallerEndToEndTest, public ::testing::WithParamInterface<Spelling> {
 protected:
  std::wstring Spelled(const std::wstring& folder) const {
    switch (GetParam()) {
      case Spelling::ThroughTheUnixDrive:
        return testing_support::ThroughUnixRootDrive(folder);
      case Spelling::ShortName:
        return ShortName(folder);
      case Spelling::AsReported:
        break;
    }
    return folder;
  }
};

// A log deleted under its own writes would keep the folder and fail the run: it is ended first, by whatever
// name it reaches the folder.
TEST_P(LogInsideTheInstallFolderTest, IsEndedWithOneLineAndTheFolderStillGoes) {
  Install();
  const std::wstring folder = Spelled(options.install_folder);
  if (folder.empty())
    GTEST_SKIP() << "no such name here";
  const std::wstring log = folder + L"\\uninstall.log";
  const e2e::RunResult run = RunSilently(L"-log \"" + log + L"\"");
  EXPECT_EQ(run.exit_code, 0u) << run.output;
  EXPECT_THAT(run.Lines(), ElementsAre("<!> No log is written: \"" + sample::Utf8(log) +
                                           "\" lies inside the install folder, which the uninstall removes",
                                       "", "(!) Uninstall type: silent", "(!) Successfully uninstalled!"));
  EXPECT_FALSE(Exists(options.install_folder));
}

INSTANTIATE_TEST_SUITE_P(Names,
                         LogInsideTheInstallFolderTest,
                         ::testing::Values(Spelling::AsReported, Spelling::ThroughTheUnixDrive, Spelling::ShortName),
                         [](const auto& info) {
                           switch (info.param) {
                             case Spelling::ThroughTheUnixDrive:
                               return std::string("ThroughTheUnixDrive");
                             case Spelling::ShortName:
                               return std::string("ShortName");
                             case Spelling::AsReported:
                               break;
                           }
                           return std::string("AsReported");
                         });

TEST_F(LogEndToEndTest, ALogBesideTheInstallFolderIsKept) {
  Install();
  // A folder whose name begins like the install folder's is another folder.
  const e2e::RunResult run = RunSilently(L"-log \"" + log + L"\"");
  EXPECT_EQ(run.exit_code, 0u) << run.output;
  EXPECT_THAT(run.Lines(), ElementsAre("", "(!) Uninstall type: silent", "(!) Successfully uninstalled!"));
  EXPECT_EQ(LogEvents(log).back().text, "exit code 0");
}

// Help and report checks, each with a private copy of the program in a folder of its own.
class StartUpTest : public UninstallerEndToEndTest {
 protected:
  // The program is copied into a folder beside the install folder, so the report next to it is the
  // test's own. A test that calls no WriteReport starts without one.
  void SetUp() override {
    UninstallerEndToEndTest::SetUp();
    folder = options.install_folder + L" Start";
    sample::MakeFolders(folder);
    program = folder + L"\\uninstaller.exe";
    ASSERT_TRUE(CopyFileW(e2e::UninstallerExe().c_str(), program.c_str(), FALSE));
  }
  void TearDown() override {
    DeleteFileW(program.c_str());
    DeleteFileW((folder + L"\\InstallReport.ini").c_str());
    RemoveDirectoryW(folder.c_str());
    UninstallerEndToEndTest::TearDown();
  }
  // Writes a report with little more than a version. It names no folders, which is enough for runs
  // that end at the help text or at the version check.
  void WriteReport(const std::string& version) {
    ASSERT_TRUE(sample::WriteText(folder + L"\\InstallReport.ini", "[Report]\r\nReport Version=" + version +
                                                                       "\r\n[Installation]\r\nUser Install=1\r\n"));
  }

  std::wstring folder;
  std::wstring program;
};

TEST_F(StartUpTest, HelpFromCmdPrintsElevenLinesAndEndsWithZero) {
  // Help needs a valid report too: the next test passes the same switch without one and gets 10.
  WriteReport("1.0.0");
  const e2e::RunResult run = e2e::RunFromCmd(program, L"-help", folder);
  EXPECT_EQ(run.exit_code, 0u);
  const auto lines = run.Lines();
  // Asserted because the indexes below reach up to 10. The texts are compared letter for letter,
  // spelling included.
  ASSERT_EQ(lines.size(), 11u) << run.output;
  EXPECT_EQ(lines[0], "Avalabile Parameters:");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[4], "-silent -> Installs the program in the background with no GUI");
  EXPECT_EQ(lines[10], "");
}

TEST_F(StartUpTest, WithoutAReportItSaysSoAndEndsWithTen) {
  const e2e::RunResult run = e2e::RunFromCmd(program, L"-help", folder);
  EXPECT_EQ(run.exit_code, 10u);
  EXPECT_THAT(run.Lines(), ElementsAre("The uninstaller cannot start as there is no install report file avalabile"));
}

TEST_F(StartUpTest, AReportOfAnotherVersionEndsWithTen) {
  // Differs from the accepted "1.0.0" by one more zero part, so an equal value in another form
  // still counts as a mismatch.
  WriteReport("1.0.0.0");
  const e2e::RunResult run = e2e::RunFromCmd(program, L"-silent", folder);
  EXPECT_EQ(run.exit_code, 10u);
  EXPECT_THAT(run.Lines(), ElementsAre("The installer report version is mismatched. Installation cannot continue"));
}

TEST_F(StartUpTest, AHugeBinaryReportIsReadAsOneWithoutAVersion) {
  HANDLE file = CreateFileW((folder + L"\\InstallReport.ini").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // A block of 1 MiB written 50 times gives a report of 50 MiB.
  std::string block(1 << 20, '\0');
  // A fixed pattern instead of random bytes keeps the test repeatable. The cast keeps the low 8
  // bits: i = 0 gives 0, and i = 1 gives 7919 >> 3 = 989, which is 221 in a byte.
  for (size_t i = 0; i < block.size(); ++i)
    block[i] = static_cast<char>((i * 7919) >> 3);
  DWORD written = 0;
  for (int i = 0; i < 50; ++i)
    WriteFile(file, block.data(), static_cast<DWORD>(block.size()), &written, nullptr);
  // The file was opened without any sharing, so it must be closed before the program can read it.
  CloseHandle(file);
  const e2e::RunResult run = e2e::RunFromCmd(program, L"-silent", folder);
  EXPECT_EQ(run.exit_code, 10u);
  EXPECT_THAT(run.Lines(), ElementsAre("The installer report version is mismatched. Installation cannot continue"));
}

TEST_F(StartUpTest, AReportSwitchNamingAFolderSaysItCannotBeRead) {
  const e2e::RunResult run = e2e::RunFromCmd(program, L"-silent -r \"" + folder + L"\"", folder);
  EXPECT_EQ(run.exit_code, 10u);
  EXPECT_THAT(run.Lines(),
              ElementsAre("The install report \"" + sample::Utf8(folder) + "\" cannot be read: it is a folder"));
}

TEST_F(StartUpTest, StartedDirectlyItPrintsNothing) {
  // Started without cmd in between. The missing report still gives 10, but its message must not
  // appear in the output.
  const e2e::RunResult run = e2e::Run(L"\"" + program + L"\" -silent", folder);
  EXPECT_EQ(run.exit_code, 10u);
  EXPECT_EQ(run.output, "");
}

}  // namespace

namespace {

// Polls every 100 ms and checks once more after the last sleep. For 30000 ms that is up to 301
// checks. The time spent in the check itself is not counted, so a slow one makes the wait longer.
bool WaitUntil(const std::function<bool()>& done, DWORD timeout_ms) {
  for (DWORD waited = 0; waited < timeout_ms; waited += 100) {
    if (done())
      return true;
    Sleep(100);
  }
  return done();
}

// The relocated runs share the fixed name of the temporary copy: "TempCopy" in the name runs them one at a
// time (see CMakeLists.txt).
class RelocatedTempCopyTest : public UninstallerEndToEndTest {
 protected:
  void SetUp() override {
    UninstallerEndToEndTest::SetUp();
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW returns the folder with its closing backslash, so the file name follows
    // directly.
    copy = std::wstring(temp) + L"uninstaller_temp.exe";
  }
  // The uninstaller that lies in the folder it has to delete; starting this one is what leads to
  // the temporary copy.
  std::wstring Original() const { return options.install_folder + L"\\uninstaller.exe"; }
  // No copy is left behind, whatever the run did; bounded by the copy's own wait and its three seconds.
  void ExpectNoCopyLeft() {
    EXPECT_TRUE(WaitUntil([&] { return !Exists(copy); }, 30000));
  }

  std::wstring copy;
};

TEST_F(RelocatedTempCopyTest, ASilentRunFromTheInstallFolderAnswersZeroOnlyAfterTheWorkIsDone) {
  Install();
  bool gone_at_exit = false;
  bool only_original_left = false;
  const e2e::RunResult run = e2e::RunWatched(e2e::CmdLine(Original(), L"-silent"), L"", nullptr, [&] {
    gone_at_exit = !Exists(options.data_folder) && !Exists(sample::ProgramsShortcut(options.name)) &&
                   !Exists(sample::DesktopShortcut(options.name)) &&
                   !RawKeyExists(HKEY_CURRENT_USER, sample::UninstallRecord(options.name));
    only_original_left = !Exists(options.install_folder + L"\\bin") &&
                         !Exists(options.install_folder + L"\\InstallReport.ini") &&
                         !Exists(options.install_folder + L"\\" + options.name + L".exe");
  });
  EXPECT_EQ(run.exit_code, 0u) << run.output;
  EXPECT_THAT(run.Lines(), ElementsAre("", "(!) Uninstall type: silent", "(!) Successfully uninstalled!"));
  EXPECT_TRUE(gone_at_exit);
  EXPECT_TRUE(only_original_left);
  // What the original held goes once it has ended, and the copy's own file a few seconds later.
  EXPECT_TRUE(WaitUntil([&] { return !Exists(options.install_folder); }, 30000));
  ExpectNoCopyLeft();
}

TEST_F(RelocatedTempCopyTest, AHeldFileGivesOneWithTheReasonAndTheDataFolderStays) {
  Install();
  const std::wstring held = options.install_folder + L"\\bin\\part0.dat";
  HANDLE file = CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const e2e::RunResult run = e2e::RunFromCmd(Original(), L"-silent");
  CloseHandle(file);
  EXPECT_EQ(run.exit_code, 1u) << run.output;
  ASSERT_GE(run.Lines().size(), 4u) << run.output;
  EXPECT_EQ(run.Lines().back(), "<!> Error: an error occured");
  EXPECT_THAT(run.Lines()[run.Lines().size() - 3], HasSubstr("part0.dat"));
  EXPECT_THAT(run.Lines()[run.Lines().size() - 2], HasSubstr("so that the uninstall can be run again"));
  EXPECT_TRUE(Exists(options.data_folder + L"\\settings.ini"));
  // A failed run leaves the application its uninstaller.
  EXPECT_TRUE(Exists(Original()));
  ExpectNoCopyLeft();
}

TEST_F(RelocatedTempCopyTest, TheLogHoldsTheRelocationTheVerdictAndWhatTheCopyRemovedAfterwards) {
  Install();
  // Lies beside the install folder, so it survives the run; it is deleted at the end of the test.
  const std::wstring log = options.install_folder + L" Relocated.log";
  const e2e::RunResult run = e2e::RunFromCmd(Original(), L"-silent -log \"" + log + L"\"");
  EXPECT_EQ(run.exit_code, 0u) << run.output;
  // The copy writes this event after the original has ended, so the exit of the run is too early
  // to read the log. Once it is there, the events are read again in full.
  EXPECT_TRUE(WaitUntil([&] { return HasEvent(LogEvents(log), "the original has ended: deleted its file"); }, 30000))
      << e2e::ReadText(log);
  const auto events = LogEvents(log);
  std::string original_pid;
  std::string copy_pid;
  // Both processes write to the same log. The two halves of the handover are found by their exact
  // text, and differing pids prove that they came from separate processes.
  for (const auto& event : events) {
    if (event.text == "relocation: the copy handed back 0")
      original_pid = event.pid;
    if (event.text == "verdict handed back to the original: 0")
      copy_pid = event.pid;
  }
  EXPECT_FALSE(original_pid.empty()) << e2e::ReadText(log);
  EXPECT_FALSE(copy_pid.empty()) << e2e::ReadText(log);
  EXPECT_NE(original_pid, copy_pid);
  EXPECT_TRUE(HasEvent(events, "relocation: copied"));
  ExpectNoCopyLeft();
  DeleteFileW(log.c_str());
}

TEST_F(RelocatedTempCopyTest, ALogInsideTheInstallFolderIsEndedOnceAndTheFolderGoesAfterTheEnd) {
  Install();
  const std::wstring log = options.install_folder + L"\\uninstall.log";
  const e2e::RunResult run = e2e::RunFromCmd(Original(), L"-silent -log \"" + log + L"\"");
  EXPECT_EQ(run.exit_code, 0u) << run.output;
  EXPECT_THAT(run.Lines(), ElementsAre("<!> No log is written: \"" + sample::Utf8(log) +
                                           "\" lies inside the install folder, which the uninstall removes",
                                       "", "(!) Uninstall type: silent", "(!) Successfully uninstalled!"));
  EXPECT_TRUE(WaitUntil([&] { return !Exists(options.install_folder); }, 30000));
  ExpectNoCopyLeft();
}

// This process's environment variable, another value while it lives.
class ScopedVariable {
 public:
  ScopedVariable(const wchar_t* name, const std::wstring& value) : name_(name) {
    wchar_t old[32768];
    const DWORD n = GetEnvironmentVariableW(name, old, 32768);
    had_ = n > 0 && n < 32768;
    if (had_)
      old_.assign(old, n);
    SetEnvironmentVariableW(name, value.c_str());
  }
  ~ScopedVariable() { SetEnvironmentVariableW(name_, had_ ? old_.c_str() : nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const wchar_t* name_;
  std::wstring old_;
  bool had_ = false;
};

// cmd would expand "%OS%" and, with delayed expansion, "!x!" in a path written into its command.
TEST_F(RelocatedTempCopyTest, ACopyInATemporaryFolderWithPercentAndBangIsDeletedAfterItsEnd) {
  Install();
  const std::wstring parent = options.install_folder + L" Temp";
  const std::wstring temp = parent + L"\\%OS%!x! 100%";
  sample::MakeFolders(temp);
  const std::wstring temp_copy = temp + L"\\uninstaller_temp.exe";
  // Not even its short name would spare cmd the expansion.
  ASSERT_NE(ShortName(temp).find_first_of(L"%!"), std::wstring::npos) << sample::Utf8(ShortName(temp));
  const std::wstring log = parent + L"\\run.log";
  e2e::RunResult run;
  {
    ScopedVariable temp_variable(L"TEMP", temp);
    ScopedVariable tmp_variable(L"TMP", temp);
    run = e2e::RunFromCmd(Original(), L"-silent -log \"" + log + L"\"");
  }
  EXPECT_EQ(run.exit_code, 0u) << run.output;
  EXPECT_TRUE(WaitUntil([&] { return HasEvent(LogEvents(log), "the original has ended: deleted its file"); }, 30000))
      << e2e::ReadText(log);
  EXPECT_TRUE(HasEvent(
      LogEvents(log), "relocation: copied \"" + sample::Utf8(Original()) + "\" to \"" + sample::Utf8(temp_copy) + "\""))
      << e2e::ReadText(log);
  EXPECT_TRUE(HasEvent(LogEvents(log), "is deleted three seconds after the end")) << e2e::ReadText(log);
  EXPECT_TRUE(WaitUntil([&] { return !Exists(temp_copy); }, 30000)) << e2e::ReadText(log);
  EXPECT_FALSE(Exists(options.install_folder));
  DeleteFileW(temp_copy.c_str());
  DeleteFileW(log.c_str());
  RemoveDirectoryW(temp.c_str());
  RemoveDirectoryW(parent.c_str());
}

// A name cmd would read "!x!" in reaches it through its environment only.
TEST_F(UninstallerEndToEndTest, AutoDeleteDeletesAProgramWhoseNameHoldsBangAndPercent) {
  Install();
  const std::wstring folder = options.install_folder + L" Own";
  sample::MakeFolders(folder);
  const std::wstring program = folder + L"\\!x!100%.exe";
  ASSERT_TRUE(CopyFileW(e2e::UninstallerExe().c_str(), program.c_str(), FALSE));
  // Not even its short name would spare cmd the expansion.
  ASSERT_NE(ShortName(program).find_first_of(L"%!"), std::wstring::npos) << sample::Utf8(ShortName(program));
  const e2e::RunResult run = e2e::Run(L"\"" + program + L"\" -silent -auto-delete -r \"" + Report() + L"\"");
  EXPECT_EQ(run.exit_code, 0u) << run.output;
  EXPECT_FALSE(Exists(options.install_folder));
  EXPECT_TRUE(WaitUntil([&] { return !Exists(program); }, 30000));
  DeleteFileW(program.c_str());
  RemoveDirectoryW(folder.c_str());
}

// Finds a process by its file name, ignoring case, and returns 0 when there is none. The folder is
// not compared, so another copy of the same name would match as well.
DWORD FindProcess(const wchar_t* name) {
  DWORD found = 0;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless the size is filled in beforehand.
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot, &entry); more && found == 0; more = Process32NextW(snapshot, &entry)) {
    if (_wcsicmp(entry.szExeFile, name) == 0)
      found = entry.th32ProcessID;
  }
  CloseHandle(snapshot);
  return found;
}

TEST_F(RelocatedTempCopyTest, ACopyKilledMidRunGivesTheOriginalOneWithALine) {
  // Ten held files keep the copy in its patient retries for many seconds: it is killed in the middle.
  options.files = 10;
  Install();
  std::vector<HANDLE> held;
  // Holds part0.dat to part9.dat before the run starts, so the copy meets all ten.
  for (int i = 0; i < options.files; ++i) {
    const std::wstring path = options.install_folder + L"\\bin\\part" + std::to_wstring(i) + L".dat";
    held.push_back(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  }
  bool killed = false;
  ULONGLONG killed_at = 0;
  ULONGLONG ended_at = 0;
  const e2e::RunResult run = e2e::RunWatched(
      e2e::CmdLine(Original(), L"-silent"), L"",
      [&] {
        DWORD pid = 0;
        // The assignment inside the condition keeps the pid for OpenProcess; 0 means the copy has
        // not started yet.
        ASSERT_TRUE(WaitUntil([&] { return (pid = FindProcess(L"uninstaller_temp.exe")) != 0; }, 30000));
        HANDLE copy_process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
        ASSERT_NE(copy_process, nullptr);
        // The copy ends with 99 while the original must answer 1, so a code merely passed on would
        // fail the test.
        killed = TerminateProcess(copy_process, 99) != FALSE;
        killed_at = GetTickCount64();
        CloseHandle(copy_process);
      },
      [&] { ended_at = GetTickCount64(); });
  for (HANDLE h : held)
    CloseHandle(h);
  // An assertion that fails inside the callback leaves only the callback, so the test itself
  // checks here that the kill took place.
  ASSERT_TRUE(killed);
  EXPECT_EQ(run.exit_code, 1u) << run.output;
  EXPECT_EQ(run.Lines().back(), "<!> Error: the relocated uninstaller ended without a result") << run.output;
  // The original has to notice the copy's death within five minutes (300000 ms) instead of waiting
  // on for a verdict.
  EXPECT_LT(ended_at - killed_at, 300000u);
  EXPECT_TRUE(Exists(options.data_folder + L"\\settings.ini"));
  EXPECT_TRUE(Exists(Original()));
  // The killed copy could not have its file deleted; the next run's copy replaces it.
  DeleteFileW(copy.c_str());
}

}  // namespace
