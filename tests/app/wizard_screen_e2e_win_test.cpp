// The real wizard on screens too small for it at their density (192 dpi on 1280 x 800, 120 dpi on
// 1024 x 600). Each run gets a screen of its own size: a Wine desktop of that size ("explorer /desktop=
// name,WxH"), a window on the session's display that Wine gives its programs as their whole screen. The
// wizard must open inside its monitor's work area, its client area as laid out (not cut by the system to
// the screen), and every text window whole inside it, on the welcome and the uninstall page. The checks
// run on a thread of that desktop, so that they see its windows, screen and work area as its programs do.
#include <windows.h>

#include <shlobj.h>

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "process_runner_win.h"
#include "screen_density_win.h"
#include "support/wizard_windows_win.h"
#include "tools/sample_install_win.h"

namespace {

using wizard_windows::Press;
using wizard_windows::ShownChildWithText;
using wizard_windows::WaitUntil;

struct ScreenCase {
  const char* name;
  DWORD dpi;
  int width;
  int height;
};

std::string Show(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool Overlap(const RECT& a, const RECT& b) {
  RECT both{};
  return IntersectRect(&both, &a, &b) != FALSE;
}

// The shown text windows of `top` with their places on the screen.
struct TextWindow {
  std::wstring text;
  RECT place;
};

BOOL CALLBACK CollectText(HWND child, LPARAM param) {
  auto* out = reinterpret_cast<std::vector<TextWindow>*>(param);
  wchar_t text[1024] = {};
  GetWindowTextW(child, text, 1024);
  if (text[0] != 0 && IsWindowVisible(child)) {
    RECT r{};
    GetWindowRect(child, &r);
    out->push_back({text, r});
  }
  return TRUE;
}

std::vector<TextWindow> ShownTexts(HWND top) {
  std::vector<TextWindow> texts;
  EnumChildWindows(top, CollectText, reinterpret_cast<LPARAM>(&texts));
  return texts;
}

RECT ClientOnScreen(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The wizard takes the display's focus when it opens: these tests run alone ("Focus" in the name).
class WizardSmallScreenEndToEndFocusTest : public ::testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override {
    desktop_name_ = L"Screen" + std::to_wstring(GetParam().width) + L"x" + std::to_wstring(GetParam().height) + L"_" +
                    std::to_wstring(GetCurrentProcessId());
    options_.name = L"Wizard Small Screen " + desktop_name_;
    options_.install_folder = sample::KnownFolder(CSIDL_LOCAL_APPDATA) + L"\\Programs\\" + options_.name;
    options_.data_folder = sample::KnownFolder(CSIDL_APPDATA) + L"\\" + options_.name;
    options_.uninstaller = e2e::UninstallerExe();
    ASSERT_TRUE(sample::Install(options_));
  }

  void TearDown() override {
    if (desktop_process_.hProcess != nullptr) {
      // A check that stopped early leaves the wizard open.
      OnWizardDesktop([&] {
        if (HWND window = Window())
          PostMessageW(window, WM_CLOSE, 0, 0);
      });
      // The Wine desktop ends with its last program.
      if (WaitForSingleObject(desktop_process_.hProcess, 60000) == WAIT_TIMEOUT)
        TerminateProcess(desktop_process_.hProcess, 99);
      CloseHandle(desktop_process_.hProcess);
      CloseHandle(desktop_process_.hThread);
    }
    for (const auto& folder : {options_.install_folder, options_.data_folder})
      sample::RemoveFolder(folder);
    DeleteFileW(sample::ProgramsShortcut(options_.name).c_str());
    DeleteFileW(sample::DesktopShortcut(options_.name).c_str());
    RegDeleteTreeW(HKEY_CURRENT_USER, sample::UninstallRecord(options_.name).c_str());
  }

  // Starts the wizard on a screen of the case's size and density.
  void Start() {
    const ScreenCase& c = GetParam();
    std::wstring command = L"explorer.exe /desktop=" + desktop_name_ + L"," + std::to_wstring(c.width) + L"x" +
                           std::to_wstring(c.height) + L" \"" + e2e::UninstallerExe() + L"\" -r \"" +
                           options_.install_folder + L"\\InstallReport.ini\"";
    e2e::ScreenDensity density(c.dpi);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &desktop_process_));
    // The program has read the density once its window exists.
    OnWizardDesktop([&] { EXPECT_TRUE(WaitUntil([&] { return Window() != nullptr; })); });
  }

  // Runs `body` on a thread of the wizard's desktop, once that desktop exists.
  template <class Body>
  void OnWizardDesktop(Body body) {
    HDESK desktop = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
      desktop = OpenDesktopW(desktop_name_.c_str(), 0, FALSE, GENERIC_ALL);
      return desktop != nullptr;
    }));
    std::thread([&] {
      if (SetThreadDesktop(desktop))
        body();
      else
        ADD_FAILURE() << "no thread on the desktop: " << GetLastError();
    }).join();
    CloseDesktop(desktop);
  }

  // The wizard's window, seen from its desktop, or nullptr.
  HWND Window() const { return FindWindowW(nullptr, (options_.name + L" Uninstaller").c_str()); }

  // The work area of the monitor that holds the window.
  static RECT WorkArea(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
  }

  // The window lies inside the work area, its title bar on the screen, and every shown text inside the
  // client area; the texts of one row do not run into each other.
  void ExpectInsideWithTextsWhole(HWND window, const char* page) {
    SCOPED_TRACE(page);
    const ScreenCase& c = GetParam();
    RECT r{};
    GetWindowRect(window, &r);
    const RECT work = WorkArea(window);
    EXPECT_GT(work.right - work.left, 0);
    EXPECT_LE(work.right - work.left, c.width);
    EXPECT_LE(work.bottom - work.top, c.height);
    EXPECT_TRUE(Inside(r, work)) << Show(r) << " in " << Show(work);
    const RECT client = ClientOnScreen(window);
    const std::vector<TextWindow> texts = ShownTexts(window);
    EXPECT_FALSE(texts.empty());
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_TRUE(Inside(texts[i].place, client))
          << ::testing::PrintToString(texts[i].text) << " at " << Show(texts[i].place) << " in " << Show(client);
      for (size_t j = i + 1; j < texts.size(); ++j) {
        const bool nested = Inside(texts[i].place, texts[j].place) || Inside(texts[j].place, texts[i].place);
        EXPECT_TRUE(nested || !Overlap(texts[i].place, texts[j].place))
            << ::testing::PrintToString(texts[i].text) << " and " << ::testing::PrintToString(texts[j].text);
      }
    }
  }

  std::wstring desktop_name_;
  sample::Options options_;
  PROCESS_INFORMATION desktop_process_{};
};

// Every shown text window lies in the client area: a page has slid in (or never will).
bool TextsInsideClient(HWND window) {
  const RECT client = ClientOnScreen(window);
  for (const TextWindow& t : ShownTexts(window)) {
    if (!Inside(t.place, client))
      return false;
  }
  return true;
}

// Shown and taking input: the page it stands on has slid in.
bool Usable(HWND window, const wchar_t* button) {
  HWND b = ShownChildWithText(window, button);
  return b != nullptr && IsWindowEnabled(b);
}

TEST_P(WizardSmallScreenEndToEndFocusTest, OpensInsideTheWorkAreaScaledDownWithEveryTextWhole) {
  const ScreenCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start());
  OnWizardDesktop([&] {
    HWND window = Window();
    // The first page has slid in: its texts lie in the window (the bound fails the test when they never do).
    ASSERT_TRUE(WaitUntil([&] {
      return Usable(window, L"Uninstall") && ShownChildWithText(window, L"Remove leftover program data") != nullptr &&
             TextsInsideClient(window);
    }));
    RECT client{};
    GetClientRect(window, &client);
    // Laid out at a smaller density than the screen's: its 734-pixel-wide design is narrower than at the
    // screen's density in full, and wider than at 96 (the screen still fits more than that).
    EXPECT_LT(client.right, MulDiv(734, static_cast<int>(c.dpi), 96));
    EXPECT_GT(client.right, 734);
    ExpectInsideWithTextsWhole(window, "welcome page");

    ASSERT_TRUE(Press(ShownChildWithText(window, L"Uninstall")));
    // The step labels above the progress bar, once the page has slid in and the welcome page is gone.
    ASSERT_TRUE(WaitUntil([&] {
      return ShownChildWithText(window, L"| Remove Records") != nullptr &&
             ShownChildWithText(window, L"Remove leftover program data") == nullptr && TextsInsideClient(window);
    }));
    for (const wchar_t* label : {L"| Prepare", L"| Delete Files", L"| Remove Records"})
      EXPECT_TRUE(ShownChildWithText(window, label) != nullptr) << ::testing::PrintToString(std::wstring(label));
    ExpectInsideWithTextsWhole(window, "uninstall page");

    ASSERT_TRUE(WaitUntil([&] {
      return Usable(window, L"Close") && ShownChildWithText(window, L"| Remove Records") == nullptr &&
             TextsInsideClient(window);
    }));
    ExpectInsideWithTextsWhole(window, "success page");
    PostMessageW(window, WM_CLOSE, 0, 0);
  });
}

INSTANTIATE_TEST_SUITE_P(Screens,
                         WizardSmallScreenEndToEndFocusTest,
                         ::testing::Values(ScreenCase{"At192On1280x800", 192, 1280, 800},
                                           ScreenCase{"At120On1024x600", 120, 1024, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
