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
#include "lyra/drawing/shape_geometry.h"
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
void InitTransparentBitmap(platform::Bitmap& Bitmap, int Width, int Height);

void GDIFillRectangle(platform::Canvas& Canvas, const TRect& Rect, uint32_t Argb, bool Layered);
void FillRectangleAlpha(platform::Canvas& Canvas, const TRect& Rect, TColor Color, uint8_t Alpha);
void GDIRoundRect(platform::Canvas& Canvas,
                  const FXRoundRect& RoundRect,
                  const std::optional<GDIBrush>& Brush,
                  const std::optional<GDIPen>& Pen);
// The layer GDIRoundRect draws for a filled shape without a pen, for a caller that draws the same shape
// often: drawn with Canvas::Draw at the shape's top-left, it gives the same pixels.
void RoundRectLayer(platform::Bitmap& Layer, int Width, int Height, int Corner, uint32_t Argb);
void GDILine(platform::Canvas& Canvas, const FXLine& Line, const GDIPen& Pen);

// Stretched bitmap drawing with constant opacity; the canvas form never tiles the edges.
void DrawBitmapGDIP(HDC DC,
                    const TRect& Rect,
                    const platform::Bitmap& Bitmap,
                    bool TileEdges,
                    bool HighQuality,
                    uint8_t Opacity);
void DrawBitmapGDIP(platform::Canvas& Canvas,
                    const TRect& Rect,
                    const platform::Bitmap& Bitmap,
                    bool HighQuality,
                    uint8_t Opacity);

// A constant-alpha blend of source_rect of `Source` into dest_rect, source over, ignoring per-pixel alpha.
void CopyRectAlpha(platform::Canvas& Dest,
                   const TRect& DestRect,
                   platform::Canvas& Source,
                   uint8_t Opacity,
                   const TRect& SourceRect);

}  // namespace lyra
