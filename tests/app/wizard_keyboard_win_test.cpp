// The wizard used from the keyboard alone, on its real window: keys typed through the system's input (Tab,
// Shift+Tab, Space, Enter, Escape), the focus walking the page's controls in order, the focus line, and
// the pages and the exit code that the keys lead to.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "app/uninstaller_window_win.h"
#include "app/wizard_pages.h"
#include "fake_host.h"
#include "lyra/controls/button_win.h"
#include "lyra/controls/checkbox_win.h"
#include "lyra/controls/lists_win.h"
#include "lyra/controls/progress_win.h"
#include "lyra/forms/layouts_win.h"
#include "lyra/theme/theme_manager.h"
#include "platform/application_win.h"
#include "support/wizard_windows_win.h"
#include "wizard_sample.h"

namespace app::testing {
namespace {

// Keys go through the system's input queue to the focused window, and the application's own loop handles
// them (focus navigation happens there).
using wizard_windows::TypeKey;

COLORREF WindowPixel(HWND hwnd, int x, int y) {
  HDC dc = GetDC(hwnd);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return c;
}

// The wizard takes the display's focus: these tests run alone ("Focus" in the name).
class WizardKeyboardFocusTest : public ::testing::Test {
 protected:
  void SetUp() override { sample = InstallWizardSample(host, unit.State(), L"Keyboard Sample"); }
  void TearDown() override { unit.SetWizardWindow(nullptr); }

  TUninstaller& Open() {
    window = application.CreateForm<TUninstaller>(unit);
    WatchFocus(*window);
    unit.SetWizardWindow(window);
    window->Show();
    SetForegroundWindow(window->WindowHandle());
    EXPECT_TRUE(Pump([&] { return !window->Sliding() && FocusIs(window->NavigationNext()); }));
    return *window;
  }

  // Through the application's loop, as the program runs; bounded so that a hang fails.
  template <class Done>
  bool Pump(Done done) {
    const ULONGLONG give_up = GetTickCount64() + 30000;
    while (!done()) {
      if (GetTickCount64() > give_up || application.Terminated())
        return done();
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      application.ProcessMessages();
    }
    return true;
  }

  // Notes every container that takes the focus: it has no name a screen reader could say.
  void WatchFocus(platform::WinControl& container) {
    for (platform::Control* c : container.ControlList()) {
      auto* w = dynamic_cast<platform::WinControl*>(c);
      if (!w)
        continue;
      w->OnEnter = [this](platform::Control& entered) {
        if (dynamic_cast<lyra::FXLayout*>(&entered))
          unnamed_focus.push_back(std::to_string(entered.Tag()) + " " + typeid(entered).name());
      };
      WatchFocus(*w);
    }
  }

  static bool FocusIs(const platform::WinControl& control) {
    return control.WindowHandle() != nullptr && GetFocus() == control.WindowHandle();
  }

  std::wstring FocusedText() const {
    const platform::WinControl* c = platform::WinControl::FromHandle(GetFocus());
    return c ? c->Text() : L"<none>";
  }

  FakeHost host;
  MainUnit unit{host};
  platform::Application application;
  TUninstaller* window = nullptr;
  WizardSample sample;
  std::vector<std::string> unnamed_focus;
};

TEST_F(WizardKeyboardFocusTest, TabWalksTheWelcomePageSpaceTogglesAndEnterUninstallsAndCloses) {
  TUninstaller& w = Open();
  lyra::FXCheckBox& box = w.RemoveProgramData();
  lyra::FXButton& next = w.NavigationNext();
  // The window opens with the focus on "Uninstall", without a focus line: no key was used yet.
  EXPECT_FALSE(next.HasEnteredTab());

  // The focus line runs down the box's left edge.
  const int line_y = box.Height() / 2;
  const COLORREF before = WindowPixel(box.WindowHandle(), 0, line_y);
  TypeKey(VK_TAB);
  ASSERT_TRUE(Pump([&] { return FocusIs(box); })) << "focus on " << ::testing::PrintToString(FocusedText());
  EXPECT_TRUE(box.HasEnteredTab());
  const COLORREF line = lyra::ThemeManager().SystemColor().ForeGround & 0xFFFFFF;
  EXPECT_TRUE(Pump([&] { return WindowPixel(box.WindowHandle(), 0, line_y) == line; }))
      << std::hex << WindowPixel(box.WindowHandle(), 0, line_y) << " before " << before << " line " << line;
  EXPECT_NE(before, line);
  TypeKey(VK_TAB);
  ASSERT_TRUE(Pump([&] { return FocusIs(next); })) << "focus on " << ::testing::PrintToString(FocusedText());
  EXPECT_TRUE(next.HasEnteredTab());
  TypeKey(VK_TAB, true);
  ASSERT_TRUE(Pump([&] { return FocusIs(box); })) << "focus on " << ::testing::PrintToString(FocusedText());

  ASSERT_TRUE(box.Checked());
  TypeKey(VK_SPACE);
  ASSERT_TRUE(Pump([&] { return !box.Checked(); }));
  TypeKey(VK_SPACE);
  ASSERT_TRUE(Pump([&] { return box.Checked(); }));
  TypeKey(VK_SPACE);
  ASSERT_TRUE(Pump([&] { return !box.Checked(); }));

  // Enter on the box presses "Uninstall", the page's default button, and leaves the box as it is.
  TypeKey(VK_RETURN);
  ASSERT_TRUE(Pump([&] { return unit.State().CurrentPage == kUninstallPage; }));
  EXPECT_FALSE(box.Checked());
  EXPECT_FALSE(unit.State().Options.RemoveProgramData);
  // The button goes with its page: the progress bar takes the focus, with its ring (the keyboard was used).
  ASSERT_TRUE(Pump([&] { return FocusIs(w.UninstallProgress()); })) << ::testing::PrintToString(FocusedText());
  EXPECT_TRUE(w.UninstallProgress().HasEnteredTab());
  // The uninstall runs with the data kept, as the box says; the success page ends with the focus on
  // "Close", ringed, which Enter presses.
  ASSERT_TRUE(Pump([&] { return unit.State().CurrentPage == kSuccessPage && !w.Sliding() && FocusIs(next); }))
      << "page " << int(unit.State().CurrentPage) << " sliding " << w.Sliding() << " focus on "
      << ::testing::PrintToString(FocusedText()) << " " << GetFocus() << " active " << GetActiveWindow() << " "
      << w.WindowHandle();
  EXPECT_EQ(next.Text(), L"Close");
  EXPECT_TRUE(next.HasEnteredTab());
  EXPECT_TRUE(Pump([&] { return WindowPixel(next.WindowHandle(), 0, next.Height() / 2) == line; }));
  EXPECT_FALSE(host.HasFolder(sample.install));
  EXPECT_TRUE(host.HasFolder(sample.data));
  // On the way, the focus never stood on a control that has no name (a pane).
  EXPECT_EQ(unnamed_focus, std::vector<std::string>{});
  TypeKey(VK_RETURN);
  ASSERT_TRUE(Pump([&] { return application.Terminated(); }));
  EXPECT_EQ(unit.State().ExitCode, 0);
}

TEST_F(WizardKeyboardFocusTest, EscapeAsksToCloseAndEndsTheRunWithOne) {
  Open();
  TypeKey(VK_ESCAPE);
  ASSERT_TRUE(Pump([&] { return application.Terminated(); }));
  EXPECT_TRUE(unit.State().Finishing);
  EXPECT_EQ(unit.State().ExitCode, 1);
  EXPECT_TRUE(host.HasFolder(sample.install));
}

TEST_F(WizardKeyboardFocusTest, TabOnTheProcessesPageReachesTheListThenTerminateThenNext) {
  // The process check finds the application running on the in-memory machine.
  unit.State().Options.ExeLocation = L"C:\\Programs\\Keyboard Sample\\Keyboard Sample.exe";
  host.AddFile(unit.State().Options.ExeLocation);
  orb::TProcess running;
  running.Module = L"Keyboard Sample.exe";
  running.FileName = unit.State().Options.ExeLocation;
  running.PID = 12;
  host.processes = {running};
  unit.State().StartPage = kUninstallPage;
  TUninstaller& w = Open();
  ASSERT_EQ(unit.State().CurrentPage, kProcessesPage);
  TypeKey(VK_TAB);
  ASSERT_TRUE(Pump([&] { return FocusIs(w.ProcessNames()); })) << ::testing::PrintToString(FocusedText());
  // The focused list shows its ring down its left edge.
  lyra::FXLinearStringsList& list = w.ProcessNames();
  const COLORREF line = lyra::ThemeManager().SystemColor().ForeGround & 0xFFFFFF;
  EXPECT_TRUE(list.HasEnteredTab());
  EXPECT_TRUE(Pump([&] { return WindowPixel(list.WindowHandle(), 0, list.Height() / 2) == line; }))
      << std::hex << WindowPixel(list.WindowHandle(), 0, list.Height() / 2) << " line " << line;
  TypeKey(VK_TAB);
  ASSERT_TRUE(Pump([&] { return FocusIs(w.NavigationTerminate()); })) << ::testing::PrintToString(FocusedText());
  TypeKey(VK_TAB);
  ASSERT_TRUE(Pump([&] { return FocusIs(w.NavigationNext()); })) << ::testing::PrintToString(FocusedText());
  TypeKey(VK_TAB, true);
  ASSERT_TRUE(Pump([&] { return FocusIs(w.NavigationTerminate()); })) << ::testing::PrintToString(FocusedText());
}

}  // namespace
}  // namespace app::testing
