#pragma once
// The size of a tooltip and the place of its text: the measured text plus an inset and the border on each
// side. Platform-independent.

#include "lyra/drawing/shape_geometry.h"

namespace lyra {

inline constexpr int kTooltipInsetX = 7;
inline constexpr int kTooltipInsetY = 5;

// The window's size for text measured as `Text` (only its size counts), at (0, 0).
TRect TooltipWindowRect(const TRect& Text, int BorderThickness);
// Where the text goes in a window of width x height.
TRect TooltipTextRect(int Width, int Height, int BorderThickness);

}  // namespace lyra
