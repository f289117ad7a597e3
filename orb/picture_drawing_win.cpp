#include "orb/picture_drawing_win.h"

#include "platform/gdiplus_api_win.h"

namespace orb {

using platform::Bitmap;
using platform::GdiplusApi;

namespace {

// At its own size a picture is not resampled, so the quality settings change nothing and GDI's blend gives
// the pixels GDI+ would (GDI+ itself ends in the same blend on a device context) without starting GDI+,
// which costs a process close to a megabyte. Mirrored, scaled, faded or tiled drawing stays with GDI+.
bool Unscaled(const platform::Rect& rect, int width, int height) {
  return rect.Width() == width && rect.Height() == height;
}

// A PNG without alpha holds opaque pixels (alpha 255), which go to the device as they are.
void CopyOpaquePixels(HDC dc, const platform::Rect& rect, const platform::Picture& picture) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = picture.Width();
  info.bmiHeader.biHeight = -picture.Height();  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, rect.Left, rect.Top, static_cast<DWORD>(picture.Width()), static_cast<DWORD>(picture.Height()),
                    0, 0, 0, static_cast<UINT>(picture.Height()), picture.Pixels(), &info, DIB_RGB_COLORS);
}

}  // namespace

void DrawBitmapGDIP(HDC dc,
                    const platform::Rect& rect,
                    const Bitmap& bitmap,
                    bool tile_edges,
                    bool high_quality,
                    uint8_t opacity) {
  if (!dc || bitmap.Empty())
    return;
  const int w = bitmap.Width();
  const int h = bitmap.Height();
  if (!tile_edges && opacity == 255 && Unscaled(rect, w, h) && bitmap.Format() == platform::PixelFormat::Bits32 &&
      bitmap.Alpha() == platform::AlphaFormat::Premultiplied) {
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, rect.Left, rect.Top, w, h, bitmap.MemoryDC(), 0, 0, w, h, blend);
    return;
  }
  const GdiplusApi* api = platform::GetGdiplus();
  if (!api)
    return;
  // GDI+ reads the memory as it stands; whatever GDI still has queued must be in it.
  GdiFlush();
  Gdiplus::GpBitmap* source = nullptr;
  BYTE* top_row = const_cast<BYTE*>(bitmap.ScanLine(0));
  const INT stride = static_cast<INT>(-bitmap.RowBytes());  // bottom-up memory, walked from the top row
  if (bitmap.Format() == platform::PixelFormat::Bits32) {
    // A fourth byte that is declared meaningless must not make the picture transparent.
    const Gdiplus::PixelFormat format = bitmap.Alpha() == platform::AlphaFormat::Ignored    ? PixelFormat32bppRGB
                                        : bitmap.Alpha() == platform::AlphaFormat::Straight ? PixelFormat32bppARGB
                                                                                            : PixelFormat32bppPARGB;
    api->GdipCreateBitmapFromScan0(w, h, stride, format, top_row, &source);
  } else {
    api->GdipCreateBitmapFromScan0(w, h, stride, PixelFormat24bppRGB, top_row, &source);
  }
  if (!source)
    return;

  Gdiplus::GpGraphics* graphics = nullptr;
  if (api->GdipCreateFromHDC(dc, &graphics) == Gdiplus::Ok && graphics) {
    api->GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeDefault);
    api->GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHalf);
    api->GdipSetInterpolationMode(
        graphics, high_quality ? Gdiplus::InterpolationModeHighQuality : Gdiplus::InterpolationModeHighQualityBilinear);
    if (tile_edges || opacity != 255) {
      Gdiplus::GpImageAttributes* attributes = nullptr;
      api->GdipCreateImageAttributes(&attributes);
      if (attributes) {
        Gdiplus::ColorMatrix matrix = {};
        for (int i = 0; i < 5; ++i)
          matrix.m[i][i] = 1;
        matrix.m[3][3] = opacity / 255.0f;
        api->GdipSetImageAttributesColorMatrix(attributes, Gdiplus::ColorAdjustTypeDefault, TRUE, &matrix, nullptr,
                                               Gdiplus::ColorMatrixFlagsDefault);
        if (tile_edges) {
          api->GdipSetImageAttributesWrapMode(attributes, Gdiplus::WrapModeTileFlipXY, 0, FALSE);
        }
        api->GdipDrawImageRectRect(graphics, source, static_cast<Gdiplus::REAL>(rect.Left),
                                   static_cast<Gdiplus::REAL>(rect.Top), static_cast<Gdiplus::REAL>(rect.Width()),
                                   static_cast<Gdiplus::REAL>(rect.Height()), 0, 0, static_cast<Gdiplus::REAL>(w),
                                   static_cast<Gdiplus::REAL>(h), Gdiplus::UnitPixel, attributes, nullptr, nullptr);
        api->GdipDisposeImageAttributes(attributes);
      }
    } else {
      api->GdipDrawImageRectI(graphics, source, rect.Left, rect.Top, rect.Width(), rect.Height());
    }
    api->GdipDeleteGraphics(graphics);
  }
  api->GdipDisposeImage(source);
}

void DrawBitmapGDIP(platform::Canvas& canvas,
                    const platform::Rect& rect,
                    const Bitmap& bitmap,
                    bool high_quality,
                    uint8_t opacity) {
  DrawBitmapGDIP(canvas.Handle(), rect, bitmap, false, high_quality, opacity);
  canvas.Changed();
}

void PngToBitmap32(Bitmap& bitmap, const platform::Picture* picture, bool premultiply) {
  if (!picture || picture->Empty()) {
    bitmap.SetSize(0, 0);
    return;
  }
  if (!picture->HasAlpha() || picture->BitDepth() != 8) {
    picture->AssignTo(bitmap);
    return;
  }
  picture->ToBitmap32(bitmap, premultiply);
}

void DrawGraphicGDIP(platform::Canvas& canvas,
                     const platform::Rect& rect,
                     const platform::Graphic* graphic,
                     bool high_quality,
                     uint8_t opacity) {
  if (!graphic || graphic->Empty())
    return;
  if (const auto* bitmap = dynamic_cast<const Bitmap*>(graphic)) {
    DrawBitmapGDIP(canvas, rect, *bitmap, high_quality, opacity);
    return;
  }
  const auto* picture = dynamic_cast<const platform::Picture*>(graphic);
  if (!picture)
    return;
  if (opacity == 255 && !picture->HasAlpha() && picture->Format() == platform::PictureFormat::Png && canvas.Handle() &&
      Unscaled(rect, picture->Width(), picture->Height())) {
    CopyOpaquePixels(canvas.Handle(), rect, *picture);
    canvas.Changed();
    return;
  }
  Bitmap converted;
  PictureToBitmap(converted, *picture);
  DrawBitmapGDIP(canvas, rect, converted, high_quality, opacity);
}

void PictureToBitmap(Bitmap& bitmap, const platform::Picture& picture) {
  if (picture.Format() == platform::PictureFormat::Png) {
    PngToBitmap32(bitmap, &picture, true);
  } else {
    picture.AssignTo(bitmap);
  }
}

}  // namespace orb
