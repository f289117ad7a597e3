// Application names in the scripts people name them in: the wizard's title shows a Japanese and an Arabic
// name with a real glyph for each of their characters (no missing-glyph box), through the fonts the program
// asks for, and the Arabic one is laid out right to left. The wizard takes the display's focus when it
// opens: these tests run alone ("Focus" in the name).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/uninstaller_window_win.h"
#include "fake_host.h"
#include "lyra/control_test_support_win.h"
#include "lyra/controls/text_box_win.h"
#include "platform/application_win.h"
#include "support/pump_win.h"
#include "wizard_sample.h"

namespace app::testing {
namespace {

using testing_support::PumpUntil;

struct NameCase {
  const char* script;
  const wchar_t* name;
  bool right_to_left;
};

// Which pixels `text` inks, drawn alone on white at one place in `font` (a box of 200 x 80).
std::vector<bool> Ink(const platform::Font& font, const std::wstring& text) {
  constexpr int kWidth = 200;
  constexpr int kHeight = 80;
  platform::Bitmap bitmap(kWidth, kHeight);
  platform::Canvas& canvas = bitmap.GetCanvas();
  canvas.Brush().SetStyle(platform::BrushStyle::Solid);
  canvas.Brush().SetColor(lyra::RGBColor(255, 255, 255));
  canvas.FillRect({0, 0, kWidth, kHeight});
  canvas.Font().Assign(font);
  canvas.Font().SetColor(lyra::RGBColor(0, 0, 0));
  canvas.Brush().SetStyle(platform::BrushStyle::Clear);
  canvas.TextOut(10, 10, text);
  std::vector<bool> ink;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      ink.push_back(testing_support::PixelOf(bitmap, x, y) != 0xFFFFFFu);
  return ink;
}

class WizardNamesFocusTest : public ::testing::TestWithParam<NameCase> {
 protected:
  void SetUp() override { InstallWizardSample(host, unit.State(), GetParam().name); }
  void TearDown() override { unit.SetWizardWindow(nullptr); }

  TUninstaller& Open() {
    window = application.CreateForm<TUninstaller>(unit);
    unit.SetWizardWindow(window);
    window->Show();
    EXPECT_TRUE(PumpUntil([&] { return !window->Sliding(); }));
    return *window;
  }

  FakeHost host;
  MainUnit unit{host};
  platform::Application application;
  TUninstaller* window = nullptr;
};

TEST_P(WizardNamesFocusTest, TheTitleDrawsEveryCharacterOfTheName) {
  const std::wstring name = GetParam().name;
  TUninstaller& w = Open();
  EXPECT_EQ(w.Caption(), name + L" Uninstaller");
  lyra::FXTextBox& title = w.ProgramTitle();
  ASSERT_EQ(title.Text(), L"Welcome to " + name + L" installer");
  // U+0378 is no character: every font draws its missing-glyph box for it.
  const std::vector<bool> missing = Ink(title.TextFont(), L"\u0378");
  ASSERT_NE(std::count(missing.begin(), missing.end(), true), 0);
  for (const wchar_t c : name) {
    if (c == L' ')
      continue;
    const std::vector<bool> drawn = Ink(title.TextFont(), std::wstring(1, c));
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), true), 0) << "U+" << std::hex << static_cast<int>(c);
    EXPECT_FALSE(drawn == missing) << "U+" << std::hex << static_cast<int>(c) << " is drawn as the missing glyph";
  }
}

TEST_P(WizardNamesFocusTest, TheNameIsLaidOutInItsOwnDirection) {
  const std::wstring name = GetParam().name;
  TUninstaller& w = Open();
  lyra::FXTextBox& title = w.ProgramTitle();
  HDC dc = CreateCompatibleDC(nullptr);
  platform::Canvas canvas(dc);
  canvas.Font().Assign(title.TextFont());
  std::vector<UINT> order(name.size());
  std::vector<int> dx(name.size());
  GCP_RESULTSW results{};
  results.lStructSize = sizeof(results);
  results.lpOrder = order.data();
  results.lpDx = dx.data();
  results.nGlyphs = static_cast<UINT>(name.size());
  const DWORD size =
      GetCharacterPlacementW(canvas.Handle(), name.c_str(), static_cast<int>(name.size()), 0, &results, GCP_REORDER);
  canvas.SetHandle(nullptr);
  DeleteDC(dc);
  ASSERT_NE(size, 0u);
  // The first character read is drawn first: leftmost, or rightmost in a right-to-left name.
  const UINT first = GetParam().right_to_left ? static_cast<UINT>(name.size() - 1) : 0u;
  EXPECT_EQ(order.front(), first);
  EXPECT_EQ(order.back(), static_cast<UINT>(name.size() - 1) - first);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts,
    WizardNamesFocusTest,
    ::testing::Values(NameCase{"Japanese", L"\u30D5\u30A1\u30A4\u30EB\u7BA1\u7406", false},  // ファイル管理
                      NameCase{"Arabic", L"\u0645\u062F\u064A\u0631 \u0627\u0644\u0645\u0644\u0641\u0627\u062A",
                               true}),  // مدير الملفات
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.script; });

}  // namespace
}  // namespace app::testing
