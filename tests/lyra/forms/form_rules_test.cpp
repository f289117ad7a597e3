/*
 * Checks the small pure functions behind form centring, theme changes, frozen resizing and tooltip
 * sizes, using plain numbers and no windows. The tooltip functions are tested as a chain: the
 * window computed from the text is the input for placing that text.
 */
#include "lyra/forms/form_rules.h"

#include <gtest/gtest.h>

#include "lyra/controls/tooltip_metrics.h"

namespace lyra {
namespace {

TEST(FormRulesTest, CentringTruncatesTowardZero) {
  const struct {
    int origin, parent, extent, expected;
  } cases[] = {
      {100, 734, 300, 317},  // a 300-wide dialog over a 734-wide parent
      {0, 301, 300, 0},      // the odd pixel is dropped
      {50, 200, 300, 0},     // larger than the parent
      {50, 200, 301, 0},     // -101 / 2 is -50, not -51
      {-20, 100, 40, 10},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CenteredOrigin(c.origin, c.parent, c.extent), c.expected)
        << c.origin << " " << c.parent << " " << c.extent;
  }
}

TEST(FormRulesTest, AnUnchangedBackgroundOnlyRedraws) {
  EXPECT_EQ(ThemeChangeKind(0, 0xF3F3F3), FXThemeType::AppTheme);  // the first update starts from 0
  EXPECT_EQ(ThemeChangeKind(0xF3F3F3, 0xF3F3F3), FXThemeType::Redraw);
  EXPECT_EQ(ThemeChangeKind(0xF3F3F3, 0x202020), FXThemeType::AppTheme);
}

TEST(FormRulesTest, FrozenLimitsAreTheCurrentSize) {
  // Equal minimum and maximum leave a window no size to change to.
  const FXTrackLimits limits = FrozenTrackLimits(734, 500);
  EXPECT_EQ(limits.Min, (TPoint{734, 500}));
  EXPECT_EQ(limits.Max, (TPoint{734, 500}));
}

TEST(TooltipMetricsTest, InsetAndBorderGrowTheMeasuredText) {
  const struct {
    TRect text;
    int border;
    TRect window;
    TRect text_place;
  } cases[] = {
      {{0, 0, 50, 13}, 2, {0, 0, 68, 27}, {9, 7, 59, 20}},
      {{0, 0, 0, 0}, 2, {0, 0, 18, 14}, {9, 7, 9, 7}},
      {{0, 0, 120, 40}, 0, {0, 0, 134, 50}, {7, 5, 127, 45}},
      {{0, 0, 10, 10}, 5, {0, 0, 34, 30}, {12, 10, 22, 20}},
  };
  for (const auto& c : cases) {
    const TRect window = TooltipWindowRect(c.text, c.border);
    EXPECT_EQ(window, c.window);
    EXPECT_EQ(TooltipTextRect(window.Width(), window.Height(), c.border), c.text_place);
  }
}

}  // namespace
}  // namespace lyra
