/*
 * Checks the colours a button derives from a base palette: for each state and kind, after greying
 * for a disabled button, and during a cross-fade. FillDefaultBase supplies the palette,
 * LoadButtonStateColors fills a state set from it, and GreyDisabledButton then changes that set in
 * place, so it has to come after the load.
 */
#include "lyra/controls/button_colors.h"

#include <gtest/gtest.h>

#include <string>

#include "lyra/theme/colors.h"

namespace {

using lyra::FXButtonKind;
using lyra::TColor;

// Lets the tables use 0xRRGGBB. TColor keeps red in the lowest byte, so such a literal cannot be
// compared with one directly. Each cast keeps the low byte of the shifted value: 0x32AAFF gives
// 0x32, 0xAA and 0xFF.
constexpr TColor Rgb(std::uint32_t hex) {
  return lyra::RGBColor(static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
                        static_cast<std::uint8_t>(hex));
}

void FillDefaultBase(lyra::FXCompleteColorSet& base, bool dark) {
  base.Accent = Rgb(0x32AAFF);
  base.BackGround = dark ? Rgb(0x202020) : Rgb(0xF3F3F3);
  base.ForeGround = dark ? Rgb(0xFFFFFF) : Rgb(0x1A1B1B);
  base.BackGroundInterior = dark ? Rgb(0x2B2B2B) : Rgb(0xFBFBFB);
}

// There is no field for the hover caption, because the test expects it to equal fg_none.
struct StateColorCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  bool dark;
  FXButtonKind kind;
  std::uint32_t bg_none, bg_hover, bg_press, fg_none, fg_press;
  float border;
};

class ButtonStateColors : public testing::TestWithParam<StateColorCase> {};

TEST_P(ButtonStateColors, DerivedFromTheDefaultPalette) {
  const StateColorCase& c = GetParam();
  lyra::FXCompleteColorSet base;
  FillDefaultBase(base, c.dark);
  lyra::FXColorStateSet colors;
  // The return value is the border width: 0 for Link and Flat, 1 for the other kinds in the table.
  const float border = lyra::LoadButtonStateColors(colors, c.kind, base, c.dark);
  EXPECT_EQ(colors.BackgroundNone, Rgb(c.bg_none));
  EXPECT_EQ(colors.BackgroundHover, Rgb(c.bg_hover));
  EXPECT_EQ(colors.BackgroundPress, Rgb(c.bg_press));
  EXPECT_EQ(colors.ForeGroundNone, Rgb(c.fg_none));
  EXPECT_EQ(colors.ForeGroundHover, Rgb(c.fg_none));
  EXPECT_EQ(colors.ForeGroundPress, Rgb(c.fg_press));
  EXPECT_EQ(border, c.border);
}

// Shades are fixed steps per channel, capped at 0xFF. Light Normal starts from the interior
// colour, 0xFB + 5, capped to 0xFF, and its hover is 10 lower, 0xF5; dark Normal is 0x2B - 5 =
// 0x26 and its hover is 10 higher, 0x30. Except for Link, the pressed caption moves 100/255 of the
// way to the resting fill: in LightNormal red goes from 26 towards 255, 26 + 229 * 100 / 255 =
// 115, or 0x73.
INSTANTIATE_TEST_SUITE_P(
    Kinds,
    ButtonStateColors,
    testing::Values(
        StateColorCase{"LightNormal", false, FXButtonKind::Normal, 0xFFFFFF, 0xF5F5F5, 0xFFFFFF, 0x1A1B1B, 0x737474, 1},
        StateColorCase{"LightDropdown", false, FXButtonKind::Dropdown, 0xFFFFFF, 0xF5F5F5, 0xFFFFFF, 0x1A1B1B, 0x737474,
                       1},
        StateColorCase{"LightAccent", false, FXButtonKind::Accent, 0x32AAFF, 0x3CB4FF, 0x41B9FF, 0xF3F3F3, 0xA8D7F7, 1},
        StateColorCase{"LightLink", false, FXButtonKind::Link, 0xF3F3F3, 0xE9E9E9, 0xF8F8F8, 0x32AAFF, 0x3CB4FF, 0},
        StateColorCase{"LightFlat", false, FXButtonKind::Flat, 0xF3F3F3, 0xE9E9E9, 0xFFFFFF, 0x1A1B1B, 0x6F6F6F, 0},
        StateColorCase{"DarkNormal", true, FXButtonKind::Normal, 0x262626, 0x303030, 0x212121, 0xFFFFFF, 0xAAAAAA, 1},
        StateColorCase{"DarkAccent", true, FXButtonKind::Accent, 0x32AAFF, 0x28A0F5, 0x239BF0, 0x202020, 0x275677, 1},
        StateColorCase{"DarkLink", true, FXButtonKind::Link, 0x202020, 0x2A2A2A, 0x1B1B1B, 0x32AAFF, 0x28A0F5, 0},
        StateColorCase{"DarkFlat", true, FXButtonKind::Flat, 0x202020, 0x2A2A2A, 0x212121, 0xFFFFFF, 0xA8A8A8, 0}),
    [](const testing::TestParamInfo<StateColorCase>& info) { return std::string(info.param.name); });

// Only the two toggle kinds react to `checked`; Link and Dropdown keep their own colours even when
// it is set.
TEST(ButtonColorKind, TogglesLookAccentWhileChecked) {
  struct Case {
    FXButtonKind kind;
    bool checked;
    FXButtonKind expected;
  };
  const Case cases[] = {
      {FXButtonKind::Toggle, false, FXButtonKind::Normal},   {FXButtonKind::Toggle, true, FXButtonKind::Accent},
      {FXButtonKind::FlatToggle, false, FXButtonKind::Flat}, {FXButtonKind::FlatToggle, true, FXButtonKind::Accent},
      {FXButtonKind::Link, true, FXButtonKind::Link},        {FXButtonKind::Dropdown, true, FXButtonKind::Dropdown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lyra::ColorKindOf(c.kind, c.checked), c.expected) << static_cast<int>(c.kind) << " checked " << c.checked;
  }
}

TEST(ButtonDisabledColors, OnlyTheNoneStateIsGreyed) {
  lyra::FXCompleteColorSet base;
  FillDefaultBase(base, false);
  lyra::FXColorStateSet colors;
  lyra::LoadButtonStateColors(colors, FXButtonKind::Accent, base, false);
  // Copied before the greying overwrites the set, so that the untouched states can be compared
  // afterwards.
  const TColor hover = colors.BackgroundHover;
  const TColor press = colors.BackgroundPress;
  const TColor caption_press = colors.ForeGroundPress;
  lyra::GreyDisabledButton(colors);
  // #32AAFF averages to 0x9E; the caption lies between the fill and the grey of the original caption.
  EXPECT_EQ(colors.BackgroundNone, Rgb(0x9E9E9E));
  EXPECT_EQ(colors.Accent, Rgb(0x9E9E9E));
  EXPECT_EQ(colors.ForeGroundNone, lyra::BlendColors(Rgb(0x9E9E9E), lyra::GrayscaleColor(Rgb(0xF3F3F3)), 100));
  EXPECT_EQ(colors.BackgroundHover, hover);
  EXPECT_EQ(colors.BackgroundPress, press);
  EXPECT_EQ(colors.ForeGroundPress, caption_press);
}

// Positions run from 0 to 255, and both ends must give the exact colours. At 127 the truncated -4
// gives 0xFF - 4 = 0xFB, where rounding to -5 would give 0xFA.
TEST(ButtonCrossFade, RunsFromThePreviousToTheCurrentColour) {
  const TColor from = Rgb(0xFFFFFF);
  const TColor to = Rgb(0xF5F5F5);
  struct Case {
    int position;
    std::uint32_t expected;
  };
  // -10 * 127 / 255 truncates toward zero to -4.
  const Case cases[] = {{0, 0xFFFFFF}, {127, 0xFBFBFB}, {255, 0xF5F5F5}};
  for (const Case& c : cases)
    EXPECT_EQ(lyra::CrossFadeColor(from, to, c.position), Rgb(c.expected)) << c.position;
}

}  // namespace
