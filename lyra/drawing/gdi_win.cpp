#include "lyra/drawing/gdi_win.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "lyra/drawing/shape_raster.h"
#include "lyra/theme/colors.h"
#include "orb/gdi_win.h"
#include "platform/gdiplus_api_win.h"

namespace lyra {
namespace {

using platform::GdiplusApi;

// A GDI+ graphics object with anti-aliasing, freed on leaving.
class Graphics {
 public:
  Graphics(const GdiplusApi& api, Gdiplus::GpGraphics* graphics) : api_(api), graphics_(graphics) {
    if (graphics_)
      api_.GdipSetSmoothingMode(graphics_, Gdiplus::SmoothingModeHighQuality);
  }
  ~Graphics() {
    if (graphics_)
      api_.GdipDeleteGraphics(graphics_);
  }
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  Gdiplus::GpGraphics* get() const { return graphics_; }

 private:
  const GdiplusApi& api_;
  Gdiplus::GpGraphics* graphics_;
};

Gdiplus::GpGraphics* OnDc(const GdiplusApi& api, HDC dc) {
  Gdiplus::GpGraphics* graphics = nullptr;
  if (dc)
    api.GdipCreateFromHDC(dc, &graphics);
  return graphics;
}

// Blends a rendered layer onto the canvas by its per-pixel alpha, through a bitmap prepared as a
// transparent layer.
void LayerToBitmap(const ShapeLayer& shape, platform::Bitmap& layer) {
  InitTransparentBitmap(layer, shape.width, shape.height);
  for (int y = 0; y < shape.height; ++y) {
    std::memcpy(layer.ScanLine(y), &shape.pixels[static_cast<size_t>(y) * static_cast<size_t>(shape.width)],
                static_cast<size_t>(shape.width) * 4);
  }
}

void DrawLayer(platform::Canvas& canvas, const ShapeLayer& shape, TPoint at) {
  if (!canvas.Handle() || shape.width <= 0 || shape.height <= 0)
    return;
  platform::Bitmap layer;
  LayerToBitmap(shape, layer);
  canvas.Draw(at.X, at.Y, layer);
}

// The margin a pen needs around a shape's layer. At least a pixel, so that a thin line along an axis
// keeps a layer to land in and anti-aliased edges are not cut.
int PenMargin(float width) {
  return std::max(1, static_cast<int>(std::trunc(width)));
}

}  // namespace

void InitTransparentBitmap(platform::Bitmap& bitmap, int width, int height) {
  bitmap.SetSize(0, 0);
  bitmap.SetPixelFormat(platform::PixelFormat::Bits32);
  bitmap.SetAlphaFormat(platform::AlphaFormat::Premultiplied);
  bitmap.SetSize(width, height);
  bitmap.Clear();
}

void GDIFillRectangle(platform::Canvas& canvas, const TRect& rect, uint32_t argb, bool layered) {
  if (!canvas.Handle())
    return;
  if (layered) {
    ShapeLayer layer(rect.Width(), rect.Height());
    RasterRoundRect(layer, MakeRoundRect(TRect::FromSize(0, 0, rect.Width(), rect.Height()), 0), argb, std::nullopt);
    DrawLayer(canvas, layer, rect.TopLeft());
  } else {
    const GdiplusApi* api = platform::GetGdiplus();
    if (!api)
      return;
    Graphics graphics(*api, OnDc(*api, canvas.Handle()));
    Gdiplus::GpSolidFill* brush = nullptr;
    if (graphics.get())
      api->GdipCreateSolidFill(argb, &brush);
    if (brush) {
      api->GdipFillRectangle(graphics.get(), brush, static_cast<float>(rect.Left), static_cast<float>(rect.Top),
                             static_cast<float>(rect.Width()), static_cast<float>(rect.Height()));
      api->GdipDeleteBrush(brush);
    }
  }
  canvas.Changed();
}

void FillRectangleAlpha(platform::Canvas& canvas, const TRect& rect, TColor color, uint8_t alpha) {
  GDIFillRectangle(canvas, rect, ToArgb(color, alpha), true);
}

void GDIRoundRect(platform::Canvas& canvas,
                  const FXRoundRect& round_rect,
                  const std::optional<GDIBrush>& brush,
                  const std::optional<GDIPen>& pen) {
  const int w = pen ? PenMargin(pen->Width) : 0;
  FXRoundRect shape = round_rect;
  shape.Rect = TRect::FromSize(w, w, round_rect.Width(), round_rect.Height());
  ShapeLayer layer(round_rect.Width() + 2 * w, round_rect.Height() + 2 * w);
  std::optional<uint32_t> fill;
  if (brush)
    fill = brush->Argb;
  std::optional<ShapePen> outline;
  if (pen)
    outline = ShapePen{pen->Argb, pen->Width};
  RasterRoundRect(layer, shape, fill, outline);
  DrawLayer(canvas, layer, {round_rect.Left() - w, round_rect.Top() - w});
  canvas.Changed();
}

void RoundRectLayer(platform::Bitmap& layer, int width, int height, int corner, uint32_t argb) {
  ShapeLayer shape(width, height);
  RasterRoundRect(shape, MakeRoundRect(TRect::FromSize(0, 0, width, height), corner), argb, std::nullopt);
  LayerToBitmap(shape, layer);
}

void GDILine(platform::Canvas& canvas, const FXLine& line, const GDIPen& pen) {
  const int w = PenMargin(pen.Width);
  const TRect box = line.Rect();
  const float dx = static_cast<float>(w - box.Left);
  const float dy = static_cast<float>(w - box.Top);
  ShapeLayer layer(box.Width() + 2 * w, box.Height() + 2 * w);
  RasterLine(layer, static_cast<float>(line.Point1.X) + dx, static_cast<float>(line.Point1.Y) + dy,
             static_cast<float>(line.Point2.X) + dx, static_cast<float>(line.Point2.Y) + dy,
             ShapePen{pen.Argb, pen.Width});
  DrawLayer(canvas, layer, {box.Left - w, box.Top - w});
  canvas.Changed();
}

void DrawBitmapGDIP(HDC dc,
                    const TRect& rect,
                    const platform::Bitmap& bitmap,
                    bool tile_edges,
                    bool high_quality,
                    uint8_t opacity) {
  orb::DrawBitmapGDIP(dc, rect, bitmap, tile_edges, high_quality, opacity);
}

void DrawBitmapGDIP(platform::Canvas& canvas,
                    const TRect& rect,
                    const platform::Bitmap& bitmap,
                    bool high_quality,
                    uint8_t opacity) {
  orb::DrawBitmapGDIP(canvas, rect, bitmap, high_quality, opacity);
}

void CopyRectAlpha(platform::Canvas& dest,
                   const TRect& dest_rect,
                   platform::Canvas& source,
                   uint8_t opacity,
                   const TRect& source_rect) {
  if (!dest.Handle() || !source.Handle())
    return;
  // At full opacity the blend gives the source's pixels; an unstretched copy gives them far faster.
  if (opacity == 255 && dest_rect.Width() == source_rect.Width() && dest_rect.Height() == source_rect.Height()) {
    BitBlt(dest.Handle(), dest_rect.Left, dest_rect.Top, dest_rect.Width(), dest_rect.Height(), source.Handle(),
           source_rect.Left, source_rect.Top, SRCCOPY);
    dest.Changed();
    return;
  }
  const BLENDFUNCTION blend = {AC_SRC_OVER, 0, opacity, 0};
  GdiAlphaBlend(dest.Handle(), dest_rect.Left, dest_rect.Top, dest_rect.Width(), dest_rect.Height(), source.Handle(),
                source_rect.Left, source_rect.Top, source_rect.Width(), source_rect.Height(), blend);
  dest.Changed();
}

}  // namespace lyra
