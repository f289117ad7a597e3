#pragma once
// The colours of a form's title bar, derived from its background and foreground: hover and press shades
// move away from the background, inactive text moves towards it. Platform-independent.

#include "lyra/core/types.h"

namespace lyra {

struct FXTitleBarColors {
  TColor BackgroundColor = 0;
  TColor InactiveBackgroundColor = 0;
  TColor ButtonBackgroundColor = 0;
  TColor ButtonInactiveBackgroundColor = 0;
  TColor ButtonHoverBackgroundColor = 0;
  TColor ButtonPressedBackgroundColor = 0;
  TColor ForegroundColor = 0;
  TColor ButtonForegroundColor = 0;
  TColor ButtonHoverForegroundColor = 0;
  TColor InactiveForegroundColor = 0;
  TColor ButtonInactiveForegroundColor = 0;
  TColor ButtonPressedForegroundColor = 0;

  friend bool operator==(const FXTitleBarColors&, const FXTitleBarColors&) = default;
};

FXTitleBarColors TitleBarColorsFor(TColor Back, TColor Fore);

}  // namespace lyra
