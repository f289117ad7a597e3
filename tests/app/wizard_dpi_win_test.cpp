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
};

TextFit MeasureFit(lyra::FXCustomTextBox& box) {
  platform::Bitmap bitmap(1, 1);
  platform::Canvas& canvas = bitmap.GetCanvas();
  canvas.Font().Assign(box.TextFont());
  lyra::TRect used;
  lyra::MeasureTextRect(canvas, box.TextRect(), box.Text(), used, box.InnerMargin(), box.TextFlags());
  return {used.Height(), box.TextRect().Height()};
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

  static std::unique_ptr<Opened> Open(int dpi) {
    auto o = std::make_unique<Opened>();
    InstallWizardSample(o->host, o->unit.State(), L"Dpi Sample");
    o->window = o->application.CreateForm<WizardOnMonitor>(o->unit, dpi);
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
  static PageTexts Texts(Opened& o) {
    PageTexts texts;
    for (uint8_t page : {kWelcomePage, kProcessesPage, kSuccessPage, kErrorPage}) {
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

}  // namespace
}  // namespace app::testing
