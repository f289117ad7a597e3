// Files held open by another program while the uninstaller runs from cmd: named, and for a machine-wide
// install left for the restart. The test process is the other program: it holds a file without sharing.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "process_runner_win.h"
#include "support/directory_link_win.h"
#include "support/machine_checks_win.h"
#include "support/pending_renames_win.h"
#include "support/test_name_win.h"
#include "support/test_registry_key_win.h"
#include "tools/sample_install_win.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::Exists;
using testing_support::RawKeyExists;

using testing_support::ForgetPendingRemovalsIn;
using testing_support::PendingRemovalsIn;

std::wstring Lower(const std::wstring& text) {
  return testing_support::LowerText(text);
}

class PendingRemovalEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    options = sample::UserSample(testing_support::SampleNameOfThisTest(), e2e::UninstallerExe());
  }

  void TearDown() override {
    if (held != INVALID_HANDLE_VALUE)
      CloseHandle(held);
    ForgetPendingRemovalsIn(options.install_folder);
    ForgetPendingRemovalsIn(options.data_folder);
    sample::RemoveLeftovers(options);
  }

  void MachineWide() {
    options.user_install = false;
    options.hive = L"HKLM";
  }

  // Installs the sample and holds one of its files open without sharing, as a running program would.
  void InstallAndHold() {
    ASSERT_TRUE(sample::Install(options));
    held = CreateFileW(HeldFile().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
  }

  std::wstring HeldFile() const { return options.install_folder + L"\\bin\\part0.dat"; }
  std::wstring Report() const { return options.install_folder + L"\\InstallReport.ini"; }

  e2e::RunResult RunSilently() { return e2e::RunFromCmd(e2e::UninstallerExe(), L"-silent -r \"" + Report() + L"\""); }

  // The three items left by a held file in bin, in the order they are scheduled.
  std::vector<std::wstring> ExpectedRemovals() const {
    return {Lower(L"\\??\\" + HeldFile()), Lower(L"\\??\\" + options.install_folder + L"\\bin"),
            Lower(L"\\??\\" + options.install_folder)};
  }

  sample::Options options;
  HANDLE held = INVALID_HANDLE_VALUE;
};

TEST_F(PendingRemovalEndToEndTest, APerUserRunNamesTheHeldFileSaysNoHolderIsKnownAndEndsWithOne) {
  InstallAndHold();
  const e2e::RunResult run = RunSilently();
  EXPECT_EQ(run.exit_code, 1u) << run.output;
  // Wine's Restart Manager names no program: the line says so rather than failing.
  EXPECT_THAT(run.Lines(),
              Contains(HasSubstr("3 items were left: \"" + sample::Utf8(HeldFile()) + "\" (in use), \"" +
                                 sample::Utf8(options.install_folder) + "\\bin\", \"" +
                                 sample::Utf8(options.install_folder) + "\". No program that holds them is known.")))
      << run.output;
  // What failed, then what stays for a retry, then the verdict.
  const std::vector<std::string> lines = run.Lines();
  ASSERT_GE(lines.size(), 3u) << run.output;
  EXPECT_THAT(lines[lines.size() - 3], HasSubstr("3 items were left: ")) << run.output;
  EXPECT_THAT(lines[lines.size() - 2],
              HasSubstr("Kept the registry record, the install report and the uninstaller, so that the uninstall can "
                        "be run again"))
      << run.output;
  EXPECT_EQ(lines.back(), "<!> Error: an error occured");
  EXPECT_TRUE(PendingRemovalsIn(options.install_folder).empty());
  EXPECT_TRUE(Exists(HeldFile()));
  // None of what a retry needs is gone or waits for the restart.
  EXPECT_TRUE(Exists(Report()));
  EXPECT_TRUE(Exists(options.install_folder + L"\\uninstaller.exe"));
  EXPECT_TRUE(RawKeyExists(HKEY_CURRENT_USER, sample::UninstallRecord(options.name)));
}

TEST_F(PendingRemovalEndToEndTest, AMachineWideRunLeavesTheHeldFileAndItsFoldersForTheRestartAndEndsWith3010) {
  MachineWide();
  InstallAndHold();
  const e2e::RunResult run = RunSilently();
  EXPECT_EQ(run.exit_code, 3010u) << run.output;
  EXPECT_THAT(run.Lines(),
              Contains(HasSubstr("(!) 1 file in use and 2 folders are removed when the computer restarts. 3 items were "
                                 "left: \"" +
                                 sample::Utf8(HeldFile()) + "\" (in use)")))
      << run.output;
  EXPECT_EQ(run.Lines().back(), "(!) Successfully uninstalled! Restart the computer to finish.");
  EXPECT_EQ(PendingRemovalsIn(options.install_folder), ExpectedRemovals());
  // The rest is gone now: the other files, the report, the data folder and the record.
  EXPECT_FALSE(Exists(options.install_folder + L"\\bin\\part1.dat"));
  EXPECT_FALSE(Exists(Report()));
  EXPECT_FALSE(Exists(options.install_folder + L"\\uninstaller.exe"));
  EXPECT_FALSE(Exists(options.data_folder));
  EXPECT_FALSE(RawKeyExists(HKEY_LOCAL_MACHINE, sample::UninstallRecord(options.name)));
  EXPECT_TRUE(Exists(HeldFile()));
}

// A link in the install folder to a folder outside, where a file is held too: the deletion refuses the link,
// so nothing of the run waits for the restart, whatever is in use, and the outside stays as it was.
TEST_F(PendingRemovalEndToEndTest, ALinkToAHeldFileOutsideMakesTheRunFailAndNothingIsScheduled) {
  MachineWide();
  const std::wstring outside = options.install_folder + L" Outside";
  sample::MakeFolders(outside);
  ASSERT_TRUE(sample::WriteText(outside + L"\\keep.txt", "keep"));
  HANDLE outside_held =
      CreateFileW((outside + L"\\keep.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(outside_held, INVALID_HANDLE_VALUE);
  InstallAndHold();
  ASSERT_TRUE(testing_support::MakeDirectoryLink(options.install_folder + L"\\bin\\outside", outside));
  const e2e::RunResult run = RunSilently();
  CloseHandle(outside_held);
  EXPECT_EQ(run.exit_code, 1u) << run.output;
  EXPECT_TRUE(PendingRemovalsIn(options.install_folder).empty());
  EXPECT_TRUE(PendingRemovalsIn(outside).empty());
  EXPECT_TRUE(Exists(outside + L"\\keep.txt"));
  testing_support::RemoveDirectoryLink(options.install_folder + L"\\bin\\outside");
  DeleteFileW((outside + L"\\keep.txt").c_str());
  RemoveDirectoryW(outside.c_str());
}

// Polls `done` every 100 ms for at most `timeout_ms`.
bool WaitUntil(const std::function<bool()>& done, DWORD timeout_ms) {
  for (DWORD waited = 0; waited < timeout_ms; waited += 100) {
    if (done())
      return true;
    Sleep(100);
  }
  return done();
}

// Started from inside the install folder, the run hands the work to its copy in the temporary folder ("TempCopy"
// in the name: one at a time), which answers 3010 through the original; the original's own file goes once it
// has ended, and the install folder waits for the restart with the held file.
TEST_F(PendingRemovalEndToEndTest, ARelocatedMachineWideRunAnswers3010AndTheOriginalsFileGoesTempCopy) {
  MachineWide();
  InstallAndHold();
  const std::wstring original = options.install_folder + L"\\uninstaller.exe";
  const e2e::RunResult run = e2e::RunFromCmd(original, L"-silent");
  EXPECT_EQ(run.exit_code, 3010u) << run.output;
  EXPECT_EQ(run.Lines().back(), "(!) Successfully uninstalled! Restart the computer to finish.");
  EXPECT_EQ(PendingRemovalsIn(options.install_folder), ExpectedRemovals());
  EXPECT_TRUE(WaitUntil([&] { return !Exists(original); }, 30000));
  EXPECT_TRUE(Exists(HeldFile()));
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  EXPECT_TRUE(WaitUntil([&] { return !Exists(std::wstring(temp) + L"uninstaller_temp.exe"); }, 30000));
}

// `wineboot -r` restarts the prefix: it carries out every pending operation of the prefix, so this test runs
// alone ("PrefixRestart" in its name: ctest runs it serially, see CMakeLists.txt).
TEST_F(PendingRemovalEndToEndTest, AfterThePrefixRestartTheScheduledFilesAndFoldersAreGonePrefixRestart) {
  MachineWide();
  InstallAndHold();
  const e2e::RunResult run = RunSilently();
  ASSERT_EQ(run.exit_code, 3010u) << run.output;
  ASSERT_EQ(PendingRemovalsIn(options.install_folder), ExpectedRemovals());
  // The program that held the file ends with the session, before the system starts again.
  CloseHandle(held);
  held = INVALID_HANDLE_VALUE;
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  const e2e::RunResult restart = e2e::Run(L"\"" + std::wstring(system) + L"\\wineboot.exe\" -r");
  EXPECT_EQ(restart.exit_code, 0u) << restart.output;
  EXPECT_FALSE(Exists(HeldFile()));
  EXPECT_FALSE(Exists(options.install_folder + L"\\bin"));
  EXPECT_FALSE(Exists(options.install_folder));
  EXPECT_TRUE(PendingRemovalsIn(options.install_folder).empty());
}

}  // namespace
