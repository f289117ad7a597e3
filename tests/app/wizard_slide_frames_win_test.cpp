// The wizard's page slides as its window shows them. After every step that a slide applies, before the
// message loop runs again (from where Wine hands the window's picture to the X server), the pages' area
// holds only pixels that a page painted: none of the pure black that stands where nobody drew.
#include <windows.h>

#include <gtest/gtest.h>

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
  int black;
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

  void TearDown() override { unit.SetWizardWindow(nullptr); }

  // Captures the pages' area after each step a slide applies, while the window is shown.
  void Watch(TUninstaller& window) {
    window.PanelAnimation().OnStep = [this, &window](lyra::FXAnimationController& slide, int step, int) {
      if (!IsWindowVisible(window.WindowHandle()))
        return;
      const auto* page = static_cast<lyra::FXWindowsControl*>(slide.Component);
      const platform::Bitmap shown = testing_support::WindowCopy(window.WindowHandle(), PagesArea(window));
      shots.push_back({page->Tag(), step, page->Left(), CountPixels(shown, kBlack)});
    };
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
      EXPECT_EQ(shot.black, 0) << "page " << int{page} << ", step " << shot.step << " at " << shot.left
                               << ": unpainted pixels";
    }
    return slide;
  }

  FakeHost host;
  MainUnit unit{host};
  platform::Application application;
  std::vector<StepShot> shots;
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

  // Every step is applied and looked at, however long the looking takes.
  window->PanelAnimation().LatencyCanSkipSteps = false;
  window->GoNext();
  ASSERT_TRUE(RestsOn(*window, kSuccessPage));
  EXPECT_EQ(StepsOf(kUninstallPage).size(), 50u);
  EXPECT_EQ(StepsOf(kSuccessPage).size(), 50u);
  window->Close();
}

}  // namespace
}  // namespace app::testing
