/*
 * Checks how raw Windows settings become theme values: dark or light, the accent colour and the
 * scroll distance of the mouse wheel. Each table row puts at most one stored value into a fake
 * settings store, runs the reader and compares the result. An unset optional leaves the value out
 * of the store, which exercises the default. Missing or unparsable values fall back quietly, but a
 * value of the wrong type must raise an error.
 */
#include "lyra/theme/user_settings.h"

#include <gtest/gtest.h>

#include <optional>

#include "lyra/fake_user_settings.h"

namespace lyra {
namespace {

using testing_support::FakeUserSettings;

struct DarkCase {
  std::optional<std::uint32_t> apps_use_light_theme;
  bool dark;
};

class ReadAppsDarkThemeTest : public testing::TestWithParam<DarkCase> {};

TEST_P(ReadAppsDarkThemeTest, DarkOnlyWhenTheValueExistsAndIsNotOne) {
  FakeUserSettings settings;
  if (GetParam().apps_use_light_theme)
    settings.SetAppsUseLightTheme(*GetParam().apps_use_light_theme);
  EXPECT_EQ(ReadAppsDarkTheme(settings), GetParam().dark);
}

// Light needs an exact 1 or no value at all. Any other number counts as dark, so 2 and 0xFFFFFFFF
// give the same answer as 0.
INSTANTIATE_TEST_SUITE_P(Cases,
                         ReadAppsDarkThemeTest,
                         testing::Values(DarkCase{std::nullopt, false},
                                         DarkCase{0, true},
                                         DarkCase{1, false},
                                         DarkCase{2, true},
                                         DarkCase{0xFFFFFFFFu, true}));

struct AccentCase {
  std::optional<std::uint32_t> stored;
  TColor plain;
  TColor lightened;
};

class ReadAccentColorTest : public testing::TestWithParam<AccentCase> {};

TEST_P(ReadAccentColorTest, DropsTheOpaqueAlphaAndBrightensByFifty) {
  FakeUserSettings settings;
  if (GetParam().stored)
    settings.SetAccentColor(*GetParam().stored);
  EXPECT_EQ(ReadAccentColor(settings, false), GetParam().plain);
  EXPECT_EQ(ReadAccentColor(settings, true), GetParam().lightened);
}

// The top byte must go before the value is used as a colour: left in place, the 0xFF of opaque
// black would mark it as a system colour. An alpha of 0 is dropped in the same way. Brightening
// adds 50 per channel, so 0xF0 would reach 290 and stops at 255, while 0x00 becomes 0x32.
INSTANTIATE_TEST_SUITE_P(Cases,
                         ReadAccentColorTest,
                         testing::Values(AccentCase{std::nullopt, 14120960, 16755250},  // #0078D7 -> #32AAFF
                                         AccentCase{0xFFD77800u, 14120960, 16755250},
                                         AccentCase{0xFFF0F0F0u, 0xF0F0F0u, 0xFFFFFFu},
                                         AccentCase{0x00102030u, 0x102030u, 0x425262u},
                                         AccentCase{0xFF000000u, 0u, 0x323232u}));

// The stored text and the lines it should parse to come first, followed by one wheel movement and
// the distance expected for it. A negative amount belongs to a positive delta.
struct WheelCase {
  std::optional<std::wstring> stored;
  int lines;
  int delta;
  int page_size;
  int amount;
};

class WheelScrollTest : public testing::TestWithParam<WheelCase> {};

TEST_P(WheelScrollTest, LinesOrAPagePerNotchAgainstTheDelta) {
  FakeUserSettings settings;
  if (GetParam().stored)
    settings.SetWheelScrollLines(*GetParam().stored);
  EXPECT_EQ(ReadWheelScrollLines(settings), GetParam().lines);
  EXPECT_EQ(WheelScrollAmount(settings, GetParam().delta, GetParam().page_size), GetParam().amount);
}

// Each line counts 25 units, so 3 lines give 75 and 7 give 175. Only the sign of the delta
// matters: 1 scrolls as far as 120, and -240 in page mode moves one page of 400, not two. Leading
// blanks and a plus sign are accepted, but trailing letters or a number too large for the type
// give the default of 3. The rows with page size 0 show that line mode does not use it.
INSTANTIATE_TEST_SUITE_P(Cases,
                         WheelScrollTest,
                         testing::Values(WheelCase{std::nullopt, 3, 120, 400, -75},
                                         WheelCase{L"3", 3, -120, 400, 75},
                                         WheelCase{L"-1", -1, 120, 400, -400},
                                         WheelCase{L"-1", -1, -240, 400, 400},
                                         WheelCase{L"abc", 3, 120, 400, -75},
                                         WheelCase{L"", 3, 120, 400, -75},
                                         WheelCase{L"5x", 3, 120, 400, -75},
                                         WheelCase{L"99999999999", 3, 1, 0, -75},
                                         WheelCase{L"  7", 7, 1, 0, -175},
                                         WheelCase{L"+2", 2, -1, 0, 50},
                                         WheelCase{L"0", 0, 120, 400, 0},
                                         // A zero delta has no direction: nothing to scroll, and no division by zero.
                                         WheelCase{L"3", 3, 0, 400, 0}));

TEST(UserSettingsTest, AValueOfAnotherTypeReachesTheCaller) {
  FakeUserSettings settings;
  // The fake keys its values by registry key and value name joined with a bar. A number is stored
  // here although the reader asks for text, so the exception must come through instead of the
  // default of 3.
  settings.integers[std::wstring(kDesktopKey) + L"|" + kWheelScrollLinesValue] = 4;
  EXPECT_THROW(ReadWheelScrollLines(settings), std::runtime_error);
}

}  // namespace
}  // namespace lyra
