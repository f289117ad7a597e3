#pragma once
// The framework's copy of the picture layout: laid out in the full rectangle, then each result is deflated.
// Platform-independent.

#include <vector>

#include "orb/draw_mode.h"

namespace lyra {

using orb::TDrawMode;  // the same nine modes by the same numbers

// An empty picture leaves `rects` unchanged.
void GetDrawModeRects(const platform::Rect& rect,
                      int picture_width,
                      int picture_height,
                      TDrawMode mode,
                      std::vector<platform::Rect>& rects,
                      int inflation = 0);

// The same for a graphic of that size; no graphic leaves `rects` unchanged.
void GetDrawModeRects(const platform::Rect& rect,
                      const platform::Graphic* graphic,
                      TDrawMode mode,
                      std::vector<platform::Rect>& rects,
                      int inflation = 0);

}  // namespace lyra
