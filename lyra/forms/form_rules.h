#pragma once
// Arithmetic of forms and dialogs that needs no window. Platform-independent.

#include "lyra/core/types.h"
#include "lyra/drawing/shape_geometry.h"

namespace lyra {

// A dialog's left or top edge centred on its parent's extent; the division truncates toward zero.
constexpr int CenteredOrigin(int ParentOrigin, int ParentExtent, int Extent) {
  return ParentOrigin + (ParentExtent - Extent) / 2;
}

// A theme update that keeps the background only redraws; one that moves it is a change of the app theme.
constexpr FXThemeType ThemeChangeKind(TColor PreviousBackground, TColor NewBackground) {
  return PreviousBackground == NewBackground ? FXThemeType::Redraw : FXThemeType::AppTheme;
}

// The size a form may be tracked to while its overlay is shown: exactly its current size.
struct FXTrackLimits {
  TPoint Min;
  TPoint Max;
};
constexpr FXTrackLimits FrozenTrackLimits(int Width, int Height) {
  return {{Width, Height}, {Width, Height}};
}

}  // namespace lyra
