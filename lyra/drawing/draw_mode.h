#pragma once
// The framework's copy of the picture layout: laid out in the full rectangle, then each result is deflated.
// Platform-independent.

#include <vector>

#include "orb/picture_layout.h"

namespace lyra {

using orb::TDrawMode;  // the same nine modes by the same numbers

// An empty picture leaves `Rects` unchanged.
void GetDrawModeRects(const platform::Rect& Rect,
                      int PictureWidth,
                      int PictureHeight,
                      TDrawMode Mode,
                      std::vector<platform::Rect>& Rects,
                      int Inflation = 0);

// The same for a graphic of that size; no graphic leaves `Rects` unchanged.
void GetDrawModeRects(const platform::Rect& Rect,
                      const platform::Graphic* Graphic,
                      TDrawMode Mode,
                      std::vector<platform::Rect>& Rects,
                      int Inflation = 0);

}  // namespace lyra
