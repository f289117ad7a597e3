/*
 * Lays out a picture with orb::LayOutDrawMode and deflates each resulting rectangle; the graphic
 * overload only supplies the size.
 */
#include "lyra/drawing/draw_mode.h"

namespace lyra {

void GetDrawModeRects(const platform::Rect& Rect,
                      int PictureWidth,
                      int PictureHeight,
                      TDrawMode Mode,
                      std::vector<platform::Rect>& Rects,
                      int Inflation) {
  if (PictureWidth <= 0 || PictureHeight <= 0)
    return;
  // Replaces earlier contents instead of appending. Inflation plays no part in the layout itself.
  Rects = orb::LayOutDrawMode(Rect, PictureWidth, PictureHeight, Mode);
  for (auto& r : Rects)
    r = r.Deflate(Inflation);
}

void GetDrawModeRects(const platform::Rect& Rect,
                      const platform::Graphic* Graphic,
                      TDrawMode Mode,
                      std::vector<platform::Rect>& Rects,
                      int Inflation) {
  // The pointer must be tested before its size is read.
  if (Graphic)
    lyra::GetDrawModeRects(Rect, Graphic->Width(), Graphic->Height(), Mode, Rects, Inflation);
}

}  // namespace lyra
