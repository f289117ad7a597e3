/*
 * Runs TitleBarColorsFor over a table of background and foreground pairs and compares the derived
 * shades with each row. In these rows a channel moves by 0x0F for hover and by 0x1E for pressed
 * and inactive, stopping at 0x00 and 0xFF. The hover background moves in the same direction as the
 * foreground, while the pressed background turns on its own luminance: 0x20 with white text gives
 * 0x11 for hover and 0x3E for pressed.
 */
#include "lyra/forms/title_bar_colors.h"

#include <gtest/gtest.h>

namespace lyra {
namespace {

struct ColorsCase {
  const char* name;
  TColor back;
  TColor fore;
  TColor hover_back;
  TColor pressed_back;
  TColor hover_fore;
  TColor inactive_fore;
};

// The theme defaults, and a pair where both colours lie on the same side of the luminance limit.
const ColorsCase kCases[] = {
    {"light", 0xF3F3F3, 0x1B1B1A, 0xFFFFFF, 0xD5D5D5, 0x2A2A29, 0x393938},
    {"dark", 0x202020, 0xFFFFFF, 0x111111, 0x3E3E3E, 0xF0F0F0, 0xE1E1E1},
    {"both dark", 0x101010, 0x404040, 0x1F1F1F, 0x2E2E2E, 0x4F4F4F, 0x5E5E5E},
    {"clamped", 0x000000, 0xFFFFFF, 0x000000, 0x1E1E1E, 0xF0F0F0, 0xE1E1E1},
};

class TitleBarColorsTest : public testing::TestWithParam<ColorsCase> {};

TEST_P(TitleBarColorsTest, ShadesFollowTheLuminanceOfEachColour) {
  const ColorsCase& c = GetParam();
  const FXTitleBarColors colors = TitleBarColorsFor(c.back, c.fore);
  EXPECT_EQ(colors.ButtonHoverBackgroundColor, c.hover_back);
  EXPECT_EQ(colors.ButtonPressedBackgroundColor, c.pressed_back);
  EXPECT_EQ(colors.ButtonHoverForegroundColor, c.hover_fore);
  EXPECT_EQ(colors.InactiveForegroundColor, c.inactive_fore);
  EXPECT_EQ(colors.ButtonInactiveForegroundColor, c.inactive_fore);
  EXPECT_EQ(colors.ButtonPressedForegroundColor, c.inactive_fore);
  for (TColor plain : {colors.BackgroundColor, colors.InactiveBackgroundColor, colors.ButtonBackgroundColor,
                       colors.ButtonInactiveBackgroundColor}) {
    EXPECT_EQ(plain, c.back);
  }
  EXPECT_EQ(colors.ForegroundColor, c.fore);
  EXPECT_EQ(colors.ButtonForegroundColor, c.fore);
}

// Test names may hold only letters, digits and underscores, so "both dark" has to become
// "both_dark" before it is returned.
INSTANTIATE_TEST_SUITE_P(Pairs, TitleBarColorsTest, testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name) {
    if (ch == ' ')
      ch = '_';
  }
  return name;
});

}  // namespace
}  // namespace lyra
