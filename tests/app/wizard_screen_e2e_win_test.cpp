// The real wizard at a high density on the session's screen: it opens inside its monitor's work area, its
// client area as laid out (at the density itself where the whole window fits the area, else at a smaller
// one, never cut by the system to the screen), and every text window whole inside it, on the welcome, the
// uninstall and the success page. In the test session (1280 x 800) 192 dpi needs the smaller density; a
// session of another screen size runs the same cases there: `tools/screen-tests 1024x600` (120 dpi does
// not fit 1024 x 600 either).
#include <windows.h>

#include <string>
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

// The wizard's design: its client area at 96 dpi.
constexpr int kDesignWidth = 734;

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

RECT WorkArea(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

// Every shown text window lies in the client area: the page has slid in.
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

// The wizard takes the display's focus when it opens: these tests run alone ("Focus" in the name).
class WizardOnTheScreenEndToEndFocusTest : public ::testing::TestWithParam<DWORD> {
 protected:
  void SetUp() override {
    options_ = sample::UserSample(
        L"Wizard On The Screen " + std::to_wstring(GetParam()) + L" " + std::to_wstring(GetCurrentProcessId()),
        e2e::UninstallerExe());
    ASSERT_TRUE(sample::Install(options_));
  }

  void TearDown() override {
    if (process_.hProcess != nullptr) {
      if (HWND window = Window())
        PostMessageW(window, WM_CLOSE, 0, 0);
      if (WaitForSingleObject(process_.hProcess, 60000) == WAIT_TIMEOUT)
        TerminateProcess(process_.hProcess, 99);
      CloseHandle(process_.hProcess);
      CloseHandle(process_.hThread);
    }
    sample::RemoveLeftovers(options_);
  }

  void Start() {
    std::wstring command =
        L"\"" + e2e::UninstallerExe() + L"\" -r \"" + options_.install_folder + L"\\InstallReport.ini\"";
    e2e::ScreenDensity density(GetParam());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    ASSERT_TRUE(
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_));
    // The program has read the density once its window exists.
    ASSERT_TRUE(WaitUntil([&] { return Window() != nullptr; }));
  }

  HWND Window() const { return FindWindowW(nullptr, (options_.name + L" Uninstaller").c_str()); }

  // The window lies inside the work area, and every shown text inside the client area; no two texts run
  // into each other.
  static void ExpectInsideWithTextsWhole(HWND window, const char* page) {
    SCOPED_TRACE(page);
    RECT r{};
    GetWindowRect(window, &r);
    const RECT work = WorkArea(window);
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

  sample::Options options_;
  PROCESS_INFORMATION process_{};
};

TEST_P(WizardOnTheScreenEndToEndFocusTest, OpensInsideTheWorkAreaWithEveryTextWhole) {
  const int dpi = static_cast<int>(GetParam());
  ASSERT_NO_FATAL_FAILURE(Start());
  HWND window = Window();
  // The first page has slid in: its texts lie in the window (the bound fails the test when they never do).
  ASSERT_TRUE(WaitUntil([&] {
    return Usable(window, L"Uninstall") && ShownChildWithText(window, L"Remove leftover program data") != nullptr &&
           TextsInsideClient(window);
  }));
  RECT bounds{}, client{};
  GetWindowRect(window, &bounds);
  GetClientRect(window, &client);
  const RECT work = WorkArea(window);
  // The client area at the density in full, in the frame the window has: would it fit the work area? (Its
  // height, which holds the caption's strip too, scales as its width does.)
  const double scale = static_cast<double>(dpi) * kDesignWidth / 96 / client.right;
  const int frame_width = (bounds.right - bounds.left) - client.right;
  const int frame_height = (bounds.bottom - bounds.top) - client.bottom;
  const bool full_fits = frame_width + MulDiv(kDesignWidth, dpi, 96) <= work.right - work.left &&
                         frame_height + client.bottom * scale <= work.bottom - work.top;
  if (full_fits) {
    EXPECT_NEAR(client.right, MulDiv(kDesignWidth, dpi, 96), 1) << "at " << dpi << " on " << Show(work);
  } else {
    // A smaller density, but still more than 96 where the screen has room for more than the design.
    EXPECT_LT(client.right, MulDiv(kDesignWidth, dpi, 96)) << "at " << dpi << " on " << Show(work);
    EXPECT_GE(client.right, kDesignWidth * 3 / 4);
  }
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
}

INSTANTIATE_TEST_SUITE_P(Densities,
                         WizardOnTheScreenEndToEndFocusTest,
                         ::testing::Values(120, 144, 192),
                         [](const auto& info) { return std::to_string(info.param) + "Dpi"; });

}  // namespace
