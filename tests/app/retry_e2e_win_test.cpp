// A run that cannot remove everything, or whose window is closed part-way, leaves the application listed with
// its report and its uninstaller, and the same command run again finishes the job.
#include <windows.h>

#include <iostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "process_runner_win.h"
#include "support/directory_link_win.h"
#include "support/machine_checks_win.h"
#include "support/test_name_win.h"
#include "support/test_registry_key_win.h"
#include "support/wizard_windows_win.h"
#include "tools/sample_install_win.h"

namespace {

using ::testing::HasSubstr;
using testing_support::Exists;
using testing_support::RawKeyExists;
using wizard_windows::WaitUntil;

constexpr char kKeptLine[] =
    "<!> Removed the shortcuts and part of the program's files. Kept the registry record, the install report and "
    "the uninstaller, so that the uninstall can be run again";

class RetryEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    options = sample::UserSample(testing_support::SampleNameOfThisTest(), e2e::UninstallerExe());
    ASSERT_TRUE(sample::Install(options));
  }
  void TearDown() override {
    if (held_ != INVALID_HANDLE_VALUE)
      CloseHandle(held_);
    sample::RemoveLeftovers(options);
  }

  std::wstring Report() const { return options.install_folder + L"\\InstallReport.ini"; }
  std::wstring InstalledUninstaller() const { return options.install_folder + L"\\uninstaller.exe"; }
  std::wstring Record() const { return sample::UninstallRecord(options.name); }

  // Another program holds one of the application's files open, sharing nothing but reading.
  void HoldAFile() {
    held_ = CreateFileW((options.install_folder + L"\\bin\\part1.dat").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                        OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held_, INVALID_HANDLE_VALUE);
  }
  void ReleaseTheFile() {
    CloseHandle(held_);
    held_ = INVALID_HANDLE_VALUE;
  }

  // What the next run needs is there; what could go, went.
  void ExpectRetryable(const e2e::RunResult& run) {
    EXPECT_EQ(run.exit_code, 1u) << run.output;
    const auto lines = run.Lines();
    ASSERT_GE(lines.size(), 3u) << run.output;
    EXPECT_THAT(lines[lines.size() - 3], HasSubstr("part1.dat"));
    EXPECT_EQ(lines[lines.size() - 2], kKeptLine);
    EXPECT_EQ(lines.back(), "<!> Error: an error occured");
    EXPECT_TRUE(RawKeyExists(HKEY_CURRENT_USER, Record()));
    EXPECT_TRUE(Exists(Report()));
    EXPECT_TRUE(Exists(InstalledUninstaller()));
    EXPECT_TRUE(Exists(options.install_folder + L"\\bin\\part1.dat"));
    EXPECT_FALSE(Exists(options.install_folder + L"\\bin\\part0.dat"));
    EXPECT_FALSE(Exists(sample::ProgramsShortcut(options.name)));
  }

  void ExpectEverythingGone() {
    EXPECT_FALSE(Exists(options.data_folder));
    EXPECT_FALSE(RawKeyExists(HKEY_CURRENT_USER, Record()));
    EXPECT_FALSE(Exists(sample::DesktopShortcut(options.name)));
  }

  // The command the record's "UninstallString" holds, run silently as a deployment tool runs it.
  std::wstring RecordsCommand() const {
    const testing_support::RawValue value = testing_support::RawRead(HKEY_CURRENT_USER, Record(), L"UninstallString");
    if (!value.found || value.bytes.size() < sizeof(wchar_t))
      return L"";
    return std::wstring(reinterpret_cast<const wchar_t*>(value.bytes.data()), value.bytes.size() / sizeof(wchar_t) - 1);
  }

  sample::Options options;
  HANDLE held_ = INVALID_HANDLE_VALUE;
};

TEST_F(RetryEndToEndTest, AHeldFileKeepsWhatARetryNeedsAndTheSameCommandFinishes) {
  const std::wstring command = L"-silent -r \"" + Report() + L"\"";
  HoldAFile();
  ExpectRetryable(e2e::RunFromCmd(e2e::UninstallerExe(), command));
  // The install folder is still the application's for the next run: its report is the one in use.
  ReleaseTheFile();
  const e2e::RunResult again = e2e::RunFromCmd(e2e::UninstallerExe(), command);
  EXPECT_EQ(again.exit_code, 0u) << again.output;
  EXPECT_EQ(again.Lines().back(), "(!) Successfully uninstalled!");
  EXPECT_FALSE(Exists(options.install_folder));
  ExpectEverythingGone();
}

bool WaitUntilGone(const std::wstring& path) {
  // The original's file goes once it has ended, and the copy's own file seconds after that.
  return WaitUntil([&] { return !Exists(path); }, 30000);
}

// A second run, from inside the install folder, that finishes the job: nothing is left, the copy neither.
void ExpectRelocatedRunFinishes(const e2e::RunResult& again, const sample::Options& options) {
  EXPECT_EQ(again.exit_code, 0u) << again.output;
  EXPECT_EQ(again.Lines().back(), "(!) Successfully uninstalled!");
  EXPECT_TRUE(WaitUntilGone(options.install_folder));
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  EXPECT_TRUE(WaitUntilGone(std::wstring(temp) + L"uninstaller_temp.exe"));
}

// Started from inside the install folder, the run goes on from its copy in the temporary folder; the copy
// keeps the original's file and the report, and both the folder's uninstaller and the record's command
// finish the job. "TempCopy": these runs share the copy's one name.
TEST_F(RetryEndToEndTest, TempCopyFromTheInstallFolderAndThenFromTheRecordsCommand) {
  HoldAFile();
  ExpectRetryable(e2e::RunFromCmd(InstalledUninstaller(), L"-silent"));
  const std::wstring command = RecordsCommand();
  ASSERT_FALSE(command.empty());

  ReleaseTheFile();
  ExpectRelocatedRunFinishes(e2e::Run(L"\"" + e2e::CmdExe() + L"\" /c \"" + command + L" -silent\""), options);
  ExpectEverythingGone();
}

// Started through another name of the install folder (Wine's drive of the Unix root), it is still inside it:
// it relocates, and its copy keeps the original's file for a retry as it does by the usual name.
TEST_F(RetryEndToEndTest, TempCopyFromAnotherNameOfTheInstallFolder) {
  const std::wstring other_name = testing_support::ThroughUnixRootDrive(InstalledUninstaller());
  if (other_name.empty())
    GTEST_SKIP() << "no other name of the install folder here";
  HoldAFile();
  ExpectRetryable(e2e::RunFromCmd(other_name, L"-silent"));
  ReleaseTheFile();
  ExpectRelocatedRunFinishes(e2e::RunFromCmd(other_name, L"-silent"), options);
  ExpectEverythingGone();
}

// Closed during the file step of a large install: the step is not cut off; the run ends complete (0) or
// retryable (1), and the log says which. The wizard takes the display's focus: "Focus" runs it alone.
class RetryWizardEndToEndFocusTest : public RetryEndToEndTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    options = sample::UserSample(testing_support::SampleNameOfThisTest(), e2e::UninstallerExe());
    options.files = 3000;
    ASSERT_TRUE(sample::Install(options));
    log_ = options.install_folder + L" Retry.log";
  }
  void TearDown() override {
    wizard_.Close();
    DeleteFileW(log_.c_str());
    RetryEndToEndTest::TearDown();
  }
  void Start(const std::wstring& switches) {
    ASSERT_TRUE(wizard_.Start(L"\"" + e2e::UninstallerExe() + L"\" " + switches + L" -r \"" + Report() + L"\""));
  }
  HWND Window() const { return FindWindowW(nullptr, (options.name + L" Uninstaller").c_str()); }
  // Escape as the keyboard gives it, to the window that has the wizard's focus.
  void PressEscape() {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    HWND target = Window();
    if (GetGUIThreadInfo(wizard_.Info().dwThreadId, &info) && info.hwndFocus != nullptr)
      target = info.hwndFocus;
    PostMessageW(target, WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageW(target, WM_KEYUP, VK_ESCAPE, 0xC0000001);
  }
  DWORD ExitCode() {
    const DWORD code = wizard_.ExitCode(120000);
    EXPECT_NE(code, e2e::StartedProcess::kStillRunning) << "the wizard did not end";
    return code;
  }

  std::wstring log_;
  e2e::StartedProcess wizard_;
};

TEST_P(RetryWizardEndToEndFocusTest, ClosedDuringTheFileStepEndsCompleteOrRetryable) {
  const bool by_escape = GetParam();
  Start(L"-start -log \"" + log_ + L"\"");
  ASSERT_TRUE(WaitUntil([&] { return Window() != nullptr; }));
  // Step 2 has begun once the program's files start to go.
  ASSERT_TRUE(WaitUntil([&] { return !Exists(options.install_folder + L"\\bin\\part0.dat"); }));
  if (by_escape) {
    PressEscape();
  } else {
    PostMessageW(Window(), WM_CLOSE, 0, 0);
  }
  const DWORD code = ExitCode();
  const std::string log = e2e::ReadText(log_);
  ASSERT_TRUE(code == 0 || code == 1) << code;
  // The folder step ran to its end either way: no file of the program is left.
  EXPECT_FALSE(Exists(options.install_folder + L"\\bin"));
  if (code == 0) {
    std::cout << "closed after the last step: uninstalled\n";
    EXPECT_THAT(log, HasSubstr("finish: uninstalled"));
    EXPECT_FALSE(Exists(options.install_folder));
    ExpectEverythingGone();
    return;
  }
  std::cout << "closed during the steps: kept for a retry\n";
  EXPECT_THAT(log, HasSubstr("finish: The window was closed during the uninstall. Removed the shortcuts and the "
                             "program's files. Kept the registry record, the install report and the uninstaller, so "
                             "that the uninstall can be run again"));
  EXPECT_TRUE(RawKeyExists(HKEY_CURRENT_USER, Record()));
  EXPECT_TRUE(Exists(Report()));
  EXPECT_TRUE(Exists(InstalledUninstaller()));
  const e2e::RunResult again = e2e::RunFromCmd(e2e::UninstallerExe(), L"-silent -r \"" + Report() + L"\"");
  EXPECT_EQ(again.exit_code, 0u) << again.output;
  EXPECT_FALSE(Exists(options.install_folder));
  ExpectEverythingGone();
}

// A wizard started from inside the install folder goes on from its copy; the copy's run fails on the held file,
// closes by itself and leaves what a retry needs. "TempCopy": it uses the copy's one name.
TEST_F(RetryWizardEndToEndFocusTest, TempCopyOfAWizardLeavesTheRunRetryable) {
  HoldAFile();
  ASSERT_TRUE(wizard_.Start(L"\"" + InstalledUninstaller() + L"\" -start -auto-close"));
  // The original only starts its copy and ends with 0; the copy shows the window, fails and closes it.
  EXPECT_EQ(ExitCode(), 0u);
  ASSERT_TRUE(WaitUntil([&] { return Window() != nullptr; }));
  ASSERT_TRUE(WaitUntil([&] { return Window() == nullptr; }, 120000));
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  EXPECT_TRUE(WaitUntilGone(std::wstring(temp) + L"uninstaller_temp.exe"));
  EXPECT_TRUE(RawKeyExists(HKEY_CURRENT_USER, Record()));
  EXPECT_TRUE(Exists(Report()));
  EXPECT_TRUE(Exists(InstalledUninstaller()));
  EXPECT_FALSE(Exists(options.install_folder + L"\\bin\\part0.dat"));
  ReleaseTheFile();
  ExpectRelocatedRunFinishes(e2e::RunFromCmd(InstalledUninstaller(), L"-silent"), options);
  ExpectEverythingGone();
}

INSTANTIATE_TEST_SUITE_P(Closes, RetryWizardEndToEndFocusTest, ::testing::Bool(), [](const auto& info) {
  return info.param ? "ByEscape" : "ByWmClose";
});

}  // namespace
