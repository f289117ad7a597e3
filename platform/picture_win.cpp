/*
 * Turns encoded pictures and icon handles into plain 32-bit pixel frames, and those frames into
 * bitmaps. FromFile reads the bytes and hands them to FromBytes, which sends a PNG to FromPng and
 * everything else through GDI+; FromIcon reads the icon's bitmaps through GDI. Each of these
 * routes either throws OsError or returns a picture with at least one frame, which SetActiveFrame
 * and Pixels rely on. Drawing goes through AssignTo, which picks the bitmap's layout by whether
 * the picture has alpha.
 */
#include "platform/picture_win.h"

#include <objidl.h>

#include <algorithm>
#include <cstring>

#include "platform/bitmap_win.h"
#include "platform/files_win.h"
#include "platform/gdiplus_api_win.h"
#include "platform/os_error.h"
#include "platform/png_decoder.h"

namespace platform {
namespace {

// The GDI+ image formats differ in their first field only.
PictureFormat FormatOf(const GUID& raw) {
  // The part the formats share; its first field is a placeholder and is not compared.
  static const GUID kTail = {0, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
  if (raw.Data2 != kTail.Data2 || raw.Data3 != kTail.Data3 || std::memcmp(raw.Data4, kTail.Data4, 8) != 0) {
    return PictureFormat::Other;
  }
  switch (raw.Data1) {
    case 0xb96b3caa:  // memory bitmap
    case 0xb96b3cab:
      return PictureFormat::Bmp;
    case 0xb96b3cae:
      return PictureFormat::Jpeg;
    case 0xb96b3caf:
      return PictureFormat::Png;
    case 0xb96b3cb0:
      return PictureFormat::Gif;
    case 0xb96b3cb5:
      return PictureFormat::Icon;
    default:
      return PictureFormat::Other;
  }
}

// Bits per sample, not per pixel: 48-bit RGB gives 16, and the usual 24-bit and 32-bit formats
// fall to the default of 8.
int BitDepthOf(Gdiplus::PixelFormat format) {
  switch (format) {
    case PixelFormat1bppIndexed:
      return 1;
    case PixelFormat4bppIndexed:
      return 4;
    case PixelFormat16bppGrayScale:
    case PixelFormat48bppRGB:
    case PixelFormat64bppARGB:
    case PixelFormat64bppPARGB:
      return 16;
    default:
      return 8;
  }
}

// Disposes of the GDI+ bitmap however FromBytes is left, by a throw as well as by a return. It
// keeps a reference to `api`, which must outlive it.
class Image {
 public:
  Image(const GdiplusApi& api, Gdiplus::GpBitmap* bitmap) : api_(api), bitmap_(bitmap) {}
  ~Image() {
    if (bitmap_)
      api_.GdipDisposeImage(bitmap_);
  }
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  Gdiplus::GpBitmap* get() const { return bitmap_; }

 private:
  const GdiplusApi& api_;
  Gdiplus::GpBitmap* bitmap_;
};

// Copies the active frame out as straight BGRA, whatever format the bitmap has. With
// ImageLockModeUserInputBuf GDI+ writes into the buffer at Scan0 instead of one of its own, so the
// stride must match the vector: width * 4 with no padding, 400 bytes for a row of 100 pixels.
std::vector<uint32_t> ReadPixels(const GdiplusApi& api, Gdiplus::GpBitmap* bitmap, int width, int height) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  Gdiplus::BitmapData data = {};
  data.Width = static_cast<UINT>(width);
  data.Height = static_cast<UINT>(height);
  data.Stride = width * 4;
  data.PixelFormat = PixelFormat32bppARGB;
  data.Scan0 = pixels.data();
  const Gdiplus::GpRect rect(0, 0, width, height);
  if (api.GdipBitmapLockBits(bitmap, &rect, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                             PixelFormat32bppARGB, &data) != Gdiplus::Ok) {
    throw OsError(L"Cannot decode the picture");
  }
  api.GdipBitmapUnlockBits(bitmap, &data);
  return pixels;
}

// Frame delays of an animation in milliseconds (the file stores hundredths of a second).
std::vector<int> FrameDelays(const GdiplusApi& api, Gdiplus::GpBitmap* bitmap) {
  std::vector<int> delays;
  UINT size = 0;
  // The size covers the PropertyItem and the values behind it, so one smaller than the structure
  // cannot be read as an item. A picture without delays gives an empty list, not an error.
  if (api.GdipGetPropertyItemSize(bitmap, PropertyTagFrameDelay, &size) != Gdiplus::Ok ||
      size < sizeof(Gdiplus::PropertyItem)) {
    return delays;
  }
  std::vector<uint8_t> buffer(size);
  auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
  if (api.GdipGetPropertyItem(bitmap, PropertyTagFrameDelay, size, item) != Gdiplus::Ok || !item->value) {
    return delays;
  }
  const size_t count = item->length / sizeof(LONG);
  // The item's own length is not enough to go by: the loop also stops at the end of the buffer. A
  // length of 16 bytes claims 4 delays, but with 12 bytes left after `value` only 3 are read.
  const size_t available = (buffer.data() + size - static_cast<uint8_t*>(item->value)) / sizeof(LONG);
  const LONG* values = static_cast<const LONG*>(item->value);
  for (size_t i = 0; i < std::min(count, available); ++i)
    delays.push_back(static_cast<int>(values[i]) * 10);
  return delays;
}

}  // namespace

std::unique_ptr<Picture> Picture::FromBytes(const void* data, size_t size) {
  if (IsPng(data, size))
    return FromPng(data, size);
  const GdiplusApi* api = GetGdiplus();
  if (!api)
    throw OsError(L"GDI+ is not available");
  if (!data || size == 0 || size > 0x7FFFFFFF)
    throw OsError(L"Cannot decode the picture");
  // The stream needs a movable global block. It holds a copy, so the stream does not depend on the
  // caller's bytes.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!memory)
    throw OsError(L"Out of memory", GetLastError());
  void* target = GlobalLock(memory);
  std::memcpy(target, data, size);
  GlobalUnlock(memory);
  IStream* stream = nullptr;
  // TRUE makes the stream free the block with its last reference. Only when no stream was made
  // does the block still have to be freed here.
  if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
    GlobalFree(memory);
    throw OsError(L"Cannot read the picture");
  }
  Gdiplus::GpBitmap* decoded = nullptr;
  const Gdiplus::GpStatus status = api->GdipCreateBitmapFromStream(stream, &decoded);
  stream->Release();
  if (status != Gdiplus::Ok || !decoded)
    throw OsError(L"Cannot decode the picture");
  // From here on a throw disposes of the bitmap too.
  Image image(*api, decoded);

  std::unique_ptr<Picture> picture(new Picture);
  // Width and height start at 0, so a query that fails is caught by the size check below.
  UINT width = 0, height = 0, flags = 0;
  Gdiplus::PixelFormat pixel_format = 0;
  GUID raw = {};
  api->GdipGetImageWidth(decoded, &width);
  api->GdipGetImageHeight(decoded, &height);
  api->GdipGetImageFlags(decoded, &flags);
  api->GdipGetImagePixelFormat(decoded, &pixel_format);
  api->GdipGetImageRawFormat(decoded, &raw);
  // At most 32767 a side, which also keeps the row stride of width * 4 well inside an int.
  if (width == 0 || height == 0 || width > 0x7FFF || height > 0x7FFF)
    throw OsError(L"Cannot decode the picture");
  picture->width_ = static_cast<int>(width);
  picture->height_ = static_cast<int>(height);
  picture->format_ = FormatOf(raw);
  picture->bit_depth_ = BitDepthOf(pixel_format);
  // Both are asked because an indexed pixel format has no alpha bit, even when its palette has
  // transparent entries.
  picture->has_alpha_ = (flags & Gdiplus::ImageFlagsHasAlpha) != 0 || (pixel_format & PixelFormatAlpha) != 0;

  // Only the first frame dimension is used. A picture that reports none, or no frames in it, is
  // read as a single frame.
  UINT frames = 1;
  GUID dimension = {};
  UINT dimensions = 0;
  if (api->GdipImageGetFrameDimensionsCount(decoded, &dimensions) == Gdiplus::Ok && dimensions > 0 &&
      api->GdipImageGetFrameDimensionsList(decoded, &dimension, 1) == Gdiplus::Ok) {
    if (api->GdipImageGetFrameCount(decoded, &dimension, &frames) != Gdiplus::Ok || frames == 0)
      frames = 1;
  }
  const std::vector<int> delays = frames > 1 ? FrameDelays(*api, decoded) : std::vector<int>{};
  for (UINT i = 0; i < frames; ++i) {
    // The selected frame is the one ReadPixels locks, so the selection has to come first.
    if (frames > 1)
      api->GdipImageSelectActiveFrame(decoded, &dimension, i);
    Frame frame;
    frame.pixels = ReadPixels(*api, decoded, picture->width_, picture->height_);
    // The list of delays may be shorter than the number of frames; the frames beyond it get 0.
    frame.delay_ms = i < delays.size() ? delays[i] : 0;
    picture->frames_.push_back(std::move(frame));
  }
  return picture;
}

// DecodePng reports failure in its result instead of throwing, so the error is turned into an
// OsError here. The pixels already have the layout of a frame and are moved, not copied.
std::unique_ptr<Picture> Picture::FromPng(const void* data, size_t size) {
  PngDecoding decoding = DecodePng(data, size);
  if (!decoding.Ok())
    throw OsError(L"Cannot decode the picture");
  PngImage& image = decoding.image;
  std::unique_ptr<Picture> picture(new Picture);
  picture->format_ = PictureFormat::Png;
  picture->width_ = image.width;
  picture->height_ = image.height;
  picture->bit_depth_ = image.bit_depth;
  picture->has_alpha_ = image.has_alpha;
  Frame frame;
  frame.pixels = std::move(image.pixels);
  picture->frames_.push_back(std::move(frame));
  return picture;
}

std::unique_ptr<Picture> Picture::FromFile(const std::wstring& path) {
  // The limit passed is 256 * 1048576 = 268435456 bytes.
  const auto bytes = ReadFileBytes(path, 256u << 20);
  if (!bytes)
    throw OsError(L"Cannot read the picture " + path);
  return FromBytes(bytes->data(), bytes->size());
}

// Builds a one-frame picture from the icon's colour bitmap and mask. The icon itself stays the
// caller's; the two bitmaps GetIconInfo creates belong to this function and are deleted before the
// result is checked.
std::unique_ptr<Picture> Picture::FromIcon(HICON icon) {
  ICONINFO info = {};
  if (!icon || !GetIconInfo(icon, &info))
    throw OsError(L"Cannot read the icon", GetLastError());
  BITMAP mask = {};
  // The size is taken from the mask because a monochrome icon has no colour bitmap. Its mask of 32
  // by 64 stands for an icon of 32 by 32.
  GetObjectW(info.hbmMask, sizeof(mask), &mask);
  const int width = mask.bmWidth;
  const int height = info.hbmColor ? mask.bmHeight : mask.bmHeight / 2;  // a monochrome icon stacks two masks
  std::unique_ptr<Picture> picture(new Picture);
  picture->format_ = PictureFormat::Icon;
  picture->width_ = width;
  picture->height_ = height;
  Frame frame;
  frame.pixels.assign(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)), 0);

  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;  // top-down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  HDC dc = GetDC(nullptr);
  bool ok = width > 0 && height > 0;
  // The whole mask, AND part on top (a monochrome icon has its XOR part below).
  const int mask_rows = std::max(static_cast<int>(mask.bmHeight), 0);
  std::vector<uint32_t> masks(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(mask_rows));
  if (ok && info.hbmColor) {
    ok = GetDIBits(dc, info.hbmColor, 0, static_cast<UINT>(height), frame.pixels.data(), &bi, DIB_RGB_COLORS) != 0;
  }
  // The header is used again for the mask, whose row count differs from `height` when the icon is
  // monochrome. GetDIBits expands the mask to 32 bits: a set bit becomes white, a clear one 0.
  bi.bmiHeader.biHeight = -mask_rows;
  if (ok)
    ok = GetDIBits(dc, info.hbmMask, 0, static_cast<UINT>(mask_rows), masks.data(), &bi, DIB_RGB_COLORS) != 0;
  ReleaseDC(nullptr, dc);
  if (info.hbmColor)
    DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  if (!ok)
    throw OsError(L"Cannot read the icon");

  // Icons with an alpha channel carry it in the colour bitmap; older ones only have the AND mask.
  const bool alpha = std::any_of(frame.pixels.begin(), frame.pixels.end(), [](uint32_t p) { return p >> 24; });
  // Without alpha the mask decides: a white mask pixel is transparent, a black one opaque, so
  // colour 0x00123456 over a black mask pixel becomes 0xFF123456. The AND part comes first in
  // `masks`, so the same index fits both arrays.
  for (size_t i = 0; i < frame.pixels.size(); ++i) {
    if (!alpha)
      frame.pixels[i] = (frame.pixels[i] & 0x00FFFFFF) | ((masks[i] & 0x00FFFFFF) ? 0 : 0xFF000000u);
  }
  picture->has_alpha_ = true;
  picture->frames_.push_back(std::move(frame));
  return picture;
}

void Picture::SetActiveFrame(int frame) {
  // The upper bound needs at least one frame, which each way of making a picture provides.
  active_ = std::clamp(frame, 0, FrameCount() - 1);
}

int Picture::FrameDelayMs(int frame) const {
  if (frame < 0 || frame >= FrameCount())
    return 0;
  return frames_[static_cast<size_t>(frame)].delay_ms;
}

void Picture::ToBitmap32(Bitmap& bitmap, bool premultiply) const {
  bitmap.SetPixelFormat(PixelFormat::Bits32);
  bitmap.SetSize(0, 0);
  bitmap.SetSize(width_, height_);
  bitmap.SetAlphaFormat(premultiply ? AlphaFormat::Premultiplied : AlphaFormat::Straight);
  // The source rows lie end to end, so `source` simply runs on, while each bitmap row is asked for
  // by number.
  const uint32_t* source = Pixels();
  for (int y = 0; y < height_; ++y) {
    uint8_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < width_; ++x, ++source, row += 4) {
      const uint32_t p = *source;
      const uint32_t a = p >> 24;
      // Channels go from the low byte up: blue, green, red. Premultiplied, a red of 200 with alpha
      // 128 is stored as 200 * 128 / 255 = 100.
      for (int c = 0; c < 3; ++c) {
        const uint32_t v = (p >> (8 * c)) & 0xFF;
        row[c] = static_cast<uint8_t>(premultiply ? v * a / 255 : v);
      }
      row[3] = static_cast<uint8_t>(a);
    }
  }
}

// With alpha the result is premultiplied. Otherwise the low three bytes of each pixel are written
// as B, G, R and the top one is dropped.
void Picture::AssignTo(Bitmap& bitmap) const {
  if (has_alpha_) {
    ToBitmap32(bitmap, true);
    return;
  }
  bitmap.SetPixelFormat(PixelFormat::Bits24);
  bitmap.SetAlphaFormat(AlphaFormat::Ignored);
  bitmap.SetSize(0, 0);
  bitmap.SetSize(width_, height_);
  const uint32_t* source = Pixels();
  for (int y = 0; y < height_; ++y) {
    uint8_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < width_; ++x, ++source, row += 3) {
      row[0] = static_cast<uint8_t>(*source);
      row[1] = static_cast<uint8_t>(*source >> 8);
      row[2] = static_cast<uint8_t>(*source >> 16);
    }
  }
}

// The bitmap is built anew on each call, so a change of the active frame shows at the next draw.
// An empty picture or rectangle draws nothing.
void Picture::Draw(Canvas& canvas, const Rect& rect) const {
  if (Empty() || rect.IsEmpty())
    return;
  Bitmap bitmap;
  AssignTo(bitmap);
  bitmap.Draw(canvas, rect);
}

}  // namespace platform
