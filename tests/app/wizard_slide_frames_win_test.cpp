// The wizard's page slides as its window shows them. While a step moves the page (once the system has
// moved its window, when Wine may hand the window's picture to the X server) and after the step, the pages'
// area holds only pixels that a page painted: none of the pure black that stands where nobody drew.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/uninstaller_window_win.h"
#include "app/wizard_pages.h"
#include "fake_host.h"
#include "lyra/animation/animation_controller.h"
#include "lyra/forms/layouts_win.h"
#include "platform/application_win.h"
#include "support/pixels_win.h"
#include "support/pump_win.h"

namespace app::testing {
namespace {

constexpr wchar_t kInstall[] = L"C:\\Programs\\Frames Sample";
constexpr std::uint32_t kBlack = 0;

using testing_support::CountPixels;
using testing_support::PumpUntil;

// The part of the window's client area where the pages slide.
platform::Rect PagesArea(TUninstaller& window) {
  HWND container = window.Page(kWelcomePage)->Parent()->WindowHandle();
  RECT r{};
  GetClientRect(container, &r);
  MapWindowPoints(container, window.WindowHandle(), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

struct StepShot {
  intptr_t page;  // the sliding page's tag
  int step;
  int left;
  int black_moving;  // the most while the system moved the page's window, within the step
  int black_after;
};

// The wizard takes the display's focus when it opens and would take it from other tests' windows: these
// tests run alone ("Focus" in the name).
class WizardSlideFramesFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.AddFolder(kInstall);
    unit.State().Options.AppName = L"Frames Sample";
    unit.State().Options.InstallPath = kInstall;
    unit.State().Options.ExeLocation = std::wstring(kInstall) + L"\\Gone.exe";
  }

  void TearDown() override {
    StopWatching();
    unit.SetWizardWindow(nullptr);
  }

  int BlackShown() const {
    const platform::Bitmap shown = testing_support::WindowCopy(window_->WindowHandle(), PagesArea(*window_));
    return CountPixels(shown, kBlack);
  }

  // Captures the pages' area when the system reports a page's window moved, and after each step a slide
  // applies, while the window is shown.
  void Watch(TUninstaller& window) {
    window_ = &window;
    watching_ = this;
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, SeeMessage, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook_, nullptr);
    window.PanelAnimation().OnStep = [this](lyra::FXAnimationController& slide, int step, int) {
      if (!IsWindowVisible(window_->WindowHandle()))
        return;
      const auto* page = static_cast<lyra::FXWindowsControl*>(slide.Component);
      shots.push_back({page->Tag(), step, page->Left(), black_moving_, BlackShown()});
      black_moving_ = 0;
    };
  }

  // Before the window closes: nothing is looked at while it goes.
  void StopWatching() {
    if (hook_)
      UnhookWindowsHookEx(hook_);
    hook_ = nullptr;
    watching_ = nullptr;
    if (window_)
      window_->PanelAnimation().OnStep = nullptr;
  }

  static LRESULT CALLBACK SeeMessage(int code, WPARAM wparam, LPARAM lparam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lparam);
    WizardSlideFramesFocusTest* self = watching_;
    if (code == HC_ACTION && self && message->message == WM_WINDOWPOSCHANGED &&
        IsWindowVisible(self->window_->WindowHandle()) &&
        GetParent(message->hwnd) == self->window_->Page(kWelcomePage)->Parent()->WindowHandle()) {
      self->black_moving_ = std::max(self->black_moving_, self->BlackShown());
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
  }

  bool RestsOn(TUninstaller& window, uint8_t page) {
    return PumpUntil([&] { return unit.State().CurrentPage == page && !window.Sliding(); });
  }

  // The steps of the slide that showed `page`; each shows no pixel that nobody painted.
  std::vector<StepShot> StepsOf(uint8_t page) const {
    std::vector<StepShot> slide;
    for (const StepShot& shot : shots) {
      if (shot.page == page)
        slide.push_back(shot);
    }
    for (const StepShot& shot : slide) {
      EXPECT_EQ(shot.black_moving, 0) << "page " << int{page} << ", step " << shot.step << " at " << shot.left
                                      << ": unpainted pixels while the window moved";
      EXPECT_EQ(shot.black_after, 0) << "page " << int{page} << ", step " << shot.step << " at " << shot.left
                                     << ": unpainted pixels after the step";
    }
    return slide;
  }

  FakeHost host;
  MainUnit unit{host};
  platform::Application application;
  std::vector<StepShot> shots;

 private:
  static inline WizardSlideFramesFocusTest* watching_ = nullptr;
  TUninstaller* window_ = nullptr;
  HHOOK hook_ = nullptr;
  int black_moving_ = 0;
};

// The opening slide and the two of a run (welcome, uninstall, success): every step's picture is whole.
TEST_F(WizardSlideFramesFocusTest, EveryStepOfASlideShowsOnlyPaintedPixels) {
  TUninstaller* window = application.CreateForm<TUninstaller>(unit);
  unit.SetWizardWindow(window);
  Watch(*window);
  window->Show();
  ASSERT_TRUE(RestsOn(*window, kWelcomePage));
  // The first steps may run before the window shows; those that ran after are looked at.
  EXPECT_FALSE(StepsOf(kWelcomePage).empty());

  // Every step is applied and looked at, however long the looking takes. The success page may cut the
  // uninstall page's slide short on a slow machine (its timer runs meanwhile); the steps up to there count.
  window->PanelAnimation().LatencyCanSkipSteps = false;
  window->GoNext();
  ASSERT_TRUE(RestsOn(*window, kSuccessPage));
  const std::vector<StepShot> uninstall = StepsOf(kUninstallPage);
  ASSERT_FALSE(uninstall.empty());
  for (size_t i = 0; i < uninstall.size(); ++i)
    EXPECT_EQ(uninstall[i].step, static_cast<int>(i));
  const std::vector<StepShot> success = StepsOf(kSuccessPage);
  ASSERT_EQ(success.size(), 50u);
  EXPECT_EQ(success.back().left, 0);
  StopWatching();
  window->Close();
}

}  // namespace
}  // namespace app::testing
