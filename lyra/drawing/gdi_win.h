#pragma once
// Anti-aliased shapes, bitmap drawing with GDI+, and the GDI alpha copy, shared by all controls.
// Layered drawing renders the shape into a transparent bitmap first and blends that by its per-pixel alpha,
// so the shape composes over what the canvas holds. The layers are rendered by our own coverage rasteriser
// (lyra/drawing/shape_raster.h) with GDI+'s pixel conventions: some GDI+ implementations (Wine's) do not
// anti-alias at all. A layered shape's margin for its pen is at least one pixel, so thin lines along an axis
// are not lost.

#include <windows.h>

#include <cstdint>
#include <optional>

#include "lyra/core/types.h"
#include "lyra/drawing/geometry.h"
#include "platform/bitmap_win.h"
#include "platform/canvas_win.h"

namespace lyra {

// A solid fill and a solid pen, in GDI+ ARGB (see ToArgb).
struct GDIBrush {
  uint32_t Argb = 0xFF000000u;
};
struct GDIPen {
  uint32_t Argb = 0xFF000000u;
  float Width = 1;
};

// A 32-bit premultiplied bitmap of max(width, 0) x max(height, 0), every byte 0.
void InitTransparentBitmap(platform::Bitmap& bitmap, int width, int height);

void GDIFillRectangle(platform::Canvas& canvas, const TRect& rect, uint32_t argb, bool layered);
void FillRectangleAlpha(platform::Canvas& canvas, const TRect& rect, TColor color, uint8_t alpha);
void GDIRoundRect(platform::Canvas& canvas,
                  const FXRoundRect& round_rect,
                  const std::optional<GDIBrush>& brush,
                  const std::optional<GDIPen>& pen);
// The layer GDIRoundRect draws for a filled shape without a pen, for a caller that draws the same shape
// often: drawn with Canvas::Draw at the shape's top-left, it gives the same pixels.
void RoundRectLayer(platform::Bitmap& layer, int width, int height, int corner, uint32_t argb);
void GDILine(platform::Canvas& canvas, const FXLine& line, const GDIPen& pen);

// Stretched bitmap drawing with constant opacity; the canvas form never tiles the edges.
void DrawBitmapGDIP(HDC dc,
                    const TRect& rect,
                    const platform::Bitmap& bitmap,
                    bool tile_edges,
                    bool high_quality,
                    uint8_t opacity);
void DrawBitmapGDIP(platform::Canvas& canvas,
                    const TRect& rect,
                    const platform::Bitmap& bitmap,
                    bool high_quality,
                    uint8_t opacity);

// A constant-alpha blend of source_rect of `source` into dest_rect, source over, ignoring per-pixel alpha.
void CopyRectAlpha(platform::Canvas& dest,
                   const TRect& dest_rect,
                   platform::Canvas& source,
                   uint8_t opacity,
                   const TRect& source_rect);

}  // namespace lyra
