/*
 * Paints rectangles, rounded rectangles, lines and bitmaps onto canvases. Shapes are mostly
 * rasterised in memory at the origin of a ShapeLayer, copied into a premultiplied 32-bit bitmap
 * and drawn at their real position; the unlayered rectangle fill uses a GDI+ brush directly
 * instead. Bitmap drawing is passed on to orb, while CopyRectAlpha relies on plain GDI. The
 * functions that paint here call Changed() on the target canvas afterwards.
 */
#include "lyra/drawing/gdi_win.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "lyra/drawing/shape_raster.h"
#include "lyra/theme/colors.h"
#include "orb/picture_drawing_win.h"
#include "platform/gdiplus_api_win.h"

namespace lyra {
namespace {

using platform::GdiplusApi;

// A GDI+ graphics object with anti-aliasing, freed on leaving.
class Graphics {
 public:
  // Takes ownership of the handle, which may be null: setup and release are then skipped, and
  // callers must test get() before drawing.
  Graphics(const GdiplusApi& Api, Gdiplus::GpGraphics* Graphics) : api_(Api), graphics_(Graphics) {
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
  // Held by reference, so the API table must outlive this object, whose destructor still calls
  // through it.
  const GdiplusApi& api_;
  Gdiplus::GpGraphics* graphics_;
};

Gdiplus::GpGraphics* OnDc(const GdiplusApi& Api, HDC DC) {
  Gdiplus::GpGraphics* graphics = nullptr;
  if (DC)
    Api.GdipCreateFromHDC(DC, &graphics);
  return graphics;
}

// Blends a rendered layer onto the canvas by its per-pixel alpha, through a bitmap prepared as a
// transparent layer.
void LayerToBitmap(const ShapeLayer& Shape, platform::Bitmap& Layer) {
  // Must come before the copy: it gives the bitmap the layer's size and the four bytes per pixel
  // that the row length below counts on.
  InitTransparentBitmap(Layer, Shape.width, Shape.height);
  for (int y = 0; y < Shape.height; ++y) {
    // Layer rows are contiguous from the top, but the bitmap's rows may be stored in another
    // order, so each goes through ScanLine.
    std::memcpy(Layer.ScanLine(y), &Shape.pixels[static_cast<size_t>(y) * static_cast<size_t>(Shape.width)],
                static_cast<size_t>(Shape.width) * 4);
  }
}

void DrawLayer(platform::Canvas& Canvas, const ShapeLayer& Shape, TPoint At) {
  // An empty layer has no first pixel to copy from and nothing to show.
  if (!Canvas.Handle() || Shape.width <= 0 || Shape.height <= 0)
    return;
  platform::Bitmap layer;
  LayerToBitmap(Shape, layer);
  Canvas.Draw(At.X, At.Y, layer);
}

// The margin a pen needs around a shape's layer. At least a pixel, so that a thin line along an axis
// keeps a layer to land in and anti-aliased edges are not cut.
int PenMargin(float Width) {
  // The fraction is dropped: a width of 2.7 gives 2, and 0.5 gives 0, raised to 1.
  return std::max(1, static_cast<int>(std::trunc(Width)));
}

}  // namespace

void InitTransparentBitmap(platform::Bitmap& Bitmap, int Width, int Height) {
  // Emptying the bitmap first lets both formats change without old pixels being carried along; the
  // final Clear then wipes the new ones.
  Bitmap.SetSize(0, 0);
  Bitmap.SetPixelFormat(platform::PixelFormat::Bits32);
  Bitmap.SetAlphaFormat(platform::AlphaFormat::Premultiplied);
  Bitmap.SetSize(Width, Height);
  Bitmap.Clear();
}

void GDIFillRectangle(platform::Canvas& Canvas, const TRect& Rect, uint32_t Argb, bool Layered) {
  if (!Canvas.Handle())
    return;
  if (Layered) {
    // The layer has its own coordinates, so the rectangle is rasterised at 0, 0 and its position
    // is applied only when the layer is drawn.
    ShapeLayer layer(Rect.Width(), Rect.Height());
    RasterRoundRect(layer, MakeRoundRect(TRect::FromSize(0, 0, Rect.Width(), Rect.Height()), 0), Argb, std::nullopt);
    DrawLayer(Canvas, layer, Rect.TopLeft());
  } else {
    const GdiplusApi* api = platform::GetGdiplus();
    if (!api)
      return;
    Graphics graphics(*api, OnDc(*api, Canvas.Handle()));
    Gdiplus::GpSolidFill* brush = nullptr;
    // If no graphics object could be made, the brush stays null and the fill below is skipped.
    if (graphics.get())
      api->GdipCreateSolidFill(Argb, &brush);
    if (brush) {
      api->GdipFillRectangle(graphics.get(), brush, static_cast<float>(Rect.Left), static_cast<float>(Rect.Top),
                             static_cast<float>(Rect.Width()), static_cast<float>(Rect.Height()));
      api->GdipDeleteBrush(brush);
    }
  }
  Canvas.Changed();
}

void FillRectangleAlpha(platform::Canvas& Canvas, const TRect& Rect, TColor Color, uint8_t Alpha) {
  GDIFillRectangle(Canvas, Rect, ToArgb(Color, Alpha), true);
}

void GDIRoundRect(platform::Canvas& Canvas,
                  const FXRoundRect& RoundRect,
                  const std::optional<GDIBrush>& Brush,
                  const std::optional<GDIPen>& Pen) {
  // The layer grows by the margin on all sides and is drawn that much further up and left. A 100 x
  // 50 shape at 10, 20 with a pen of width 2 gets a 104 x 54 layer, sits at 2, 2 inside it, and
  // the layer lands at 8, 18.
  const int w = Pen ? PenMargin(Pen->Width) : 0;
  FXRoundRect shape = RoundRect;
  shape.Rect = TRect::FromSize(w, w, RoundRect.Width(), RoundRect.Height());
  ShapeLayer layer(RoundRect.Width() + 2 * w, RoundRect.Height() + 2 * w);
  std::optional<uint32_t> fill;
  if (Brush)
    fill = Brush->Argb;
  std::optional<ShapePen> outline;
  if (Pen)
    outline = ShapePen{Pen->Argb, Pen->Width};
  RasterRoundRect(layer, shape, fill, outline);
  DrawLayer(Canvas, layer, {RoundRect.Left() - w, RoundRect.Top() - w});
  Canvas.Changed();
}

// Renders into the caller's bitmap without painting a canvas; the bitmap's earlier size, format
// and contents are replaced.
void RoundRectLayer(platform::Bitmap& Layer, int Width, int Height, int Corner, uint32_t Argb) {
  ShapeLayer shape(Width, Height);
  RasterRoundRect(shape, MakeRoundRect(TRect::FromSize(0, 0, Width, Height), Corner), Argb, std::nullopt);
  LayerToBitmap(shape, Layer);
}

void GDILine(platform::Canvas& Canvas, const FXLine& Line, const GDIPen& Pen) {
  const int w = PenMargin(Pen.Width);
  const TRect box = Line.Rect();
  // Moves the box's corner to w, w inside the layer. With box.Left 10 and w 1, dx is -9, so x 10
  // becomes 1; drawing the layer at 9 brings it back to 10.
  const float dx = static_cast<float>(w - box.Left);
  const float dy = static_cast<float>(w - box.Top);
  ShapeLayer layer(box.Width() + 2 * w, box.Height() + 2 * w);
  RasterLine(layer, static_cast<float>(Line.Point1.X) + dx, static_cast<float>(Line.Point1.Y) + dy,
             static_cast<float>(Line.Point2.X) + dx, static_cast<float>(Line.Point2.Y) + dy,
             ShapePen{Pen.Argb, Pen.Width});
  DrawLayer(Canvas, layer, {box.Left - w, box.Top - w});
  Canvas.Changed();
}

void DrawBitmapGDIP(HDC DC,
                    const TRect& Rect,
                    const platform::Bitmap& Bitmap,
                    bool TileEdges,
                    bool HighQuality,
                    uint8_t Opacity) {
  orb::DrawBitmapGDIP(DC, Rect, Bitmap, TileEdges, HighQuality, Opacity);
}

void DrawBitmapGDIP(platform::Canvas& Canvas,
                    const TRect& Rect,
                    const platform::Bitmap& Bitmap,
                    bool HighQuality,
                    uint8_t Opacity) {
  orb::DrawBitmapGDIP(Canvas, Rect, Bitmap, HighQuality, Opacity);
}

void CopyRectAlpha(platform::Canvas& Dest,
                   const TRect& DestRect,
                   platform::Canvas& Source,
                   uint8_t Opacity,
                   const TRect& SourceRect) {
  if (!Dest.Handle() || !Source.Handle())
    return;
  // At full opacity the blend gives the source's pixels; an unstretched copy gives them far faster.
  if (Opacity == 255 && DestRect.Width() == SourceRect.Width() && DestRect.Height() == SourceRect.Height()) {
    BitBlt(Dest.Handle(), DestRect.Left, DestRect.Top, DestRect.Width(), DestRect.Height(), Source.Handle(),
           SourceRect.Left, SourceRect.Top, SRCCOPY);
    Dest.Changed();
    return;
  }
  // The last field is 0, so alpha stored in the source pixels is ignored and Opacity alone sets
  // the mix: 0 leaves the target as it was, 128 gives about half of each.
  const BLENDFUNCTION blend = {AC_SRC_OVER, 0, Opacity, 0};
  GdiAlphaBlend(Dest.Handle(), DestRect.Left, DestRect.Top, DestRect.Width(), DestRect.Height(), Source.Handle(),
                SourceRect.Left, SourceRect.Top, SourceRect.Width(), SourceRect.Height(), blend);
  Dest.Changed();
}

}  // namespace lyra
