#include "lyra/theme/colors.h"

#include <algorithm>
#include <cmath>

namespace lyra {
namespace {

SystemColorResolver g_system_color_resolver = nullptr;

std::uint8_t ClampChannel(int value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

void SetSystemColorResolver(SystemColorResolver resolver) {
  g_system_color_resolver = resolver;
}

TColor ColorToRGB(TColor color) {
  if (!IsSystemColor(color))
    return color;
  return g_system_color_resolver ? g_system_color_resolver(static_cast<int>(color & 0xFF)) & 0xFFFFFFu : 0;
}

TColor AdjustColorBrightness(TColor color, int delta) {
  const TColor rgb = ColorToRGB(color);
  return RGBColor(ClampChannel(RedOf(rgb) + delta), ClampChannel(GreenOf(rgb) + delta),
                  ClampChannel(BlueOf(rgb) + delta));
}

TColor BlendColors(TColor from, TColor to, int amount) {
  // 64-bit products: a caller's out-of-range amount must not overflow before the clamp.
  const auto mix = [amount](int a, int b) {
    const long long value = a + static_cast<long long>(amount) * (b - a) / 255;
    return static_cast<std::uint8_t>(std::clamp<long long>(value, 0, 255));
  };
  return RGBColor(mix(RedOf(from), RedOf(to)), mix(GreenOf(from), GreenOf(to)), mix(BlueOf(from), BlueOf(to)));
}

int ColorLuminance(TColor color) {
  return (RedOf(color) + GreenOf(color) + BlueOf(color)) / 3;
}

TColor GrayscaleColor(TColor color) {
  const TColor rgb = ColorToRGB(color);
  const auto grey = static_cast<TColor>((RedOf(rgb) + GreenOf(rgb) + BlueOf(rgb)) / 3);
  return grey * 65793u;
}

TColor ContrastBackground(TColor color) {
  return ColorLuminance(color) <= 150 ? 15987699u : 2105376u;
}

std::uint32_t ToArgb(TColor color, std::uint8_t alpha) {
  return (static_cast<std::uint32_t>(alpha) << 24) | (static_cast<std::uint32_t>(RedOf(color)) << 16) |
         (static_cast<std::uint32_t>(GreenOf(color)) << 8) | BlueOf(color);
}

std::uint8_t OpacityToAlpha(double percent) {
  if (std::isnan(percent))
    return 0;
  // Scaling before dividing keeps whole percents whose alpha ends in .5 exact, so the tie is seen as a tie.
  const double exact = std::clamp(percent, 0.0, 100.0) * 255.0 / 100.0;
  const double lower = std::floor(exact);
  const double fraction = exact - lower;
  double rounded = lower;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0))
    rounded = lower + 1.0;
  return static_cast<std::uint8_t>(rounded);
}

}  // namespace lyra
