/*
 * Pins the colour arithmetic behind the theme with tables of inputs and exact results:
 * brightening, blending, averaging, ARGB packing and opacity rounding. Colours are integers with
 * red in the lowest byte, then green, then blue, so the decimal values read in the opposite order
 * from #RRGGBB. The top byte is not a colour channel, and the functions differ in how they treat
 * it: some drop it, some take 0xFF there as the mark of a system colour. The parameterised cases
 * need no setup, while the system colour test swaps a shared lookup and has to put it back.
 */
#include "lyra/theme/colors.h"

#include <gtest/gtest.h>

namespace lyra {
namespace {

struct BrightnessCase {
  TColor color;
  int delta;
  TColor expected;
};

class AdjustColorBrightnessTest : public testing::TestWithParam<BrightnessCase> {};

TEST_P(AdjustColorBrightnessTest, AddsTheDeltaPerChannelAndClamps) {
  EXPECT_EQ(AdjustColorBrightness(GetParam().color, GetParam().delta), GetParam().expected);
}

// 14120960 is 0xD77800, so red is 0, green 120 and blue 215. Adding 50 gives 50, 170 and 265; the
// last is held at 255, which makes 0xFFAA32 or 16755250. Without the clamp 265 would no longer fit
// the blue byte. The -20 case shows that channels clamp separately: red stops at 0 while green and
// blue still lose the full 20.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    AdjustColorBrightnessTest,
    testing::Values(BrightnessCase{14120960, 50, 16755250},                    // #0078D7 -> #32AAFF
                    BrightnessCase{RGBColor(0xF0, 0xF0, 0xF0), 50, 16777215},  // top clamps to #FFFFFF
                    BrightnessCase{RGBColor(0x10, 0x10, 0x10), -25, 0},        // bottom clamps to black
                    BrightnessCase{RGBColor(10, 200, 100), 0, RGBColor(10, 200, 100)},
                    BrightnessCase{RGBColor(10, 200, 100), 25, RGBColor(35, 225, 125)},
                    BrightnessCase{RGBColor(10, 240, 30), -20, RGBColor(0, 220, 10)},
                    BrightnessCase{0x02000080u, 1, RGBColor(0x81, 1, 1)}));  // a palette flag byte is dropped

// The amount is the weight of the second colour in 255ths: 0 gives back the first colour and 255
// the second.
struct BlendCase {
  TColor from;
  TColor to;
  int amount;
  TColor expected;
};

class BlendColorsTest : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendColorsTest, MixesPerChannelTruncatingTowardZero) {
  EXPECT_EQ(BlendColors(GetParam().from, GetParam().to, GetParam().amount), GetParam().expected);
}

// Each channel is from + amount * (to - from) / 255 in integers, so at 254 a difference of 1 or -1
// truncates to 0 and 100 stays 100. It is the finished channel that is limited, not the amount:
// 600 * 100 / 255 is 235, so red reaches 335 and is held at 255, while green falls to -135 and is
// held at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    BlendColorsTest,
    testing::Values(BlendCase{0, 16777215, 128, 8421504},
                    BlendCase{0, 16777215, 0, 0},
                    BlendCase{0, 16777215, 255, 16777215},
                    BlendCase{RGBColor(1, 2, 3), RGBColor(200, 100, 50), 0, RGBColor(1, 2, 3)},
                    // 255 - 128 * 255 / 255: the negative step truncates toward zero.
                    BlendCase{RGBColor(255, 0, 0), RGBColor(0, 0, 0), 128, RGBColor(127, 0, 0)},
                    BlendCase{RGBColor(100, 100, 100), RGBColor(101, 99, 100), 254, RGBColor(100, 100, 100)},
                    // Out-of-range amounts clamp instead of wrapping into the next channel.
                    BlendCase{RGBColor(100, 100, 100), RGBColor(200, 0, 100), 600, RGBColor(255, 0, 100)},
                    BlendCase{RGBColor(100, 100, 100), RGBColor(200, 0, 100), -600, RGBColor(0, 255, 100)},
                    // Raw bytes: a system colour's index byte is mixed as red.
                    BlendCase{0xFF00000Fu, 0, 0, RGBColor(15, 0, 0)}));

struct LuminanceCase {
  TColor color;
  int luminance;
  TColor contrast;
};

class LuminanceTest : public testing::TestWithParam<LuminanceCase> {};

TEST_P(LuminanceTest, ThresholdOf150IsInclusiveForTheLightBackground) {
  EXPECT_EQ(ColorLuminance(GetParam().color), GetParam().luminance);
  EXPECT_EQ(ContrastBackground(GetParam().color), GetParam().contrast);
}

// The luminance is the integer mean of the three channels, and the remainder is lost before the
// comparison. A sum of 452 gives 150 and still gets the light 15987699 (0xF3F3F3), while 453 gives
// 151 and gets the dark 2105376 (0x202020). For 13924352 it is (0 + 120 + 212) / 3 = 110.
INSTANTIATE_TEST_SUITE_P(Cases,
                         LuminanceTest,
                         testing::Values(LuminanceCase{0, 0, 15987699},
                                         LuminanceCase{16777215, 255, 2105376},
                                         LuminanceCase{RGBColor(150, 150, 150), 150, 15987699},
                                         LuminanceCase{RGBColor(151, 150, 150), 150, 15987699},  // 451 / 3
                                         LuminanceCase{RGBColor(151, 151, 150), 150, 15987699},  // 452 / 3
                                         LuminanceCase{RGBColor(151, 151, 151), 151, 2105376},
                                         LuminanceCase{13924352, 110, 15987699}));  // #0078D4

// 30 + 60 + 91 is 181, and 181 / 3 truncates to 60 for all three channels.
TEST(GrayscaleColorTest, AveragesTheChannelsIntoAGrey) {
  EXPECT_EQ(GrayscaleColor(RGBColor(30, 60, 91)), RGBColor(60, 60, 60));
  EXPECT_EQ(GrayscaleColor(16777215), 16777215u);
  EXPECT_EQ(GrayscaleColor(13924352), RGBColor(110, 110, 110));
}

TEST(ToArgbTest, PutsAlphaOnTopAndSwapsRedAndBlue) {
  EXPECT_EQ(ToArgb(RGBColor(0x11, 0x22, 0x33), 0x80), 0x80112233u);
  // Leaving the alpha out means opaque, so 0xFF is expected on top.
  EXPECT_EQ(ToArgb(13924352), 0xFF0078D4u);
  EXPECT_EQ(ToArgb(0x02FFFFFFu, 0), 0x00FFFFFFu);  // the colour's own top byte never reaches alpha
}

struct OpacityCase {
  double percent;
  int alpha;
};

class OpacityToAlphaTest : public testing::TestWithParam<OpacityCase> {};

TEST_P(OpacityToAlphaTest, RoundsHalfToEvenAndClamps) {
  EXPECT_EQ(OpacityToAlpha(GetParam().percent), GetParam().alpha);
}

// Exact halves go to the even neighbour, so 127.5 rises to 128 but 76.5 falls to 76. Rounding
// halves up would give 77 for 30 percent and 179 for 70.
INSTANTIATE_TEST_SUITE_P(Cases,
                         OpacityToAlphaTest,
                         testing::Values(OpacityCase{0, 0},
                                         OpacityCase{100, 255},
                                         OpacityCase{50, 128},  // 127.5
                                         OpacityCase{10, 26},   // 25.5
                                         OpacityCase{30, 76},   // 76.5
                                         OpacityCase{70, 178},  // 178.5
                                         OpacityCase{90, 230},  // 229.5
                                         OpacityCase{40, 102},
                                         OpacityCase{33.3, 85},  // 84.915
                                         OpacityCase{-5, 0},
                                         OpacityCase{250, 255}));

// The Windows layer installs the system's lookup; the arithmetic must use it, not the index byte.
TEST(SystemColorTest, ResolvedThroughTheInstalledLookupBeforeBrightening) {
  // The low byte 0x0F is the index 15 handed to this lambda. Any other index answers black, so
  // passing the wrong one would fail the checks below.
  SetSystemColorResolver([](int index) -> TColor { return index == 15 ? RGBColor(0xF0, 0xF0, 0xF0) : 0; });
  EXPECT_EQ(ColorToRGB(0xFF00000Fu), RGBColor(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(AdjustColorBrightness(0xFF00000Fu, 5), RGBColor(0xF5, 0xF5, 0xF5));
  EXPECT_EQ(GrayscaleColor(0xFF00000Fu), RGBColor(0xF0, 0xF0, 0xF0));
  // The lookup outlives the test unless it is removed here. With none installed a system colour
  // resolves to 0.
  SetSystemColorResolver(nullptr);
  EXPECT_EQ(ColorToRGB(0xFF00000Fu), 0u);
}

}  // namespace
}  // namespace lyra
