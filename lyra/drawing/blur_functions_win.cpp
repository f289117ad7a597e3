/*
 * Blurs bitmaps by handing their pixels to the portable blur. The fast variant shrinks the image
 * into a 24-bit copy, blurs that and stretches it back, so the radius counts in reduced pixels.
 */
#include "lyra/drawing/blur_functions_win.h"

#include <algorithm>
#include <stdexcept>

#include "lyra/drawing/gaussian_blur.h"
#include "orb/picture_drawing_win.h"

namespace lyra {

void GaussianBlur(platform::Bitmap& Bitmap, double Radius) {
  if (Bitmap.Format() != platform::PixelFormat::Bits24) {
    throw std::invalid_argument("GaussianBlur only works for 24-bit bitmaps");
  }
  if (Bitmap.Empty())
    return;
  // The stride is negative because rows are taken to lie bottom-up in memory, row 0 at the highest
  // address.
  GaussianBlurPixels(Bitmap.ScanLine(0), Bitmap.Width(), Bitmap.Height(), -Bitmap.RowBytes(), Radius);
}

void BlurBitmap(platform::Bitmap& Bitmap, int Downscale, bool HighQualityScale, double Radius) {
  if (Bitmap.Empty())
    return;
  Downscale = std::max(Downscale, 1);
  // With Downscale 4, a 100 x 10 bitmap becomes 25 x 4: 10 / 4 gives 2, raised to 4.
  platform::Bitmap small(std::max(Bitmap.Width() / Downscale, 4), std::max(Bitmap.Height() / Downscale, 4),
                         platform::PixelFormat::Bits24);
  const platform::Rect small_rect{0, 0, small.Width(), small.Height()};
  if (HighQualityScale) {
    orb::DrawBitmapGDIP(small.GetCanvas().Handle(), small_rect, Bitmap, true, false, 255);
  } else {
    small.GetCanvas().StretchDraw(small_rect, static_cast<const platform::Graphic&>(Bitmap));
  }
  GaussianBlur(small, Radius);
  orb::DrawBitmapGDIP(Bitmap.GetCanvas().Handle(), {0, 0, Bitmap.Width(), Bitmap.Height()}, small, true, false, 255);
  Bitmap.GetCanvas().Changed();
}

}  // namespace lyra
