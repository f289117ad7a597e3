#pragma once
// Bitmap and picture drawing through GDI+ (through GDI's blend where nothing is resampled), shared by the
// utility pack's image view and the framework.

#include <windows.h>

#include <cstdint>

#include "platform/bitmap_win.h"
#include "platform/canvas_win.h"
#include "platform/picture_win.h"

namespace orb {

// Stretches `bitmap` into `rect` with the given constant opacity. TileEdges mirrors the edge pixels outward
// so that scaling does not fade the borders; HighQuality picks high-quality over high-quality bilinear.
void DrawBitmapGDIP(HDC dc,
                    const platform::Rect& rect,
                    const platform::Bitmap& bitmap,
                    bool tile_edges,
                    bool high_quality,
                    uint8_t opacity);
void DrawBitmapGDIP(platform::Canvas& canvas,
                    const platform::Rect& rect,
                    const platform::Bitmap& bitmap,
                    bool high_quality,
                    uint8_t opacity);

// A picture as a 32-bit bitmap with alpha. No picture, or an empty one, empties the bitmap; a picture
// without alpha or of another depth than 8 bits is converted plainly.
void PngToBitmap32(platform::Bitmap& bitmap, const platform::Picture* picture, bool premultiply);
// A picture as a bitmap that keeps its transparency: PNG through PngToBitmap32, others as they convert.
void PictureToBitmap(platform::Bitmap& bitmap, const platform::Picture& picture);

// Any graphic with constant opacity through GDI+: bitmaps directly, PNG pictures through PngToBitmap32.
void DrawGraphicGDIP(platform::Canvas& canvas,
                     const platform::Rect& rect,
                     const platform::Graphic* graphic,
                     bool high_quality,
                     uint8_t opacity);

}  // namespace orb
