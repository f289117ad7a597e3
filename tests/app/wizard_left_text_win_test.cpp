// The wizard's last page names what the uninstall left, whole, on monitors of 96 and 144 pixels per inch: a
// long path breaks after a backslash rather than running past the box, and the box stays inside its page.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/uninstaller_window_win.h"
#include "app/wizard_pages.h"
#include "fake_host.h"
#include "lyra/controls/text_box_win.h"
#include "lyra/drawing/graphics_win.h"
#include "lyra/forms/layouts_win.h"
#include "platform/application_win.h"
#include "platform/bitmap_win.h"
#include "support/pump_win.h"
#include "wizard_on_monitor_win.h"
#include "wizard_sample.h"

namespace app::testing {
namespace {

using testing_support::PumpUntil;

struct LeftTextCase {
  const char* name;
  int dpi;
  bool machine_wide;
};

// The wizard takes the display's focus when it opens: these tests run alone ("Focus" in the name).
class WizardLeftTextFocusTest : public ::testing::TestWithParam<LeftTextCase> {};

// `text` without the breaks the page put after backslashes, and its blanks that keep words together plain.
std::wstring Unbroken(std::wstring text) {
  for (size_t at = text.find(L"\\\n"); at != std::wstring::npos; at = text.find(L"\\\n", at))
    text.erase(at + 1, 1);
  std::replace(text.begin(), text.end(), L'\u00A0', L' ');
  return text;
}

TEST_P(WizardLeftTextFocusTest, TheLastPageNamesWhatWasLeftWhole) {
  platform::Application application;
  FakeHost host;
  MainUnit unit{host};
  const WizardSample sample = InstallWizardSample(host, unit.State(), L"Left Sample");
  // A data folder where the removal guard takes one.
  unit.State().Options.AppDataPath = L"C:\\Users\\u\\AppData\\Roaming\\Left Sample";
  host.AddFolder(unit.State().Options.AppDataPath);
  // Deep enough that a path is wider than the page, with no blank to break at.
  const std::wstring deep = sample.install + L"\\bin\\Components\\SharedRuntimeLibraries\\x86\\Localisation\\en-GB";
  for (const wchar_t* file : {L"\\resources.dll", L"\\strings.dat", L"\\more.dat", L"\\last.dat"}) {
    host.AddFile(deep + file);
    host.locked.insert(FakeHost::Key(deep + file));
  }
  host.holders[FakeHost::Key(deep + L"\\resources.dll")] = {{L"Sample Editor", 4242}};
  host.administrator = true;
  unit.State().IsAdmin = true;
  unit.State().Options.UserInstall = !GetParam().machine_wide;
  unit.State().StartPage = kUninstallPage;
  const uint8_t last_page = GetParam().machine_wide ? kSuccessPage : kErrorPage;

  auto* window = application.CreateForm<WizardOnMonitor>(unit, GetParam().dpi);
  unit.SetWizardWindow(window);
  window->Show();
  ASSERT_TRUE(PumpUntil([&] { return unit.State().CurrentPage == last_page && !window->Sliding(); }));

  lyra::FXTextBox* box = window->LeftText(last_page);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->Visible());
  EXPECT_EQ(Unbroken(box->Text()), unit.LeftPageText());
  EXPECT_NE(box->Text().find(L"\\\n"), std::wstring::npos) << "a path this long breaks";
  EXPECT_NE(box->Text().find(GetParam().machine_wide ? L"removed when the computer restarts" : L"Sample Editor"),
            std::wstring::npos);

  // Every line fits the box's width, all lines fit its height, and the box ends inside its page.
  platform::Bitmap bitmap(1, 1);
  platform::Canvas& canvas = bitmap.GetCanvas();
  canvas.Font().Assign(box->TextFont());
  const lyra::TRect area = box->TextRect();
  for (const std::wstring& line : lyra::WrapTextLines(canvas, box->Text(), area))
    EXPECT_LE(canvas.TextWidth(line), area.Width() + canvas.TextWidth(L" ")) << ::testing::PrintToString(line);
  lyra::TRect used;
  lyra::MeasureTextRect(canvas, area, box->Text(), used, box->InnerMargin(), box->TextFlags());
  EXPECT_LE(used.Height(), area.Height());
  EXPECT_LE(box->Top() + box->Height(), window->Page(last_page)->ClientRect().Height());

  unit.SetWizardWindow(nullptr);
  window->Close();
}

INSTANTIATE_TEST_SUITE_P(Pages,
                         WizardLeftTextFocusTest,
                         ::testing::Values(LeftTextCase{"ErrorAt96", 96, false},
                                           LeftTextCase{"ErrorAt144", 144, false},
                                           LeftTextCase{"RestartAt96", 96, true},
                                           LeftTextCase{"RestartAt144", 144, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app::testing
