/*
 * Draws anti-aliased rectangles, rounded rectangles and lines on a canvas through GDI+, and blends
 * or forwards bitmap copies. Shapes mostly go through DrawLayered: a cleared 32-bit bitmap is
 * wrapped as a GDI+ image, a callback paints into it in layer coordinates, and the layer is then
 * drawn onto the canvas. Each GDI+ object starts as a null pointer and is tested after creation,
 * so a failed creation skips its part of the drawing without an error. The drawing functions here
 * also do nothing when GDI+ or the canvas handle is unavailable.
 */
#include "lyra/gdi.h"

#include <algorithm>
#include <cmath>

#include "lyra/colors.h"
#include "orb/gdi.h"
#include "platform/gdiplus_api_win.h"

namespace lyra {
namespace {

using platform::GdiplusApi;

// A GDI+ graphics object with anti-aliasing, freed on leaving.
class Graphics {
 public:
  // Takes over the graphics object and deletes it in the destructor. Null is accepted and makes
  // both steps do nothing, so callers test get() before painting. Copying is deleted because two
  // copies would free the same object twice.
  Graphics(const GdiplusApi& api, Gdiplus::GpGraphics* graphics) : api_(api), graphics_(graphics) {
    if (graphics_) api_.GdipSetSmoothingMode(graphics_, Gdiplus::SmoothingModeHighQuality);
  }
  ~Graphics() {
    if (graphics_) api_.GdipDeleteGraphics(graphics_);
  }
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  Gdiplus::GpGraphics* get() const { return graphics_; }

 private:
  const GdiplusApi& api_;
  Gdiplus::GpGraphics* graphics_;
};

// Returns null for a null device context or when GDI+ fails. The caller owns the result and hands
// it to Graphics.
Gdiplus::GpGraphics* OnDc(const GdiplusApi& api, HDC dc) {
  Gdiplus::GpGraphics* graphics = nullptr;
  if (dc) api.GdipCreateFromHDC(dc, &graphics);
  return graphics;
}

// Draws into a transparent layer of the given size through GDI+ over the layer's own memory, so that the
// alpha GDI+ computes lands in the fourth byte, then blends the layer onto the canvas at `at`.
template <typename Paint>
void DrawLayered(platform::Canvas& canvas, int width, int height, TPoint at, Paint paint) {
  const GdiplusApi* api = platform::GetGdiplus();
  if (!api || !canvas.Handle() || width <= 0 || height <= 0) return;
  platform::Bitmap layer;
  InitTransparentBitmap(layer, width, height);
  Gdiplus::GpBitmap* memory = nullptr;
  api->GdipCreateBitmapFromScan0(width, height, static_cast<INT>(-layer.RowBytes()), PixelFormat32bppPARGB,
                                 layer.ScanLine(0), &memory);
  // The inner block ends the graphics object before its image is disposed of, and both are gone
  // before the layer is drawn, so no GDI+ object still refers to the pixels then.
  if (!memory) return;
  {
    Gdiplus::GpGraphics* raw = nullptr;
    api->GdipGetImageGraphicsContext(memory, &raw);
    Graphics graphics(*api, raw);
    if (graphics.get()) paint(*api, graphics.get());
  }
  api->GdipDisposeImage(memory);
  canvas.Draw(at.X, at.Y, layer);
}

// Four quarter arcs closed into one figure; a corner of size 0 is a sharp corner.
void AddRoundRectPath(const GdiplusApi& api, Gdiplus::GpPath* path, const FXRoundRect& r) {
  using Gdiplus::REAL;
  const REAL left = static_cast<REAL>(r.Left());
  const REAL top = static_cast<REAL>(r.Top());
  const REAL right = left + static_cast<REAL>(r.Width());
  const REAL bottom = top + static_cast<REAL>(r.Height());
  // Size is the side of the square around the arc, so it is the corner's diameter: 8 gives a
  // radius of 4. Each arc sweeps 90 degrees clockwise from its start angle, and GDI+ joins it to
  // the previous one with a straight edge. For size 0 a line of no length puts the corner point
  // itself into the path.
  auto corner = [&](int size, REAL x, REAL y, REAL cx, REAL cy, REAL start) {
    if (size > 0) {
      api.GdipAddPathArc(path, x, y, static_cast<REAL>(size), static_cast<REAL>(size), start, 90);
    } else {
      api.GdipAddPathLine(path, cx, cy, cx, cy);
    }
  };
  corner(r.RoundTL, left, top, left, top, 180);
  // The square is moved in by its own size so that the arc touches the outer edges: with right at
  // 100 and RoundTR 8 it starts at 92.
  corner(r.RoundTR, right - static_cast<REAL>(r.RoundTR), top, right, top, 270);
  corner(r.RoundBR, right - static_cast<REAL>(r.RoundBR), bottom - static_cast<REAL>(r.RoundBR), right, bottom, 0);
  corner(r.RoundBL, left, bottom - static_cast<REAL>(r.RoundBL), left, bottom, 90);
  api.GdipClosePathFigure(path);
}

// The margin a pen needs around a shape's layer. At least a pixel, so that a thin line along an axis
// keeps a layer to land in and anti-aliased edges are not cut.
int PenMargin(float width) { return std::max(1, static_cast<int>(std::trunc(width))); }

}  // namespace

void InitTransparentBitmap(platform::Bitmap& bitmap, int width, int height) {
  // Emptied first, so that the format changes meet no old pixels. Clear comes last because it
  // needs the new pixels, and a layer left uncleared would blend leftovers onto the canvas.
  bitmap.SetSize(0, 0);
  bitmap.SetPixelFormat(platform::PixelFormat::Bits32);
  bitmap.SetAlphaFormat(platform::AlphaFormat::Premultiplied);
  bitmap.SetSize(width, height);
  bitmap.Clear();
}

void GDIFillRectangle(platform::Canvas& canvas, const TRect& rect, uint32_t argb, bool layered) {
  const GdiplusApi* api = platform::GetGdiplus();
  if (!api || !canvas.Handle()) return;
  auto fill = [argb](const GdiplusApi& a, Gdiplus::GpGraphics* g, float x, float y, float w, float h) {
    Gdiplus::GpSolidFill* brush = nullptr;
    a.GdipCreateSolidFill(argb, &brush);
    if (!brush) return;
    a.GdipFillRectangle(g, brush, x, y, w, h);
    a.GdipDeleteBrush(brush);
  };
  const float w = static_cast<float>(rect.Width());
  const float h = static_cast<float>(rect.Height());
  // Inside a layer the rectangle starts at 0, 0, since the layer itself is placed at the top left
  // corner; drawn directly, it keeps its canvas coordinates.
  if (layered) {
    DrawLayered(canvas, rect.Width(), rect.Height(), rect.TopLeft(),
                [&](const GdiplusApi& a, Gdiplus::GpGraphics* g) { fill(a, g, 0, 0, w, h); });
  } else {
    Graphics graphics(*api, OnDc(*api, canvas.Handle()));
    if (graphics.get()) fill(*api, graphics.get(), static_cast<float>(rect.Left), static_cast<float>(rect.Top), w, h);
  }
  canvas.Changed();
}

void FillRectangleAlpha(platform::Canvas& canvas, const TRect& rect, TColor color, uint8_t alpha) {
  GDIFillRectangle(canvas, rect, ToArgb(color, alpha), true);
}

void GDIRoundRect(platform::Canvas& canvas, const FXRoundRect& round_rect, const std::optional<GDIBrush>& brush,
                  const std::optional<GDIPen>& pen) {
  // The margin leaves room for the part of the outline outside the shape. A pen of width 2.5 gives
  // 2: the layer grows by 4 each way, the shape starts at 2, 2 and the layer is placed 2 further
  // left and up. Without a pen there is no margin.
  const int w = pen ? PenMargin(pen->Width) : 0;
  FXRoundRect shape = round_rect;
  shape.Rect = TRect::FromSize(w, w, round_rect.Width(), round_rect.Height());
  DrawLayered(canvas, round_rect.Width() + 2 * w, round_rect.Height() + 2 * w,
              {round_rect.Left() - w, round_rect.Top() - w}, [&](const GdiplusApi& api, Gdiplus::GpGraphics* g) {
                Gdiplus::GpPath* path = nullptr;
                api.GdipCreatePath(Gdiplus::FillModeAlternate, &path);
                if (!path) return;
                AddRoundRectPath(api, path, shape);
                // Filled before it is outlined, because the pen straddles the edge and the fill
                // would otherwise cover its inner half.
                if (brush) {
                  Gdiplus::GpSolidFill* fill = nullptr;
                  api.GdipCreateSolidFill(brush->Argb, &fill);
                  if (fill) {
                    api.GdipFillPath(g, fill, path);
                    api.GdipDeleteBrush(fill);
                  }
                }
                if (pen) {
                  Gdiplus::GpPen* outline = nullptr;
                  api.GdipCreatePen1(pen->Argb, pen->Width, Gdiplus::UnitWorld, &outline);
                  if (outline) {
                    api.GdipDrawPath(g, outline, path);
                    api.GdipDeletePen(outline);
                  }
                }
                api.GdipDeletePath(path);
              });
  canvas.Changed();
}

void GDILine(platform::Canvas& canvas, const FXLine& line, const GDIPen& pen) {
  const int w = PenMargin(pen.Width);
  const TRect box = line.Rect();
  // Shifts canvas coordinates into the layer. With box.Left 50 and a pen of width 1, dx is -49, so
  // x = 50 lands on 1, and the layer is drawn back at 49. The margin also gives a horizontal or
  // vertical line, whose box has no thickness, a layer to be drawn in.
  const float dx = static_cast<float>(w - box.Left);
  const float dy = static_cast<float>(w - box.Top);
  DrawLayered(canvas, box.Width() + 2 * w, box.Height() + 2 * w, {box.Left - w, box.Top - w},
              [&](const GdiplusApi& api, Gdiplus::GpGraphics* g) {
                Gdiplus::GpPen* stroke = nullptr;
                api.GdipCreatePen1(pen.Argb, pen.Width, Gdiplus::UnitWorld, &stroke);
                if (!stroke) return;
                api.GdipDrawLine(g, stroke, static_cast<float>(line.Point1.X) + dx,
                                 static_cast<float>(line.Point1.Y) + dy, static_cast<float>(line.Point2.X) + dx,
                                 static_cast<float>(line.Point2.Y) + dy);
                api.GdipDeletePen(stroke);
              });
  canvas.Changed();
}

void DrawBitmapGDIP(HDC dc, const TRect& rect, const platform::Bitmap& bitmap, bool tile_edges, bool high_quality,
                    uint8_t opacity) {
  orb::DrawBitmapGDIP(dc, rect, bitmap, tile_edges, high_quality, opacity);
}

void DrawBitmapGDIP(platform::Canvas& canvas, const TRect& rect, const platform::Bitmap& bitmap, bool high_quality,
                    uint8_t opacity) {
  orb::DrawBitmapGDIP(canvas, rect, bitmap, high_quality, opacity);
}

void CopyRectAlpha(platform::Canvas& dest, const TRect& dest_rect, platform::Canvas& source, uint8_t opacity,
                   const TRect& source_rect) {
  if (!dest.Handle() || !source.Handle()) return;
  // The zero alpha format makes the blend ignore the source's fourth byte, so opacity alone sets
  // the mix: 255 replaces the destination, 0 leaves it as it was. Rectangles of different sizes
  // are stretched.
  const BLENDFUNCTION blend = {AC_SRC_OVER, 0, opacity, 0};
  GdiAlphaBlend(dest.Handle(), dest_rect.Left, dest_rect.Top, dest_rect.Width(), dest_rect.Height(), source.Handle(),
                source_rect.Left, source_rect.Top, source_rect.Width(), source_rect.Height(), blend);
  dest.Changed();
}

}  // namespace lyra
