// One run at a time on an application, with the real program under Wine: the test process holds the
// application's lock itself where a first run would, so that which run works is never left to chance.
#include <windows.h>

#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/run_lock.h"
#include "app/windows_host_win.h"
#include "process_runner_win.h"
#include "support/machine_checks_win.h"
#include "support/test_name_win.h"
#include "support/test_registry_key_win.h"
#include "support/wizard_windows_win.h"
#include "tools/sample_install_win.h"

namespace {

using ::testing::ElementsAre;
using testing_support::Exists;
using testing_support::RawKeyExists;
using wizard_windows::WaitUntil;

// The lock a run on `o`'s report takes, named as the program names it.
std::wstring LockOf(const sample::Options& o) {
  // The name comes from the program's own naming function, fed with the folder, hive and record
  // that the sample was installed with. If one of the three differed from what the report says,
  // the test would hold a lock that no run asks for, and the runs would go ahead unhindered.
  app::WindowsHost host;
  app::AppOptions options;
  options.InstallPath = o.install_folder;
  options.RegistryHIVE = o.hive;
  options.RegistryRecord = sample::UninstallRecord(o.name);
  return app::ApplicationRunLockName(host, options);
}

// Installs a real sample for each test and removes its leftovers afterwards, also when an
// assertion ended the test early.
class RunLockEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sample's name is taken from the running test, so tests do not share a folder, a registry
    // record or a lock.
    options = sample::UserSample(testing_support::SampleNameOfThisTest(), e2e::UninstallerExe());
    ASSERT_TRUE(sample::Install(options));
  }
  void TearDown() override { sample::RemoveLeftovers(options); }

  // No window is involved: the output and the exit code are captured from a finished process, so
  // the call returns only after the run is over.
  e2e::RunResult RunSilently() {
    return e2e::RunFromCmd(e2e::UninstallerExe(), L"-silent -r \"" + options.install_folder + L"\\InstallReport.ini\"");
  }
  // Looks at one thing from each kind that an uninstall removes: program file, report, data
  // folder, shortcut and registry record. A refused run must leave them all.
  void ExpectInstalled() const {
    EXPECT_TRUE(Exists(options.install_folder + L"\\" + options.name + L".exe"));
    EXPECT_TRUE(Exists(options.install_folder + L"\\InstallReport.ini"));
    EXPECT_TRUE(Exists(options.data_folder));
    EXPECT_TRUE(Exists(sample::DesktopShortcut(options.name)));
    EXPECT_TRUE(RawKeyExists(HKEY_CURRENT_USER, sample::UninstallRecord(options.name)));
  }
  // The captured output is narrow text, so the application's name is converted to UTF-8 before the
  // comparison.
  std::string OtherRunLine() const {
    return "<!> Error: another uninstall of \"" + sample::Utf8(options.name) + "\" is running";
  }

  sample::Options options;
};

TEST_F(RunLockEndToEndTest, OfTwoSilentRunsTheOneThatFindsTheLockHeldEndsWithOneAndTheOtherUninstalls) {
  // The first run holds the lock: here the test does, for as long as the second runs.
  HANDLE first = CreateMutexW(nullptr, TRUE, LockOf(options).c_str());
  ASSERT_NE(first, nullptr);
  // CreateMutexW also succeeds when the mutex exists already, and then ignores the request for
  // ownership. Only this check proves that the test owns the lock; GetLastError has to be read
  // before another system call can overwrite it.
  ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  const e2e::RunResult second = RunSilently();
  EXPECT_EQ(second.exit_code, 1u) << second.output;
  EXPECT_THAT(second.Lines(), ElementsAre("", OtherRunLine()));
  ExpectInstalled();
  // Closing the handle alone would not give up ownership while this thread lives, so the release
  // comes first. The run below then finds the lock free.
  ReleaseMutex(first);
  CloseHandle(first);

  const e2e::RunResult alone = RunSilently();
  EXPECT_EQ(alone.exit_code, 0u) << alone.output;
  EXPECT_FALSE(Exists(options.install_folder));
  EXPECT_FALSE(RawKeyExists(HKEY_CURRENT_USER, sample::UninstallRecord(options.name)));
}

TEST_F(RunLockEndToEndTest, TheLockOfARunThatDiedIsTakenAndTheRunUninstalls) {
  // Created without an owner so that the thread below can take it. This handle stays open until
  // the run has ended: with the last handle gone the mutex would vanish, and the run would meet a
  // free lock instead of an abandoned one.
  HANDLE lock = CreateMutexW(nullptr, FALSE, LockOf(options).c_str());
  ASSERT_NE(lock, nullptr);
  // A thread that ends while it owns the mutex leaves it abandoned, as a process that dies does.
  std::thread([lock] { ASSERT_EQ(WaitForSingleObject(lock, 0), static_cast<DWORD>(WAIT_OBJECT_0)); }).join();
  const e2e::RunResult run = RunSilently();
  CloseHandle(lock);
  EXPECT_EQ(run.exit_code, 0u) << run.output;
  EXPECT_FALSE(Exists(options.install_folder));
}

TEST_F(RunLockEndToEndTest, AnotherApplicationsLockDoesNotStopTheRun) {
  sample::Options other = options;
  // Hive and record stay equal, so the folder alone has to make the two lock names differ.
  other.install_folder += L" Other";
  HANDLE lock = CreateMutexW(nullptr, TRUE, LockOf(other).c_str());
  ASSERT_NE(lock, nullptr);
  const e2e::RunResult run = RunSilently();
  ReleaseMutex(lock);
  CloseHandle(lock);
  EXPECT_EQ(run.exit_code, 0u) << run.output;
  EXPECT_FALSE(Exists(options.install_folder));
}

// The wizard takes the display's focus: these run alone ("Focus" in the name).
class RunLockWizardEndToEndFocusTest : public RunLockEndToEndTest {
 protected:
  // Ends the wizards before the base class removes the sample, since a running process can keep
  // files in use. A test that failed halfway may leave one or both of them open.
  void TearDown() override {
    for (PROCESS_INFORMATION* p : {&first_, &second_}) {
      // The structures start zeroed, so a null handle means that this wizard was never started.
      if (p->hProcess == nullptr)
        continue;
      // A wait of zero milliseconds only asks whether the process still runs. The code 99 cannot
      // be mistaken for the 0 or 1 that the tests expect.
      if (WaitForSingleObject(p->hProcess, 0) == WAIT_TIMEOUT)
        TerminateProcess(p->hProcess, 99);
      CloseHandle(p->hProcess);
      CloseHandle(p->hThread);
    }
    RunLockEndToEndTest::TearDown();
  }
  bool StartWizard(PROCESS_INFORMATION& process) {
    std::wstring command =
        L"\"" + e2e::UninstallerExe() + L"\" -r \"" + options.install_folder + L"\\InstallReport.ini\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // CreateProcessW may write into the command line, which is why it gets a mutable string. The
    // process and thread handles pass to the fixture, and TearDown closes them.
    return CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process) !=
           FALSE;
  }
  // Waits up to a minute. A process that is still running then fails the expectation but does not
  // stop the test, and the code returned is the system's "still active" value.
  static DWORD ExitCode(const PROCESS_INFORMATION& process) {
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD code = 0xFFFFFFFF;
    GetExitCodeProcess(process.hProcess, &code);
    return code;
  }
  // Found by its exact title, which contains the sample's name; null as long as no such window
  // exists.
  HWND Window() const { return FindWindowW(nullptr, (options.name + L" Uninstaller").c_str()); }

  PROCESS_INFORMATION first_{};
  PROCESS_INFORMATION second_{};
};

TEST_F(RunLockWizardEndToEndFocusTest, ASecondWizardBringsBackTheFirstsWindowAndEndsWithOne) {
  ASSERT_TRUE(StartWizard(first_));
  HWND window = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (window = Window()) != nullptr && IsWindowVisible(window); }));
  // Minimised, so that being brought back is something the second run has to do.
  ShowWindow(window, SW_MINIMIZE);
  // The window belongs to another process, so its new state is waited for and not assumed.
  ASSERT_TRUE(WaitUntil([&] { return IsIconic(window) != FALSE; }));

  ASSERT_TRUE(StartWizard(second_));
  EXPECT_EQ(ExitCode(second_), 1u);
  EXPECT_TRUE(WaitUntil([&] { return IsIconic(window) == FALSE && IsWindowVisible(window); }));
  DWORD owner = 0;
  // The window is looked up afresh by its title: it must belong to the first process.
  GetWindowThreadProcessId(Window(), &owner);
  EXPECT_EQ(owner, first_.dwProcessId);
  ExpectInstalled();

  // Closing the wizard before its steps removes nothing, and such a run ends with 1, not 0.
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(first_), 1u);
}

TEST_F(RunLockWizardEndToEndFocusTest, ASilentRunWhileTheWizardIsOpenEndsWithOneAndItsLine) {
  ASSERT_TRUE(StartWizard(first_));
  ASSERT_TRUE(WaitUntil([&] { return Window() != nullptr && IsWindowVisible(Window()); }));
  const e2e::RunResult silent = RunSilently();
  EXPECT_EQ(silent.exit_code, 1u) << silent.output;
  EXPECT_THAT(silent.Lines(), ElementsAre("", OtherRunLine()));
  ExpectInstalled();
  PostMessageW(Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(first_), 1u);
}

}  // namespace
