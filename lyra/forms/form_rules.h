#pragma once
// Arithmetic of forms and dialogs that needs no window. Platform-independent.

#include "lyra/core/types.h"
#include "lyra/drawing/geometry.h"

namespace lyra {

// A dialog's left or top edge centred on its parent's extent; the division truncates toward zero.
constexpr int CenteredOrigin(int parent_origin, int parent_extent, int extent) {
  return parent_origin + (parent_extent - extent) / 2;
}

// A theme update that keeps the background only redraws; one that moves it is a change of the app theme.
constexpr FXThemeType ThemeChangeKind(TColor previous_background, TColor new_background) {
  return previous_background == new_background ? FXThemeType::Redraw : FXThemeType::AppTheme;
}

// The size a form may be tracked to while its overlay is shown: exactly its current size.
struct FXTrackLimits {
  TPoint Min;
  TPoint Max;
};
constexpr FXTrackLimits FrozenTrackLimits(int width, int height) {
  return {{width, height}, {width, height}};
}

}  // namespace lyra
