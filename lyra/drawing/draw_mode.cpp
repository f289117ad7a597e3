#include "lyra/drawing/draw_mode.h"

namespace lyra {

void GetDrawModeRects(const platform::Rect& rect,
                      int picture_width,
                      int picture_height,
                      TDrawMode mode,
                      std::vector<platform::Rect>& rects,
                      int inflation) {
  if (picture_width <= 0 || picture_height <= 0)
    return;
  rects = orb::LayOutDrawMode(rect, picture_width, picture_height, mode);
  for (auto& r : rects)
    r = r.Deflate(inflation);
}

void GetDrawModeRects(const platform::Rect& rect,
                      const platform::Graphic* graphic,
                      TDrawMode mode,
                      std::vector<platform::Rect>& rects,
                      int inflation) {
  if (graphic)
    lyra::GetDrawModeRects(rect, graphic->Width(), graphic->Height(), mode, rects, inflation);
}

}  // namespace lyra
