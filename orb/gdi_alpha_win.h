#pragma once
// Any graphic with constant opacity through the platform's own drawing (the GDI+ path is in orb/picture_drawing_win.h).

#include <cstdint>

#include "platform/canvas_win.h"
#include "platform/graphic.h"

namespace orb {

// Nothing without a graphic. Opacity 255 draws plainly; otherwise a bitmap is blended with that constant
// alpha, and any other picture is converted to a bitmap first (a PNG with premultiplied alpha).
void DrawGraphicAlpha(platform::Canvas& canvas,
                      const platform::Rect& rect,
                      const platform::Graphic* graphic,
                      uint8_t opacity);

}  // namespace orb
