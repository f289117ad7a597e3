// The wizard on monitors of 120 and 144 pixels per inch: built for 96, it scales when its build ends, the
// same way a later change of monitor scales it: sizes, fonts, margins and icon scales follow, and no text
// breaks into more lines than at 96.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/uninstaller_window_win.h"
#include "app/wizard_pages.h"
#include "fake_host.h"
#include "lyra/controls/button_win.h"
#include "lyra/controls/checkbox_win.h"
#include "lyra/controls/lists_win.h"
#include "lyra/controls/progress_win.h"
#include "lyra/controls/text_box_win.h"
#include "lyra/drawing/graphics_win.h"
#include "lyra/forms/layouts_win.h"
#include "lyra/forms/title_bar_panel_win.h"
#include "platform/application_win.h"
#include "platform/bitmap_win.h"
#include "support/pump_win.h"
#include "wizard_on_monitor_win.h"
#include "wizard_sample.h"

namespace app::testing {
namespace {

using testing_support::PumpUntil;

void CollectTextBoxes(platform::WinControl& container, std::vector<lyra::FXCustomTextBox*>& out) {
  for (platform::Control* c : container.ControlList()) {
    if (auto* box = dynamic_cast<lyra::FXCustomTextBox*>(c))
      out.push_back(box);
    if (auto* w = dynamic_cast<platform::WinControl*>(c))
      CollectTextBoxes(*w, out);
  }
}

// How many lines the box's text takes, laid out as the box draws it.
// How high the box's text runs at its width, against how high the box shows it.
struct TextFit {
  int needed = 0;
  int shown = 0;
  int needed_width = 0;
  int shown_width = 0;
};

TextFit MeasureFit(lyra::FXCustomTextBox& box) {
  platform::Bitmap bitmap(1, 1);
  platform::Canvas& canvas = bitmap.GetCanvas();
  canvas.Font().Assign(box.TextFont());
  lyra::TRect used;
  lyra::MeasureTextRect(canvas, box.TextRect(), box.Text(), used, box.InnerMargin(), box.TextFlags());
  return {used.Height(), box.TextRect().Height(), used.Width(), box.TextRect().Width()};
}

using PageTexts = std::map<std::wstring, TextFit>;

// The wizard takes the display's focus when it opens: these tests run alone ("Focus" in the name).
class WizardDpiFocusTest : public ::testing::Test {
 protected:
  struct Opened {
    platform::Application application;
    FakeHost host;
    MainUnit unit{host};
    WizardOnMonitor* window = nullptr;
  };

  static std::unique_ptr<Opened> Open(int dpi, platform::Rect work_area = {}) {
    auto o = std::make_unique<Opened>();
    InstallWizardSample(o->host, o->unit.State(), L"Dpi Sample");
    o->window = o->application.CreateForm<WizardOnMonitor>(o->unit, dpi, work_area);
    o->unit.SetWizardWindow(o->window);
    o->window->Show();
    EXPECT_TRUE(PumpUntil([&] { return !o->window->Sliding(); }));
    return o;
  }

  static void Close(Opened& o) {
    o.unit.SetWizardWindow(nullptr);
    o.window->Close();
  }

  // Which texts of the pages a person reads (welcome, processes, success, error) fit, page by page.
  static PageTexts Texts(Opened& o,
                         std::initializer_list<uint8_t> pages = {kWelcomePage, kProcessesPage, kSuccessPage,
                                                                 kErrorPage}) {
    PageTexts texts;
    for (uint8_t page : pages) {
      o.window->ShowPage(page);
      EXPECT_TRUE(PumpUntil([&] { return !o.window->Sliding(); }));
      std::vector<lyra::FXCustomTextBox*> boxes;
      CollectTextBoxes(*o.window->Page(page), boxes);
      for (lyra::FXCustomTextBox* box : boxes)
        texts[box->Text()] = MeasureFit(*box);
    }
    return texts;
  }
};

struct DpiCase {
  int dpi;
};

class WizardDpiScaleFocusTest : public WizardDpiFocusTest, public ::testing::WithParamInterface<DpiCase> {};

TEST_P(WizardDpiScaleFocusTest, OpensScaledFromItsDesignWithEveryTextWhole) {
  const int dpi = GetParam().dpi;
  auto at96 = Open(96);
  const platform::Rect client96 = at96->window->ClientRect();
  const int next_width96 = at96->window->NavigationNext().Width();
  const int next_height96 = at96->window->NavigationNext().Height();
  const int title_bar96 = at96->window->TitleBarPanel()->Height();
  const PageTexts texts96 = Texts(*at96);
  Close(*at96);
  at96.reset();

  auto scaled = Open(dpi);
  WizardOnMonitor& w = *scaled->window;
  EXPECT_EQ(w.PixelsPerInch(), dpi);
  // The client area scales (its height here also holds the system's caption strip, which keeps the
  // metrics of the density the test runs at).
  EXPECT_EQ(w.ClientRect().Width(), MulDiv(client96.Width(), dpi, 96));
  EXPECT_EQ(w.TitleBarPanel()->Height(), MulDiv(title_bar96, dpi, 96));
  // An aligned control's size comes from its scaled edges: within a pixel.
  EXPECT_NEAR(w.NavigationNext().Height(), next_height96 * dpi / 96.0, 1.0);
  // Sizes, fonts, margins and icon scales of the controls.
  EXPECT_EQ(w.NavigationNext().Width(), MulDiv(next_width96, dpi, 96));
  EXPECT_EQ(w.NavigationNext().TextFont().Height(), MulDiv(21, dpi, 96));
  EXPECT_EQ(w.RemoveProgramData().TextFont().Height(), MulDiv(21, dpi, 96));
  EXPECT_EQ(w.RemoveProgramData().IconFont().Height(), -MulDiv(21, dpi, 96));
  EXPECT_FLOAT_EQ(w.RemoveProgramData().ImageScale(), 1.5f * static_cast<float>(dpi) / 96.0f);
  EXPECT_EQ(w.RemoveProgramData().MarginsFill().Top(), 25 * dpi / 96);
  EXPECT_EQ(w.UninstallProgress().Height(), MulDiv(20, dpi, 96));
  EXPECT_EQ(w.ProcessNames().TextFont().Height(), MulDiv(22, dpi, 96));
  EXPECT_EQ(w.ProcessNames().ItemWidth(), MulDiv(150, dpi, 96));
  EXPECT_EQ(w.ProcessNames().ItemHeight(), MulDiv(40, dpi, 96));

  // Every text a person reads is shown whole, at 96 and scaled: a font that wraps into another line at
  // the new size makes its box grow rather than cut the last line.
  const PageTexts texts = Texts(*scaled);
  ASSERT_EQ(texts.size(), texts96.size());
  for (const auto& [text, fit96] : texts96) {
    ASSERT_EQ(texts.count(text), 1u) << ::testing::PrintToString(text);
    EXPECT_GT(fit96.needed, 0) << ::testing::PrintToString(text);
    EXPECT_LE(fit96.needed, fit96.shown) << "at 96: " << ::testing::PrintToString(text);
    EXPECT_LE(texts.at(text).needed, texts.at(text).shown) << "at " << dpi << ": " << ::testing::PrintToString(text);
  }
  Close(*scaled);
}

INSTANTIATE_TEST_SUITE_P(Monitors,
                         WizardDpiScaleFocusTest,
                         ::testing::Values(DpiCase{120}, DpiCase{144}),
                         [](const auto& info) { return std::to_string(info.param.dpi); });

TEST_F(WizardDpiFocusTest, AMonitorChangeAfterTheStartScalesOnFromTheNewDensity) {
  auto opened = Open(144);
  WizardOnMonitor& w = *opened->window;
  const int next_width = w.NavigationNext().Width();
  const int font = w.NavigationNext().TextFont().Height();
  RECT suggested{0, 0, 0, 0};
  GetWindowRect(w.WindowHandle(), &suggested);
  SendMessageW(w.WindowHandle(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(w.PixelsPerInch(), 96);
  EXPECT_EQ(w.NavigationNext().Width(), MulDiv(next_width, 96, 144));
  EXPECT_EQ(w.NavigationNext().TextFont().Height(), 21);
  EXPECT_EQ(font, 32);
  Close(*opened);
}

platform::Rect WindowRect(const platform::Form& form) {
  RECT r{};
  GetWindowRect(form.WindowHandle(), &r);
  return {r.left, r.top, r.right, r.bottom};
}

bool Inside(const platform::Rect& inner, const platform::Rect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

std::string Show(const platform::Rect& r) {
  return "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + ")-(" + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom) + ")";
}

struct SmallScreenCase {
  std::string name;
  int dpi;
  platform::Rect work_area;
};

class WizardSmallScreenFocusTest : public WizardDpiFocusTest, public ::testing::WithParamInterface<SmallScreenCase> {};

// A monitor whose density would make the wizard larger than its work area: the window opens inside the
// area at a smaller density, and every text, the uninstall page's step labels too, is whole at it.
TEST_P(WizardSmallScreenFocusTest, OpensInsideTheWorkAreaScaledDownWithEveryTextWhole) {
  const SmallScreenCase& c = GetParam();
  auto opened = Open(c.dpi, c.work_area);
  WizardOnMonitor& w = *opened->window;
  const platform::Rect window = WindowRect(w);
  EXPECT_TRUE(Inside(window, c.work_area)) << Show(window) << " in " << Show(c.work_area);
  EXPECT_LT(w.PixelsPerInch(), c.dpi);
  // Still larger than the design: these screens have room for more than 96 dpi.
  EXPECT_GT(w.PixelsPerInch(), platform::kDesignPixelsPerInch);
  // The client area is the one laid out, not one the system cut to the screen.
  EXPECT_EQ(w.ClientRect().Width(), MulDiv(734, w.PixelsPerInch(), 96));
  // The title bar, its close button and its drag area are on the screen.
  EXPECT_GE(window.Top, c.work_area.Top);
  EXPECT_LE(window.Right, c.work_area.Right);

  const PageTexts texts = Texts(*opened, {kWelcomePage, kProcessesPage, kUninstallPage, kSuccessPage, kErrorPage});
  for (const wchar_t* label : {L"| Prepare", L"| Delete Files", L"| Remove Records", L"Uninstalling...."})
    EXPECT_EQ(texts.count(label), 1u) << ::testing::PrintToString(std::wstring(label));
  for (const auto& [text, fit] : texts) {
    EXPECT_GT(fit.needed, 0) << ::testing::PrintToString(text);
    EXPECT_LE(fit.needed, fit.shown) << "at " << w.PixelsPerInch() << ": " << ::testing::PrintToString(text);
    EXPECT_LE(fit.needed_width, fit.shown_width)
        << "at " << w.PixelsPerInch() << ": " << ::testing::PrintToString(text);
  }
  Close(*opened);
}

INSTANTIATE_TEST_SUITE_P(
    Screens,
    WizardSmallScreenFocusTest,
    ::testing::Values(SmallScreenCase{"At192On1280x800", 192, platform::Rect::FromSize(0, 0, 1280, 800)},
                      SmallScreenCase{"At120On1024x600", 120, platform::Rect::FromSize(0, 0, 1024, 600)},
                      // A taskbar of 40 pixels at the top of a 1024 x 768 screen at 144.
                      SmallScreenCase{"At144On1024x768BelowATaskbar", 144, platform::Rect{0, 40, 1024, 768}}),
    [](const auto& info) { return info.param.name; });

// The system suggests the window at the new density in full; where that does not fit the new monitor's
// work area, the wizard takes the density at which it fits, inside the area.
TEST_F(WizardDpiFocusTest, AMonitorChangeToADensityTooLargeForTheScreenFitsTheWindowIn) {
  const platform::Rect work_area = platform::Rect::FromSize(0, 0, 1280, 800);
  auto opened = Open(96, work_area);
  WizardOnMonitor& w = *opened->window;
  const platform::Rect before = WindowRect(w);
  // Dragged towards the bottom right, then a monitor of 192 takes it: the suggestion, twice the size, lies
  // far past the screen's edges.
  RECT suggested{before.Left + 200, before.Top + 150, before.Left + 200 + 2 * before.Width(),
                 before.Top + 150 + 2 * before.Height()};
  SendMessageW(w.WindowHandle(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  const platform::Rect after = WindowRect(w);
  EXPECT_TRUE(Inside(after, work_area)) << Show(after);
  EXPECT_LT(w.PixelsPerInch(), 192);
  EXPECT_GT(w.PixelsPerInch(), 144);
  EXPECT_EQ(w.ClientRect().Width(), MulDiv(734, w.PixelsPerInch(), 96));
  Close(*opened);
}

}  // namespace
}  // namespace app::testing
