#include "orb/gdi_alpha_win.h"

#include "orb/picture_drawing_win.h"
#include "platform/bitmap_win.h"
#include "platform/picture_win.h"

namespace orb {

void DrawGraphicAlpha(platform::Canvas& canvas,
                      const platform::Rect& rect,
                      const platform::Graphic* graphic,
                      uint8_t opacity) {
  if (!graphic || graphic->Empty())
    return;
  if (opacity == 255) {
    canvas.StretchDraw(rect, *graphic);
    return;
  }
  if (const auto* bitmap = dynamic_cast<const platform::Bitmap*>(graphic)) {
    canvas.StretchDraw(rect, *bitmap, opacity);
    return;
  }
  const auto* picture = dynamic_cast<const platform::Picture*>(graphic);
  if (!picture)
    return;
  platform::Bitmap converted;
  // The conversion is repeated on each faded draw, as nothing is cached here.
  PictureToBitmap(converted, *picture);
  canvas.StretchDraw(rect, converted, opacity);
}

}  // namespace orb
