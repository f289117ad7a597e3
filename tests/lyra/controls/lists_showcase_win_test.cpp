// A form with a strings list (one item selected, one hovered, its bar shown) and two expanded scroll bars,
// in the light and the dark theme, checked at the points that show each piece. With LYRA_SHOWCASE_HOLD_MS
// set, the form stays on screen that long, for screenshots.

#include "lyra/control_test_support_win.h"

#include <cstdlib>

#include "lyra/controls/lists_win.h"
#include "lyra/forms/layouts_win.h"

namespace control_test {
namespace {

using lyra::FXBackgroundColor;
using lyra::FXDarkSetting;

class ListsShowcaseTest : public testing::TestWithParam<bool> {};

TEST_P(ListsShowcaseTest, ListAndBarsShowTheThemesColours) {
  const bool dark = GetParam();
  lyra::ThemeManager().SetDarkThemeMode(dark ? FXDarkSetting::ForceDark : FXDarkSetting::ForceLight);
  const lyra::FXCompleteColorSet& theme = lyra::ThemeManager().SystemColor();

  std::unique_ptr<platform::Form> form(platform::BuildForm<platform::Form>(nullptr));
  form->SetBorderStyle(platform::BorderStyle::None);
  form->SetBounds(0, 0, 560, 300);
  form->Show();
  auto* page = new lyra::FXLayout(form.get());
  page->SetBounds(0, 0, 560, 300);
  page->SetParent(form.get());

  auto* list = new lyra::FXLinearStringsList(form.get());
  list->SetBounds(20, 20, 438, 200);
  list->ItemMargins().SetAround(5);
  list->SetCanDeselect(true);
  list->SetParent(page);
  // The fourth line is too long for its item: it ends with an ellipsis.
  list->Items().Assign({L"application.exe", L"helper.exe", L"updater.exe",
                        L"Contoso Enterprise Document Management and Archiving Service.exe", L"tray.exe"});
  list->SetItemIndex(1);
  SendMessageW(list->WindowHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(300, 110));

  auto* vertical = new lyra::FXScrollbar(form.get());
  vertical->SetBounds(490, 20, 12, 200);
  vertical->SetAutoMinimise(false);
  vertical->SetAnimation(false);
  vertical->SetParent(page);
  vertical->SetPageSize(30);
  vertical->SetPosition(40);
  vertical->SetMinimised(false);
  auto* horizontal = new lyra::FXScrollbar(form.get());
  horizontal->SetBounds(20, 250, 12, 300);
  horizontal->SetOrientation(lyra::FXOrientation::Horizontal);
  horizontal->SetParent(page);
  horizontal->SetPosition(70);
  // The bar's last expansion step is drawn by the time its value shows.
  ASSERT_TRUE(PumpUntil([&] { return vertical->ExpandValue() == 255; }));
  ASSERT_TRUE(RepaintAndWait(form->WindowHandle()));

  const TColor item = theme.BackGroundInterior;
  EXPECT_EQ(Hex(PixelOf(list->FrontBuffer(), 400, 20)), Hex(item));
  EXPECT_EQ(Hex(PixelOf(list->FrontBuffer(), 400, 60)), Hex(lyra::BlendColors(item, theme.Accent, 75)));
  EXPECT_EQ(Hex(PixelOf(list->FrontBuffer(), 400, 110)), Hex(lyra::BlendColors(item, theme.Accent, 35)));
  EXPECT_TRUE(list->VerticalScrollbar().Visible());
  // The expanded bar's track in the interior shade, the thin one's track in the background.
  EXPECT_EQ(Hex(PixelOf(vertical->FrontBuffer(), 6, 150)), Hex(theme.BackGroundInterior));
  EXPECT_EQ(Hex(PixelOf(horizontal->FrontBuffer(), 250, 3)), Hex(theme.BackGround));

  if (const char* hold = std::getenv("LYRA_SHOWCASE_HOLD_MS")) {
    const ULONGLONG until = GetTickCount64() + std::strtoul(hold, nullptr, 10);
    PumpUntil([&] { return GetTickCount64() >= until; });
  }
}

INSTANTIATE_TEST_SUITE_P(Themes,
                         ListsShowcaseTest,
                         testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace control_test
