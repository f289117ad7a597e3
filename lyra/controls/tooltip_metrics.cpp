#include "lyra/controls/tooltip_metrics.h"

namespace lyra {

TRect TooltipWindowRect(const TRect& text, int border_thickness) {
  return TRect{0, 0, text.Right + (kTooltipInsetX + border_thickness) * 2,
               text.Bottom + (kTooltipInsetY + border_thickness) * 2};
}

TRect TooltipTextRect(int width, int height, int border_thickness) {
  return TRect{border_thickness + kTooltipInsetX, border_thickness + kTooltipInsetY,
               width - kTooltipInsetX - border_thickness, height - kTooltipInsetY - border_thickness};
}

}  // namespace lyra
