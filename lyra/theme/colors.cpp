/*
 * Computes derived colours channel by channel. System colours go through ColorToRGB, which asks an
 * installed resolver; functions that skip this step work on the raw bytes, so their callers must
 * resolve system colours first.
 */
#include "lyra/theme/colors.h"

#include <algorithm>
#include <cmath>

namespace lyra {
namespace {

SystemColorResolver g_system_color_resolver = nullptr;

std::uint8_t ClampChannel(int Value) {
  return static_cast<std::uint8_t>(std::clamp(Value, 0, 255));
}

}  // namespace

void SetSystemColorResolver(SystemColorResolver Resolver) {
  g_system_color_resolver = Resolver;
}

TColor ColorToRGB(TColor Color) {
  if (!IsSystemColor(Color))
    return Color;
  // Only the low byte is passed as the index, and the result is cut to 24 bits so that no flag
  // byte survives.
  return g_system_color_resolver ? g_system_color_resolver(static_cast<int>(Color & 0xFF)) & 0xFFFFFFu : 0;
}

TColor AdjustColorBrightness(TColor Color, int Delta) {
  const TColor rgb = ColorToRGB(Color);
  return RGBColor(ClampChannel(RedOf(rgb) + Delta), ClampChannel(GreenOf(rgb) + Delta),
                  ClampChannel(BlueOf(rgb) + Delta));
}

TColor BlendColors(TColor From, TColor To, int Amount) {
  // 64-bit products: a caller's out-of-range amount must not overflow before the clamp.
  const auto mix = [Amount](int a, int b) {
    // From 200 to 100 with Amount 128: -12800 / 255 truncates to -50, giving 150.
    const long long value = a + static_cast<long long>(Amount) * (b - a) / 255;
    return static_cast<std::uint8_t>(std::clamp<long long>(value, 0, 255));
  };
  return RGBColor(mix(RedOf(From), RedOf(To)), mix(GreenOf(From), GreenOf(To)), mix(BlueOf(From), BlueOf(To)));
}

int ColorLuminance(TColor Color) {
  return (RedOf(Color) + GreenOf(Color) + BlueOf(Color)) / 3;
}

TColor GrayscaleColor(TColor Color) {
  const TColor rgb = ColorToRGB(Color);
  const auto grey = static_cast<TColor>((RedOf(rgb) + GreenOf(rgb) + BlueOf(rgb)) / 3);
  // 65793 is 0x010101, so the multiplication copies the grey into all three channels.
  return grey * 65793u;
}

TColor ContrastBackground(TColor Color) {
  return ColorLuminance(Color) <= 150 ? 15987699u : 2105376u;
}

std::uint32_t ToArgb(TColor Color, std::uint8_t Alpha) {
  return (static_cast<std::uint32_t>(Alpha) << 24) | (static_cast<std::uint32_t>(RedOf(Color)) << 16) |
         (static_cast<std::uint32_t>(GreenOf(Color)) << 8) | BlueOf(Color);
}

std::uint8_t OpacityToAlpha(double Percent) {
  // Clamping leaves NaN unchanged, and converting it to an integer would be undefined.
  if (std::isnan(Percent))
    return 0;
  // Scaling before dividing keeps whole percents whose alpha ends in .5 exact, so the tie is seen as a tie.
  const double exact = std::clamp(Percent, 0.0, 100.0) * 255.0 / 100.0;
  const double lower = std::floor(exact);
  const double fraction = exact - lower;
  double rounded = lower;
  // A tie goes to the even neighbour: 50 percent is 127.5 and becomes 128, while 30 percent is
  // 76.5 and stays 76.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0))
    rounded = lower + 1.0;
  return static_cast<std::uint8_t>(rounded);
}

}  // namespace lyra
