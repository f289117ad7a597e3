#pragma once
// Where a picture goes inside a rectangle, by draw mode. Platform-independent.

#include <vector>

#include "platform/geometry.h"
#include "platform/graphic.h"

namespace orb {

enum class TDrawMode { Fill, Fit, Stretch, Center, CenterFill, Center3Fill, CenterFit, Normal, Tile };

// The rectangles for a picture of picture_width x picture_height laid out in `rect` (several for Tile).
// An empty picture leaves `rects` unchanged. Inflation deflates `rect` on every side first.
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

// The layout in the full rectangle, shared by both draw-mode helpers. Empty for an empty picture.
std::vector<platform::Rect> LayOutDrawMode(const platform::Rect& rect,
                                           int picture_width,
                                           int picture_height,
                                           TDrawMode mode);

}  // namespace orb
