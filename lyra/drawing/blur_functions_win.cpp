#include "lyra/drawing/blur_functions_win.h"

#include <algorithm>
#include <stdexcept>

#include "lyra/drawing/gaussian_blur.h"
#include "orb/gdi_win.h"

namespace lyra {

void GaussianBlur(platform::Bitmap& bitmap, double radius) {
  if (bitmap.Format() != platform::PixelFormat::Bits24) {
    throw std::invalid_argument("GaussianBlur only works for 24-bit bitmaps");
  }
  if (bitmap.Empty())
    return;
  GaussianBlurPixels(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), -bitmap.RowBytes(), radius);
}

void BlurBitmap(platform::Bitmap& bitmap, int downscale, bool high_quality_scale, double radius) {
  if (bitmap.Empty())
    return;
  downscale = std::max(downscale, 1);
  platform::Bitmap small(std::max(bitmap.Width() / downscale, 4), std::max(bitmap.Height() / downscale, 4),
                         platform::PixelFormat::Bits24);
  const platform::Rect small_rect{0, 0, small.Width(), small.Height()};
  if (high_quality_scale) {
    orb::DrawBitmapGDIP(small.GetCanvas().Handle(), small_rect, bitmap, true, false, 255);
  } else {
    small.GetCanvas().StretchDraw(small_rect, static_cast<const platform::Graphic&>(bitmap));
  }
  GaussianBlur(small, radius);
  orb::DrawBitmapGDIP(bitmap.GetCanvas().Handle(), {0, 0, bitmap.Width(), bitmap.Height()}, small, true, false, 255);
  bitmap.GetCanvas().Changed();
}

}  // namespace lyra
