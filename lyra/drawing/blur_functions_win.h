#pragma once
// Gaussian blur of bitmaps: in place, or fast through a reduced copy.

#include "platform/bitmap_win.h"

namespace lyra {

// In-place blur of a 24-bit bitmap; any other format raises std::invalid_argument with
// "GaussianBlur only works for 24-bit bitmaps".
void GaussianBlur(platform::Bitmap& Bitmap, double Radius);

// Blurs a copy reduced by `Downscale` (never below 4 x 4 pixels) and stretches it back over the bitmap.
void BlurBitmap(platform::Bitmap& Bitmap, int Downscale, bool HighQualityScale, double Radius);

}  // namespace lyra
