/*
 * Checks where a square icon lands inside a drawing rectangle, as plain arithmetic with no window.
 * The square's side is the rectangle's shorter side times the scale, rounded half to even and not
 * below zero. Each axis then places it at the beginning, the centre or the end, counted from the
 * rectangle's own corner. A table of cases feeds one parameterised test.
 */
#include "lyra/controls/icon_view_layout.h"

#include <gtest/gtest.h>

namespace lyra {
namespace {

using types::FXLayout;

struct IconCase {
  const char* name;
  TRect draw;
  double scale;
  FXLayout horizontal;
  FXLayout vertical;
  TRect expected;
};

class IconViewIconRectTest : public testing::TestWithParam<IconCase> {};

TEST_P(IconViewIconRectTest, PlacesTheSquare) {
  const IconCase& c = GetParam();
  EXPECT_EQ(IconViewIconRect(c.draw, c.scale, c.horizontal, c.vertical), c.expected);
}

constexpr auto B = FXLayout::Beginning;
constexpr auto C = FXLayout::Center;
constexpr auto E = FXLayout::Ending;

// EndingEnding: 60 x 0.5 = 30, so the square starts at 80 - 30 = 50 and 60 - 30 = 30.
// ScaleAboveOneOverflows: 45 x 1.5 = 67.5 rounds to 68, and (45 - 68) / 2 = -11.5 becomes -11,
// which puts the far edge at 57.
INSTANTIATE_TEST_SUITE_P(
    Placement,
    IconViewIconRectTest,
    testing::Values(IconCase{"TallViewCentresVertically", TRect{0, 0, 45, 50}, 1.0, C, C, TRect{0, 2, 45, 47}},
                    IconCase{"HalfScaleCentred", TRect{0, 0, 60, 60}, 0.5, C, C, TRect{15, 15, 45, 45}},
                    IconCase{"WideViewCentresHorizontally", TRect{0, 0, 81, 40}, 1.0, C, C, TRect{20, 0, 60, 40}},
                    IconCase{"BeginningBeginning", TRect{0, 0, 80, 60}, 0.5, B, B, TRect{0, 0, 30, 30}},
                    IconCase{"EndingEnding", TRect{0, 0, 80, 60}, 0.5, E, E, TRect{50, 30, 80, 60}},
                    IconCase{"EndingBeginning", TRect{0, 0, 80, 60}, 1.0, E, B, TRect{20, 0, 80, 60}},
                    // The client rectangle starts inside the inner margins.
                    IconCase{"OffsetClientRectangle", TRect{5, 10, 55, 70}, 1.0, C, C, TRect{5, 15, 55, 65}},
                    // 45 x 0.5 = 22.5 and 50 x 0.5 = 25: halves round to even.
                    IconCase{"HalvesRoundToEven", TRect{0, 0, 45, 50}, 0.5, B, B, TRect{0, 0, 22, 22}},
                    IconCase{"HalvesRoundUpToEven", TRect{0, 0, 47, 50}, 0.5, B, B, TRect{0, 0, 24, 24}},
                    // Larger than the view: centring shifts left and up, truncating toward zero.
                    IconCase{"ScaleAboveOneOverflows", TRect{0, 0, 45, 45}, 1.5, C, C, TRect{-11, -11, 57, 57}},
                    IconCase{"ZeroScaleLeavesNoIcon", TRect{0, 0, 60, 60}, 0.0, C, C, TRect{30, 30, 30, 30}},
                    IconCase{"NegativeScaleLeavesNoIcon", TRect{0, 0, 60, 60}, -1.0, B, B, TRect{0, 0, 0, 0}}),
    [](const testing::TestParamInfo<IconCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lyra
