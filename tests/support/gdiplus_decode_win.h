#pragma once
// A picture file decoded by GDI+ through its flat API, the reference our own decoders are held to.

#include <windows.h>
// After windows.h, which they need.
#include <objidl.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdiplus_api_win.h"

namespace testing_support {

struct GdiplusPixels {
  UINT width = 0;
  UINT height = 0;
  std::vector<uint32_t> pixels;
};

// The file as GDI+ decodes it, straight ARGB top row first; empty when it cannot.
inline GdiplusPixels DecodeWithGdiplus(const std::vector<uint8_t>& file) {
  GdiplusPixels decoded;
  const platform::GdiplusApi* api = platform::GetGdiplus();
  HGLOBAL memory = api ? GlobalAlloc(GMEM_MOVEABLE, file.size()) : nullptr;
  if (!memory)
    return decoded;
  std::memcpy(GlobalLock(memory), file.data(), file.size());
  GlobalUnlock(memory);
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
    GlobalFree(memory);
    return decoded;
  }
  Gdiplus::GpBitmap* bitmap = nullptr;
  const Gdiplus::GpStatus status = api->GdipCreateBitmapFromStream(stream, &bitmap);
  stream->Release();
  if (status != Gdiplus::Ok || !bitmap)
    return decoded;
  UINT width = 0, height = 0;
  api->GdipGetImageWidth(bitmap, &width);
  api->GdipGetImageHeight(bitmap, &height);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  Gdiplus::BitmapData data = {};
  data.Width = width;
  data.Height = height;
  data.Stride = static_cast<INT>(width * 4);
  data.PixelFormat = PixelFormat32bppARGB;
  data.Scan0 = pixels.data();
  const Gdiplus::GpRect rect(0, 0, static_cast<INT>(width), static_cast<INT>(height));
  if (api->GdipBitmapLockBits(bitmap, &rect, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                              PixelFormat32bppARGB, &data) == Gdiplus::Ok) {
    api->GdipBitmapUnlockBits(bitmap, &data);
    decoded = {width, height, std::move(pixels)};
  }
  api->GdipDisposeImage(bitmap);
  return decoded;
}

}  // namespace testing_support
