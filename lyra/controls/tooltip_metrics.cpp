/*
 * Converts between text size and window size with the same inset and border both ways: text of 100
 * x 15 with a border of 2 gives a 118 x 29 window, whose text rectangle is again 100 x 15.
 */
#include "lyra/controls/tooltip_metrics.h"

namespace lyra {

TRect TooltipWindowRect(const TRect& Text, int BorderThickness) {
  return TRect{0, 0, Text.Right + (kTooltipInsetX + BorderThickness) * 2,
               Text.Bottom + (kTooltipInsetY + BorderThickness) * 2};
}

TRect TooltipTextRect(int Width, int Height, int BorderThickness) {
  return TRect{BorderThickness + kTooltipInsetX, BorderThickness + kTooltipInsetY,
               Width - kTooltipInsetX - BorderThickness, Height - kTooltipInsetY - BorderThickness};
}

}  // namespace lyra
