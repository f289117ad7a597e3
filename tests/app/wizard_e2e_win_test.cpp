// The wizard window driven from outside, as a user would meet it: started on a freshly installed sample,
// watched through its windows' texts and closed with WM_CLOSE.
#include <windows.h>

#include <oleacc.h>
#include <psapi.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "process_runner_win.h"
#include "screen_density_win.h"
#include "support/machine_checks_win.h"
#include "support/test_registry_key_win.h"
#include "support/wizard_windows_win.h"
#include "tools/sample_install_win.h"
#include "wizard_fixture_win.h"

namespace {

using e2e::ScreenDensity;
using testing_support::Exists;

using wizard_windows::Press;
using wizard_windows::ProcessDialog;
using wizard_windows::ShownChildContaining;
using wizard_windows::ShownChildWithText;
using wizard_windows::WaitUntil;
using wizard_windows::WindowText;

// The wizard takes the display's focus when it opens and would take it from other tests' windows: these
// tests run alone ("Focus" in the name).
class WizardEndToEndFocusTest : public e2e::WizardFixture {
 protected:
  WizardEndToEndFocusTest() : WizardFixture("Wizard") {}
};

TEST_F(WizardEndToEndFocusTest, StartUninstallsWithoutAClickAndClosingAfterSuccessGivesZero) {
  Start(L"-start");
  ASSERT_TRUE(WaitUntil([&] { return Shows(L"The application was successfully uninstalled"); }));
  EXPECT_FALSE(Exists(options.install_folder));
  EXPECT_FALSE(Exists(options.data_folder));
  EXPECT_FALSE(Exists(sample::DesktopShortcut(options.name)));
  PostMessageW(Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(), 0u);
}

TEST_F(WizardEndToEndFocusTest, AutoCloseEndsByItselfWithZero) {
  Start(L"-start -auto-close");
  EXPECT_EQ(ExitCode(), 0u);
  EXPECT_FALSE(Exists(options.install_folder));
}

TEST_F(WizardEndToEndFocusTest, ClosingOnTheWelcomePageRemovesNothingAndGivesOne) {
  Start(L"");
  ASSERT_TRUE(WaitUntil([&] { return Shows(L"Remove leftover program data"); }));
  EXPECT_TRUE(Shows(L"Uninstall"));
  PostMessageW(Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(), 1u);
  EXPECT_TRUE(Exists(options.install_folder));
  EXPECT_TRUE(Exists(options.data_folder));
}

// The libraries a process has loaded, by file name in lower case.
std::vector<std::wstring> LoadedLibraries(HANDLE process) {
  std::vector<HMODULE> modules(512);
  DWORD needed = 0;
  std::vector<std::wstring> names;
  if (!EnumProcessModules(process, modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed))
    return names;
  modules.resize(std::min<size_t>(modules.size(), needed / sizeof(HMODULE)));
  for (HMODULE module : modules) {
    wchar_t name[MAX_PATH] = {};
    if (GetModuleBaseNameW(process, module, name, MAX_PATH) > 0)
      names.push_back(CharLowerW(name));
  }
  return names;
}

// Libraries that an open wizard does not need cost it about 4 MB of working set under Wine: the shell
// (loaded by the uninstall's steps when they run), the imaging codecs (its pictures are PNGs, which it
// decodes itself), GDI+ (nothing on its pages is resampled at 96 dpi) and the automation library (loaded
// when a screen reader asks).
TEST_F(WizardEndToEndFocusTest, TheOpenWizardLoadsOnlyTheLibrariesItNeeds) {
  Start(L"");
  ASSERT_TRUE(WaitUntil([&] { return Shows(L"Remove leftover program data"); }));
  const std::vector<std::wstring> loaded = LoadedLibraries(wizard_.Info().hProcess);
  const auto has = [&](const wchar_t* name) { return std::find(loaded.begin(), loaded.end(), name) != loaded.end(); };
  ASSERT_TRUE(has(L"user32.dll")) << "the list was read";
  EXPECT_FALSE(has(L"shell32.dll"));
  EXPECT_FALSE(has(L"windowscodecs.dll"));
  EXPECT_FALSE(has(L"gdiplus.dll"));
  EXPECT_FALSE(has(L"oleaut32.dll"));
  PostMessageW(Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(), 1u);
}

// What a screen reader in its own process reads of a window: name, role and state through the window's
// accessible object, which reaches the wizard's process through COM.
struct ReadOut {
  std::wstring name;
  LONG role = -1;
  LONG state = -1;
};

ReadOut ReadAloud(HWND window, bool press = false) {
  ReadOut out;
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&object))))
    return out;
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  if (SUCCEEDED(object->get_accName(self, &name)) && name)
    out.name.assign(name, SysStringLen(name));
  SysFreeString(name);
  VARIANT v;
  VariantInit(&v);
  if (SUCCEEDED(object->get_accRole(self, &v)) && v.vt == VT_I4)
    out.role = v.lVal;
  VariantInit(&v);
  if (SUCCEEDED(object->get_accState(self, &v)) && v.vt == VT_I4)
    out.state = v.lVal;
  if (press)
    object->accDoDefaultAction(self);
  object->Release();
  return out;
}

TEST_F(WizardEndToEndFocusTest, AScreenReaderInAnotherProcessReadsTheWelcomePageAndPressesUninstall) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  Start(L"");
  ASSERT_TRUE(WaitUntil([&] { return Shows(L"Remove leftover program data"); }));
  const ReadOut box = ReadAloud(ShownChildWithText(Window(), L"Remove leftover program data"));
  EXPECT_EQ(box.name, L"Remove leftover program data");
  EXPECT_EQ(box.role, ROLE_SYSTEM_CHECKBUTTON);
  EXPECT_EQ(box.state & STATE_SYSTEM_CHECKED, STATE_SYSTEM_CHECKED);
  HWND uninstall = ShownChildWithText(Window(), L"Uninstall");
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(uninstall) != FALSE; }));
  const ReadOut button = ReadAloud(uninstall, true);
  EXPECT_EQ(button.name, L"Uninstall");
  EXPECT_EQ(button.role, ROLE_SYSTEM_PUSHBUTTON);
  // The press runs the uninstall to its success page.
  ASSERT_TRUE(WaitUntil([&] { return Shows(L"The application was successfully uninstalled"); }));
  EXPECT_FALSE(Exists(options.install_folder));
  PostMessageW(Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(), 0u);
  CoUninitialize();
}

SIZE ClientSize(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

TEST_F(WizardEndToEndFocusTest, OnAScreenOf144DpiTheWizardOpensOneAndAHalfTimesItsSize) {
  Start(L"");
  ASSERT_TRUE(WaitUntil([&] { return Shows(L"Remove leftover program data"); }));
  const SIZE at96 = ClientSize(Window());
  PostMessageW(Window(), WM_CLOSE, 0, 0);
  ASSERT_EQ(ExitCode(), 1u);
  wizard_.Close();

  {
    ScreenDensity density(144);
    Start(L"");
    // The program has read the density once its window exists.
    ASSERT_TRUE(WaitUntil([&] { return Window() != nullptr; }));
  }
  ASSERT_TRUE(WaitUntil([&] { return Shows(L"Remove leftover program data"); }));
  const SIZE at144 = ClientSize(Window());
  // The frame and caption follow the system's metrics at that density; the client area within a pixel or two.
  EXPECT_NEAR(at144.cx, at96.cx * 1.5, 2.0) << at96.cx << " x " << at96.cy << " -> " << at144.cx << " x " << at144.cy;
  EXPECT_NEAR(at144.cy, at96.cy * 1.5, 2.0) << at96.cx << " x " << at96.cy << " -> " << at144.cx << " x " << at144.cy;
  if (const char* hold = std::getenv("WIZARD_SCREENSHOT_HOLD_MS"))
    Sleep(std::strtoul(hold, nullptr, 10));
  PostMessageW(Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(), 1u);
}

TEST_F(WizardEndToEndFocusTest, ARunningAppHoldsTheProcessesPageUntilTerminated) {
  // A program that waits stands in for the application: copied over the sample's executable.
  const std::wstring app = options.install_folder + L"\\" + options.name + L".exe";
  ASSERT_TRUE(CopyFileW((e2e::ThisFolder() + L"\\timeout.exe").c_str(), app.c_str(), FALSE));
  std::wstring command = L"\"" + app + L"\" /t 120";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION running{};
  ASSERT_TRUE(
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &running));
  CloseHandle(running.hThread);

  Start(L"-start");
  ASSERT_TRUE(WaitUntil([&] { return Shows(L"Terminate All"); }));
  EXPECT_TRUE(Shows(L"The following processes need to be closed"));
  HWND next = ShownChildWithText(Window(), L"Next");
  ASSERT_TRUE(Press(next));
  // "Next" does nothing while the application runs.
  EXPECT_EQ(WaitForSingleObject(running.hProcess, 1000), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_TRUE(Shows(L"Terminate All"));
  EXPECT_TRUE(Exists(options.install_folder));

  ASSERT_TRUE(Press(ShownChildWithText(Window(), L"Terminate All")));
  EXPECT_EQ(WaitForSingleObject(running.hProcess, 60000), static_cast<DWORD>(WAIT_OBJECT_0));
  if (WaitForSingleObject(running.hProcess, 0) == WAIT_TIMEOUT)
    TerminateProcess(running.hProcess, 99);
  CloseHandle(running.hProcess);

  ASSERT_TRUE(Press(ShownChildWithText(Window(), L"Next")));
  ASSERT_TRUE(WaitUntil([&] { return Shows(L"The application was successfully uninstalled"); }));
  EXPECT_FALSE(Exists(options.install_folder));
  ASSERT_TRUE(Press(ShownChildWithText(Window(), L"Close")));
  EXPECT_EQ(ExitCode(), 0u);
}

// A program that waits, under the application's file name in another folder: someone else's program.
class Namesake {
 public:
  explicit Namesake(const sample::Options& options) {
    folder_ = options.install_folder + L" Namesake";
    CreateDirectoryW(folder_.c_str(), nullptr);
    file_ = folder_ + L"\\" + options.name + L".exe";
    started_ = CopyFileW((e2e::ThisFolder() + L"\\timeout.exe").c_str(), file_.c_str(), FALSE) &&
               StartWaiting(file_, process_);
  }
  ~Namesake() {
    if (process_.hProcess != nullptr) {
      TerminateProcess(process_.hProcess, 99);
      WaitForSingleObject(process_.hProcess, 30000);
      CloseHandle(process_.hProcess);
      CloseHandle(process_.hThread);
    }
    DeleteFileW(file_.c_str());
    RemoveDirectoryW(folder_.c_str());
  }
  Namesake(const Namesake&) = delete;
  Namesake& operator=(const Namesake&) = delete;

  // Started without a console of its own, so that no console host outlives it.
  static bool StartWaiting(const std::wstring& file, PROCESS_INFORMATION& process) {
    std::wstring command = L"\"" + file + L"\" /t 120";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    return CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
                          &startup, &process) != FALSE;
  }
  bool Started() const { return started_; }
  bool StillRuns() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

 private:
  std::wstring folder_;
  std::wstring file_;
  bool started_ = false;
  PROCESS_INFORMATION process_{};
};

TEST_F(WizardEndToEndFocusTest, AProgramOfTheApplicationsFileNameElsewhereIsNotListedAndKeepsRunning) {
  Namesake namesake(options);
  ASSERT_TRUE(namesake.Started());
  Start(L"-start");
  // Had it been taken for the application, the Processes page would hold the run for as long as it waits.
  ASSERT_TRUE(WaitUntil([&] { return Shows(L"The application was successfully uninstalled"); }));
  EXPECT_FALSE(Exists(options.install_folder));
  EXPECT_TRUE(namesake.StillRuns());
  PostMessageW(Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(), 0u);
  EXPECT_TRUE(namesake.StillRuns());
}

TEST_F(WizardEndToEndFocusTest, TerminateAllEndsTheApplicationsOwnProcessAndNotItsNamesake) {
  // The namesake starts first, so that a match by file name would meet it first.
  Namesake namesake(options);
  ASSERT_TRUE(namesake.Started());
  const std::wstring app = options.install_folder + L"\\" + options.name + L".exe";
  ASSERT_TRUE(CopyFileW((e2e::ThisFolder() + L"\\timeout.exe").c_str(), app.c_str(), FALSE));
  PROCESS_INFORMATION running{};
  ASSERT_TRUE(Namesake::StartWaiting(app, running));
  CloseHandle(running.hThread);

  Start(L"-start");
  ASSERT_TRUE(WaitUntil([&] { return Shows(L"Terminate All"); }));
  ASSERT_TRUE(Press(ShownChildWithText(Window(), L"Terminate All")));
  EXPECT_EQ(WaitForSingleObject(running.hProcess, 60000), static_cast<DWORD>(WAIT_OBJECT_0));
  if (WaitForSingleObject(running.hProcess, 0) == WAIT_TIMEOUT)
    TerminateProcess(running.hProcess, 99);
  CloseHandle(running.hProcess);
  EXPECT_TRUE(namesake.StillRuns());

  ASSERT_TRUE(Press(ShownChildWithText(Window(), L"Next")));
  ASSERT_TRUE(WaitUntil([&] { return Shows(L"The application was successfully uninstalled"); }));
  ASSERT_TRUE(Press(ShownChildWithText(Window(), L"Close")));
  EXPECT_EQ(ExitCode(), 0u);
  EXPECT_TRUE(namesake.StillRuns());
}

TEST_F(WizardEndToEndFocusTest, AShortcutThatCannotBeDeletedShowsTheReasonThenTheErrorPageAndGivesOne) {
  const std::wstring shortcut = sample::ProgramsShortcut(options.name);
  HANDLE held = CreateFileW(shortcut.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::wstring log = options.install_folder + L" Wizard.log";
  Start(L"-start -log \"" + log + L"\"");
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (dialog = ProcessDialog(wizard_.Info().dwProcessId)) != nullptr; }));
  EXPECT_NE(ShownChildWithText(dialog, L"Error"), nullptr);
  EXPECT_NE(ShownChildContaining(dialog, (options.name + L".lnk").c_str()), nullptr);
  // The ticks go on behind the dialog: the folders are removed all the same, but for what a retry needs.
  ASSERT_TRUE(WaitUntil([&] { return !Exists(options.install_folder + L"\\bin"); }));
  ASSERT_TRUE(Press(ShownChildWithText(dialog, L"Ok")));
  ASSERT_TRUE(WaitUntil([&] { return Shows(L"The uninstallation process has failed"); }));
  EXPECT_FALSE(Shows(L"The application was successfully uninstalled"));
  EXPECT_FALSE(Exists(options.data_folder));
  EXPECT_TRUE(Exists(options.install_folder + L"\\InstallReport.ini"));
  EXPECT_TRUE(Exists(options.install_folder + L"\\uninstaller.exe"));
  EXPECT_TRUE(testing_support::RawKeyExists(HKEY_CURRENT_USER, sample::UninstallRecord(options.name)));
  // Step 1 ends at its failure: the desktop shortcut after it stays.
  EXPECT_TRUE(Exists(sample::DesktopShortcut(options.name)));
  CloseHandle(held);
  EXPECT_TRUE(Exists(shortcut));
  PostMessageW(Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(), 1u);
  // The log has the failure twice: where the step failed, and where the tick reported it.
  const std::string text = e2e::ReadText(log);
  EXPECT_NE(text.find("step 1 failed: "), std::string::npos) << text;
  EXPECT_NE(text.find("error report: "), std::string::npos) << text;
  EXPECT_NE(text.find("exit code 1\r\n"), std::string::npos) << text;
  DeleteFileW(log.c_str());
}

TEST_F(WizardEndToEndFocusTest, HelpWithoutAConsoleShowsTheFrameworkDialogAndEndsWithZeroWhenClosed) {
  Start(L"-help");
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (dialog = ProcessDialog(wizard_.Info().dwProcessId)) != nullptr; }));
  EXPECT_NE(ShownChildWithText(dialog, L"Help"), nullptr);
  // The shell and screen readers know it by its title.
  EXPECT_EQ(WindowText(dialog), L"Help");
  ASSERT_TRUE(Press(ShownChildWithText(dialog, L"Ok")));
  EXPECT_EQ(ExitCode(), 0u);
  EXPECT_TRUE(Exists(options.install_folder));
}

}  // namespace
