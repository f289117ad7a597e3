// A form of progress bars and check boxes in the light and the dark theme, checked at the points that show
// each piece. With LYRA_SHOWCASE_HOLD_MS set, the form stays on screen that long, for screenshots.

#include "lyra/control_test_support_win.h"

#include <algorithm>
#include <cstdlib>

#include "lyra/controls/checkbox_win.h"
#include "lyra/controls/progress_win.h"
#include "lyra/forms/layouts_win.h"

namespace control_test {
namespace {

using lyra::FXCheckBox;
using lyra::FXCheckBoxState;
using lyra::FXDarkSetting;
using lyra::FXProgress;
using lyra::FXProgressKind;

class ProgressShowcaseTest : public testing::TestWithParam<bool> {};

TEST_P(ProgressShowcaseTest, BarsAndCheckBoxesShowTheThemesColours) {
  const bool dark = GetParam();
  // The theme is forced before the form and its controls exist, so they are built and painted
  // under the tested one.
  lyra::ThemeManager().SetDarkThemeMode(dark ? FXDarkSetting::ForceDark : FXDarkSetting::ForceLight);
  const lyra::FXCompleteColorSet& theme = lyra::ThemeManager().SystemColor();

  std::unique_ptr<platform::Form> form(platform::BuildForm<platform::Form>(nullptr));
  form->SetBorderStyle(platform::BorderStyle::None);
  form->SetBounds(0, 0, 520, 300);
  form->Show();
  auto* page = new lyra::FXLayout(form.get());
  page->SetBounds(0, 0, 520, 300);
  page->SetParent(form.get());

  const struct {
    float value;
    FXProgressKind kind;
  } bars[] = {{0, FXProgressKind::Normal},      {33, FXProgressKind::Normal}, {67, FXProgressKind::Normal},
              {100, FXProgressKind::Normal},    {60, FXProgressKind::Paused}, {45, FXProgressKind::Error},
              {0, FXProgressKind::Intermediate}};
  std::vector<FXProgress*> made;
  int top = 20;
  for (const auto& b : bars) {
    auto* bar = new FXProgress(form.get());
    // Without the glide a value shows at once, so the pixels below don't depend on timing.
    bar->SetAnimations(false);
    bar->SetBounds(20, top, 423, 20);
    bar->SetParent(page);
    bar->SetValue(b.value);
    bar->SetProgressKind(b.kind);
    made.push_back(bar);
    // Bars 20 high with a gap of 6: the seventh ends at 196, above the check boxes at 210.
    top += 26;
  }
  auto* vertical = new FXProgress(form.get());
  vertical->SetAnimations(false);
  // Placed lying down; the later change of orientation swaps the sides, which leaves a bar 20 wide
  // and 200 high.
  vertical->SetBounds(470, 20, 200, 20);
  vertical->SetParent(page);
  vertical->SetOrientation(lyra::FXOrientation::Vertical);
  vertical->SetValue(67);

  const struct {
    const wchar_t* text;
    FXCheckBoxState state;
    bool enabled;
  } boxes[] = {{L"Keep application data", FXCheckBoxState::Unchecked, true},
               {L"Checked", FXCheckBoxState::Checked, true},
               {L"Grayed", FXCheckBoxState::Grayed, true},
               {L"Disabled", FXCheckBoxState::Checked, false}};
  std::vector<FXCheckBox*> checks;
  int left = 20;
  top = 210;
  for (const auto& b : boxes) {
    auto* box = new FXCheckBox(form.get());
    box->SetBounds(left, top, 240, 30);
    box->SetText(b.text);
    box->SetAllowGrayed(true);
    box->SetParent(page);
    box->SetState(b.state);
    box->SetEnabled(b.enabled);
    checks.push_back(box);
    left += 250;
    // Two boxes to a row: after those at 20 and 270, left becomes 520 and the next row starts.
    if (left > 300) {
      left = 20;
      top += 40;
    }
  }
  // The check marks animate, so the colours are read only after the last box has come to rest. The
  // repaint that follows brings the window itself up to date for the check that reads it instead
  // of a front buffer.
  ASSERT_TRUE(PumpUntil(
      [&] { return std::none_of(checks.begin(), checks.end(), [](FXCheckBox* box) { return box->Animating(); }); }));
  ASSERT_TRUE(RepaintAndWait(form->WindowHandle()));

  // At value 33 the bar ends at column 139, so column 60 lies in the bar and column 300 on the
  // track. The paused bar ends at 253 and the failed one at 190, both well past column 60.
  EXPECT_EQ(Hex(PixelOf(made[1]->FrontBuffer(), 60, 10)), Hex(theme.Accent));
  EXPECT_EQ(Hex(PixelOf(made[1]->FrontBuffer(), 300, 10)), Hex(dark ? 16514043u : 2829099u));
  EXPECT_EQ(Hex(PixelOf(made[4]->FrontBuffer(), 60, 10)), Hex(dark ? 57852u : 23965u));
  EXPECT_EQ(Hex(PixelOf(made[5]->FrontBuffer(), 60, 10)), Hex(dark ? 10787327u : 1846212u));
  // A transparent bar shows the page around its lines.
  EXPECT_EQ(Hex(PixelOf(made[3]->FrontBuffer(), 200, 2)), Hex(theme.BackGround));
  // Value 67 fills this bar from the top down to row 133, so row 60 is in the accent.
  EXPECT_EQ(Hex(WindowPixel(vertical->WindowHandle(), 10, 60)), Hex(theme.Accent));
  EXPECT_EQ(Hex(PixelOf(checks[0]->FrontBuffer(), 195, 2)), Hex(theme.BackGround));
  // The disabled text is checked by its colour setting, which is the same mid grey in both themes.
  EXPECT_EQ(checks[3]->DrawColors().ForeGround, 8421504u);

  // Text that is no number gives 0, which ends the wait at once. Messages are still handled during
  // the hold, so the form keeps painting.
  if (const char* hold = std::getenv("LYRA_SHOWCASE_HOLD_MS")) {
    const ULONGLONG until = GetTickCount64() + std::strtoul(hold, nullptr, 10);
    PumpUntil([&] { return GetTickCount64() >= until; });
  }
  // The theme manager is shared by the tests of the process, so the light theme is put back for
  // those that force none.
  lyra::ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceLight);
}

INSTANTIATE_TEST_SUITE_P(Themes,
                         ProgressShowcaseTest,
                         testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace control_test
