/*
 * Turns raw registry values into theme, accent and wheel-scroll settings, with a default for each
 * missing value. The readers take an FXUserSettings, and the overloads at the end pass the current
 * user's. Nothing is cached here, so each call asks the settings object again.
 */
#include "lyra/theme/user_settings.h"

#include <algorithm>
#include <limits>

#include "lyra/theme/colors.h"

namespace lyra {
namespace {

// The platform's integer conversion: optional blanks before, an optional sign, decimal digits, in range.
std::optional<int> ParseInteger(const std::wstring& Text) {
  size_t i = 0;
  while (i < Text.size() && Text[i] == L' ')
    ++i;
  bool negative = false;
  if (i < Text.size() && (Text[i] == L'-' || Text[i] == L'+'))
    negative = Text[i++] == L'-';
  // Rejects an empty text, blanks alone and a lone sign.
  if (i == Text.size())
    return {};
  long long value = 0;
  for (; i < Text.size(); ++i) {
    if (Text[i] < L'0' || Text[i] > L'9')
      return {};
    value = value * 10 + (Text[i] - L'0');
    // One above the int maximum is let through because "-2147483648" needs it before the sign is
    // applied. Checking at each digit also stops long inputs before they overflow long long.
    if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
      return {};
  }
  if (negative)
    value = -value;
  // Without a minus sign, 2147483648 passed the check in the loop and is refused here.
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
    return {};
  return static_cast<int>(value);
}

}  // namespace

bool ReadAppsDarkTheme(const FXUserSettings& Settings) {
  const std::optional<std::uint32_t> light = Settings.ReadInteger(kPersonalizeKey, kAppsUseLightTheme);
  // A missing value means light; a stored 0 means dark.
  return light.has_value() && *light != 1;
}

TColor ReadAccentColor(const FXUserSettings& Settings, bool Lighten) {
  const std::optional<std::uint32_t> stored = Settings.ReadInteger(kDwmKey, kAccentColorValue);
  // The remainder removes an FF alpha byte: 0xFFD77800 becomes 0x00D77800, which is the default
  // accent.
  const TColor color = stored ? *stored % 0xFF000000u : kWindowsDefaultAccent;
  return Lighten ? AdjustColorBrightness(color, 50) : color;
}

int ReadWheelScrollLines(const FXUserSettings& Settings) {
  const std::optional<std::wstring> text = Settings.ReadString(kDesktopKey, kWheelScrollLinesValue);
  if (!text)
    return 3;
  return ParseInteger(*text).value_or(3);
}

int WheelScrollAmount(const FXUserSettings& Settings, int Delta, int PageSize) {
  if (Delta == 0)
    return 0;
  // Only the sign of Delta counts, so 120 and 240 scroll equally far.
  const int sign = Delta > 0 ? 1 : -1;
  const int lines = ReadWheelScrollLines(Settings);
  if (lines == -1)
    return -sign * PageSize;
  // With 3 lines and a positive Delta this is -1 * 3 * 25 = -75. The product is taken in long long
  // because a large stored line count would overflow int; the clamp then limits it to the int
  // range.
  const long long pixels = -static_cast<long long>(sign) * lines * kWheelLinePixels;
  return static_cast<int>(
      std::clamp<long long>(pixels, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool ReadAppsDarkTheme() {
  return ReadAppsDarkTheme(CurrentUserSettings());
}
TColor ReadAccentColor(bool Lighten) {
  return ReadAccentColor(CurrentUserSettings(), Lighten);
}
int ReadWheelScrollLines() {
  return ReadWheelScrollLines(CurrentUserSettings());
}
int WheelScrollAmount(int Delta, int PageSize) {
  return WheelScrollAmount(CurrentUserSettings(), Delta, PageSize);
}

}  // namespace lyra
