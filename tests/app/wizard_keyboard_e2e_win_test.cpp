// The real program walked with the keyboard alone, as a person without a mouse meets it: keys typed
// through the system's input into its window (Tab, Shift+Tab, Space, Enter, Escape), the focus read from
// its thread, the focus ring read from the screen, and what a screen reader reads of the focused control.
#include <windows.h>

#include <oleacc.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "process_runner_win.h"
#include "support/machine_checks_win.h"
#include "support/wizard_windows_win.h"
#include "tools/sample_install_win.h"
#include "wizard_fixture_win.h"

namespace {

using testing_support::Exists;
using wizard_windows::FocusIn;
using wizard_windows::ShownChildWithText;
using wizard_windows::TypeKey;
using wizard_windows::WaitUntil;

// The screen's pixel at a point of a window's client area.
COLORREF ScreenPixel(HWND window, int x, int y) {
  POINT at{x, y};
  ClientToScreen(window, &at);
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, at.x, at.y);
  ReleaseDC(nullptr, screen);
  return c;
}

int Distance(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
         std::abs(GetBValue(a) - GetBValue(b));
}

// Where the ring runs: down the control's left edge, half way.
COLORREF RingPoint(HWND control) {
  RECT r{};
  GetClientRect(control, &r);
  return ScreenPixel(control, 0, r.bottom / 2);
}

struct Accessible {
  LONG role = -1;
  LONG state = 0;
};

Accessible ReadAccessible(HWND window) {
  Accessible out;
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&object))))
    return out;
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT v;
  VariantInit(&v);
  if (SUCCEEDED(object->get_accRole(self, &v)) && v.vt == VT_I4)
    out.role = v.lVal;
  VariantInit(&v);
  if (SUCCEEDED(object->get_accState(self, &v)) && v.vt == VT_I4)
    out.state = v.lVal;
  object->Release();
  return out;
}

// Windows' default for the keyboard-cues setting (a Wine prefix shows the cues always) while a test runs;
// the program reads it when it starts. The setting's stored bits are put back as they were (this process
// keeps a value of its own, see the tests' main). These tests run alone, so no other program starts
// meanwhile.
class CuesHiddenUntilKeyboard {
 public:
  CuesHiddenUntilKeyboard() {
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                    nullptr, &key_, nullptr);
    DWORD size = sizeof(previous_);
    had_ = RegQueryValueExW(key_, kValue, nullptr, &type_, previous_, &size) == ERROR_SUCCESS;
    size_ = size;
    SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, nullptr, SPIF_UPDATEINIFILE);
  }
  ~CuesHiddenUntilKeyboard() {
    if (had_)
      RegSetValueExW(key_, kValue, 0, type_, previous_, size_);
    else
      RegDeleteValueW(key_, kValue);
    RegCloseKey(key_);
  }
  CuesHiddenUntilKeyboard(const CuesHiddenUntilKeyboard&) = delete;
  CuesHiddenUntilKeyboard& operator=(const CuesHiddenUntilKeyboard&) = delete;

 private:
  static constexpr const wchar_t* kValue = L"UserPreferencesMask";
  HKEY key_ = nullptr;
  BYTE previous_[64] = {};
  DWORD size_ = 0;
  DWORD type_ = REG_BINARY;
  bool had_ = false;
};

// The program takes the display's keyboard: these tests run alone ("Focus" in the name).
class WizardKeyboardEndToEndFocusTest : public e2e::WizardFixture {
 protected:
  WizardKeyboardEndToEndFocusTest() : WizardFixture("Keys") {}

  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    WizardFixture::SetUp();
  }
  void TearDown() override {
    WizardFixture::TearDown();
    CoUninitialize();
  }

  bool FocusOn(const wchar_t* text) const {
    HWND control = Shown(text);
    return control != nullptr && FocusIn(Window()) == control;
  }
};

TEST_F(WizardKeyboardEndToEndFocusTest, EveryPageWalkedByKeysWithTheRingOnTheFocusAfterEachPageChange) {
  CuesHiddenUntilKeyboard cues;
  // A program that waits stands in for the running application, so the walk meets the processes page.
  const std::wstring app = options.install_folder + L"\\" + options.name + L".exe";
  ASSERT_TRUE(CopyFileW((e2e::ThisFolder() + L"\\timeout.exe").c_str(), app.c_str(), FALSE));
  std::wstring command = L"\"" + app + L"\" /t 120";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION running{};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
                             &startup, &running));
  CloseHandle(running.hThread);
  struct Ended {
    HANDLE process;
    ~Ended() {
      if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT)
        TerminateProcess(process, 99);
      CloseHandle(process);
    }
  } ended{running.hProcess};
  Start(L"");
  ASSERT_TRUE(WaitUntil([&] {
    HWND uninstall = Shown(L"Uninstall");
    return uninstall != nullptr && IsWindowEnabled(uninstall) && Shown(L"Remove leftover program data");
  }));
  SetForegroundWindow(Window());
  // The window opens with the focus on "Uninstall", and no ring: no key was used yet.
  ASSERT_TRUE(WaitUntil([&] { return FocusOn(L"Uninstall"); }));
  HWND button = Shown(L"Uninstall");
  const COLORREF plain = RingPoint(button);

  TypeKey(VK_TAB);
  ASSERT_TRUE(WaitUntil([&] { return FocusOn(L"Remove leftover program data"); }));
  TypeKey(VK_TAB);
  ASSERT_TRUE(WaitUntil([&] { return FocusOn(L"Uninstall"); }));
  ASSERT_TRUE(WaitUntil([&] { return Distance(RingPoint(button), plain) > 150; }))
      << std::hex << RingPoint(button) << " plain " << plain;
  const COLORREF ring = RingPoint(button);
  TypeKey(VK_TAB, true);
  ASSERT_TRUE(WaitUntil([&] { return FocusOn(L"Remove leftover program data"); }));
  HWND box = Shown(L"Remove leftover program data");
  ASSERT_TRUE(ReadAccessible(box).state & STATE_SYSTEM_CHECKED);
  // Space toggles the box; two presses bring it back, a third leaves it unchecked.
  for (bool checked : {false, true, false}) {
    TypeKey(VK_SPACE);
    ASSERT_TRUE(WaitUntil([&] { return ((ReadAccessible(box).state & STATE_SYSTEM_CHECKED) != 0) == checked; }))
        << "checked " << checked;
  }

  // Enter on the box presses "Uninstall" and leaves the box unchecked: the data folder stays. The
  // application runs: the processes page comes, with the focus and its ring on "Next".
  TypeKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return FocusOn(L"Next") && Shown(L"Terminate All"); }));
  HWND next = Shown(L"Next");
  EXPECT_TRUE(WaitUntil([&] { return RingPoint(next) == ring; }))
      << std::hex << RingPoint(next) << " ring " << ring << " plain " << plain;
  // Tab: the list of processes, then "Terminate All", which Space presses.
  TypeKey(VK_TAB);
  ASSERT_TRUE(WaitUntil([&] { return ReadAccessible(FocusIn(Window())).role == ROLE_SYSTEM_LIST; }))
      << "role " << ReadAccessible(FocusIn(Window())).role;
  TypeKey(VK_TAB);
  ASSERT_TRUE(WaitUntil([&] { return FocusOn(L"Terminate All"); }));
  TypeKey(VK_SPACE);
  ASSERT_EQ(WaitForSingleObject(running.hProcess, 60000), static_cast<DWORD>(WAIT_OBJECT_0));
  TypeKey(VK_TAB);
  ASSERT_TRUE(WaitUntil([&] { return FocusOn(L"Next"); }));
  TypeKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return Shown(L"Uninstalling....") != nullptr; }));
  // Its button gone, the page's progress bar has the focus, not a pane.
  ASSERT_TRUE(WaitUntil([&] { return ReadAccessible(FocusIn(Window())).role == ROLE_SYSTEM_PROGRESSBAR; }))
      << "role " << ReadAccessible(FocusIn(Window())).role;

  ASSERT_TRUE(WaitUntil([&] { return FocusOn(L"Close"); }));
  HWND close = Shown(L"Close");
  EXPECT_NE(Shown(L"The application was successfully uninstalled"), nullptr);
  // The success page was reached by the keyboard: "Close" shows its ring.
  EXPECT_TRUE(WaitUntil([&] { return RingPoint(close) == ring; }))
      << std::hex << RingPoint(close) << " ring " << ring << " plain " << plain;
  EXPECT_FALSE(Exists(options.install_folder));
  EXPECT_TRUE(Exists(options.data_folder));

  // Escape closes the window as its close button does; the uninstall succeeded.
  TypeKey(VK_ESCAPE);
  EXPECT_EQ(ExitCode(), 0u);
}

TEST_F(WizardKeyboardEndToEndFocusTest, TheErrorPageHasTheFocusOnCloseWhichTheFirstKeyRingsAndEnterPresses) {
  CuesHiddenUntilKeyboard cues;
  // A file held open without sharing makes the folder step fail.
  const std::wstring held = options.install_folder + L"\\bin\\part0.dat";
  HANDLE file = CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  struct Closed {
    HANDLE file;
    ~Closed() { CloseHandle(file); }
  } closed{file};
  Start(L"-start");
  ASSERT_TRUE(WaitUntil([&] { return Shown(L"The uninstallation process has failed") != nullptr; }));
  SetForegroundWindow(Window());
  ASSERT_TRUE(WaitUntil([&] { return FocusOn(L"Close"); }));
  HWND close = Shown(L"Close");
  // No key yet: no ring. Tab, with one control to go to, stays on "Close" and shows the ring.
  const COLORREF plain = RingPoint(close);
  TypeKey(VK_TAB);
  EXPECT_TRUE(WaitUntil([&] { return Distance(RingPoint(close), plain) > 150; }))
      << std::hex << RingPoint(close) << " plain " << plain;
  EXPECT_TRUE(FocusOn(L"Close"));
  TypeKey(VK_RETURN);
  EXPECT_EQ(ExitCode(), 1u);
  EXPECT_TRUE(Exists(options.data_folder));
}

TEST_F(WizardKeyboardEndToEndFocusTest, TheHelpDialogClosesWithEscapeAsAMessageBoxDoes) {
  Start(L"-help");
  HWND dialog = nullptr;
  ASSERT_TRUE(
      WaitUntil([&] { return (dialog = wizard_windows::ProcessDialog(wizard_.Info().dwProcessId)) != nullptr; }));
  SetForegroundWindow(dialog);
  ASSERT_TRUE(WaitUntil([&] { return FocusIn(dialog) == ShownChildWithText(dialog, L"Ok"); }));
  // Tab keeps the focus in the dialog; Escape then closes it from wherever the focus is.
  TypeKey(VK_TAB);
  TypeKey(VK_ESCAPE);
  EXPECT_EQ(ExitCode(), 0u);
  EXPECT_TRUE(Exists(options.install_folder));
}

}  // namespace
