/*
 * Turns one background and one foreground into a set of title bar colours by shifting brightness,
 * the direction chosen from each colour's luminance.
 */
#include "lyra/forms/title_bar_colors.h"

#include "lyra/theme/colors.h"

namespace lyra {

namespace {

// Dark colours are brightened, light ones darkened.
int ShadeDelta(TColor Color) {
  return ColorLuminance(Color) < 100 ? 30 : -30;
}

}  // namespace

FXTitleBarColors TitleBarColorsFor(TColor Back, TColor Fore) {
  const int a = ShadeDelta(Back);
  const int f = ShadeDelta(Fore);
  // Light text gives f = -30 and h = -15, so hovered text shifts half as far as inactive or
  // pressed text.
  const int h = f / 2;
  FXTitleBarColors c;
  c.BackgroundColor = Back;
  c.InactiveBackgroundColor = Back;
  c.ButtonBackgroundColor = Back;
  c.ButtonInactiveBackgroundColor = Back;
  c.ButtonHoverBackgroundColor = AdjustColorBrightness(Back, h);
  c.ButtonPressedBackgroundColor = AdjustColorBrightness(Back, a);
  c.ForegroundColor = Fore;
  c.ButtonForegroundColor = Fore;
  c.ButtonHoverForegroundColor = AdjustColorBrightness(Fore, h);
  c.InactiveForegroundColor = AdjustColorBrightness(Fore, f);
  c.ButtonInactiveForegroundColor = c.InactiveForegroundColor;
  c.ButtonPressedForegroundColor = c.InactiveForegroundColor;
  return c;
}

}  // namespace lyra
