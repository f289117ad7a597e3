/*
 * Holds an image in a DIB section, reachable both as raw bytes and through a GDI device context.
 * Recreate is the one place that makes pixel memory and Release the one that gives it up; sizing,
 * format changes and assignment go through them. The device context and canvas are made on first
 * use and outlive changes of pixel memory, because Recreate selects the new bitmap into the same
 * context. A process-wide spare lets released memory of the same size and format be used again.
 * Code that touches the bytes directly calls GdiFlush first, since GDI may still hold drawing
 * calls in its batch.
 */
#include "platform/bitmap_win.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/os_error.h"

namespace platform {

namespace {

// Larger pixel memory goes back to the system at once: a spare of a window's size would cost more working
// set than its allocation costs time.
constexpr std::ptrdiff_t kSpareBytes = 256 * 1024;

// The pixel memory of one released bitmap, waiting for the next of its size and format.
class SparePixels {
 public:
  struct Pixels {
    HBITMAP handle = nullptr;
    uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Bits24;
  };

  ~SparePixels() {
    if (spare_.handle)
      DeleteObject(spare_.handle);
  }
  // The spare when it fits; a null handle otherwise.
  Pixels Take(int width, int height, PixelFormat format) {
    // The spare is shared by bitmaps on all threads; taking and emptying it under one lock means
    // that only one of them gets it.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!spare_.handle || width != spare_.width || height != spare_.height || format != spare_.format)
      return {};
    return std::exchange(spare_, {});
  }
  void Keep(const Pixels& pixels) {
    std::lock_guard<std::mutex> lock(mutex_);
    // There is room for one spare, so the newcomer replaces the previous one, which has to be
    // deleted here.
    if (spare_.handle)
      DeleteObject(spare_.handle);
    spare_ = pixels;
  }

 private:
  std::mutex mutex_;
  Pixels spare_;
};

SparePixels& Spare() {
  static SparePixels spare;
  return spare;
}

}  // namespace

std::ptrdiff_t Bitmap::RowBytesFor(int width, PixelFormat format) {
  const std::ptrdiff_t bits = static_cast<std::ptrdiff_t>(width) * (format == PixelFormat::Bits32 ? 32 : 24);
  // DIB rows are padded to a multiple of 4 bytes. Width 5 at 24 bits is 120 bits, which rounds up
  // to 4 units of 32 bits, or 16 bytes for 15 bytes of pixels.
  return ((bits + 31) / 32) * 4;
}

Bitmap::Bitmap(int width, int height, PixelFormat format) : format_(format) {
  Recreate(width, height, format, false);
}

Bitmap::Bitmap(const Bitmap& other) : Graphic() {
  *this = other;
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this == &other)
    return *this;
  // The old pixels aren't kept because the copy below overwrites the whole memory. The device
  // context and canvas of this bitmap stay its own.
  Recreate(other.width_, other.height_, other.format_, false);
  alpha_ = other.alpha_;
  if (bits_ && other.bits_) {
    GdiFlush();
    std::memcpy(bits_, other.bits_, static_cast<size_t>(RowBytes()) * static_cast<size_t>(height_));
  }
  return *this;
}

Bitmap::~Bitmap() {
  // The canvas draws on dc_, so it goes before the bitmap is deselected and the context deleted.
  canvas_.reset();
  Release(false);
  if (dc_)
    DeleteDC(dc_);
}

void Bitmap::Release(bool keep_spare) {
  // GDI doesn't delete a bitmap that is selected into a device context, and a bitmap can be
  // selected into only one at a time, so it is taken out before it is deleted or handed on as the
  // spare.
  if (dc_ && original_bitmap_)
    SelectObject(dc_, original_bitmap_);
  original_bitmap_ = nullptr;
  // The size is computed from the current fields, so callers change width_, height_ and format_
  // only after Release. A 256 by 256 bitmap at 32 bits is exactly 262144 bytes and is still kept.
  if (handle_ && keep_spare && RowBytes() * height_ <= kSpareBytes)
    Spare().Keep({handle_, bits_, width_, height_, format_});
  else if (handle_)
    DeleteObject(handle_);
  handle_ = nullptr;
  bits_ = nullptr;
}

void Bitmap::ReleasePixels() {
  // The next bitmap of this size and format can take the memory over, old pixels included.
  Release(true);
  width_ = 0;
  height_ = 0;
}

// Builds the new pixel memory completely before the old is released. If CreateDIBSection fails,
// the exception leaves this bitmap as it was. A width or height of 0 or less ends with no handle
// and null bits.
void Bitmap::Recreate(int width, int height, PixelFormat format, bool keep_pixels, bool zero) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  HBITMAP handle = nullptr;
  uint8_t* bits = nullptr;
  if (width > 0 && height > 0) {
    const SparePixels::Pixels spare = Spare().Take(width, height, format);
    handle = spare.handle;
    bits = spare.bits;
    // A spare still shows its previous owner's image. It is cleared when zeros are asked for, and
    // also when pixels are kept, because the copy below may not cover an enlarged area.
    if (handle && (zero || keep_pixels)) {
      GdiFlush();
      std::memset(bits, 0, static_cast<size_t>(RowBytesFor(width, format)) * static_cast<size_t>(height));
    } else if (!handle) {
      BITMAPINFO info = {};
      info.bmiHeader.biSize = sizeof(info.bmiHeader);
      info.bmiHeader.biWidth = width;
      info.bmiHeader.biHeight = height;  // bottom-up
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = format == PixelFormat::Bits32 ? 32 : 24;
      info.bmiHeader.biCompression = BI_RGB;
      void* memory = nullptr;
      handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
      if (!handle)
        throw OsError(L"Cannot create a bitmap", GetLastError());
      // The system's pixel memory starts as zeros; pages not written stay out of the working set.
      bits = static_cast<uint8_t*>(memory);
    }
    if (keep_pixels && bits_) {
      GdiFlush();
      // Both are bottom-up: copy row by row from the top, converting the pixel size.
      const int rows = std::min(height, height_);
      const int columns = std::min(width, width_);
      const int from_size = format_ == PixelFormat::Bits32 ? 4 : 3;
      const int to_size = format == PixelFormat::Bits32 ? 4 : 3;
      for (int y = 0; y < rows; ++y) {
        // Row 0 is the top of the image but the last row in memory. Growing from 10 to 12 rows
        // copies memory row 9 to row 11, so the image stays at the top left and the new rows
        // appear below it.
        const uint8_t* from = bits_ + (height_ - 1 - y) * RowBytes();
        uint8_t* to = bits + (height - 1 - y) * RowBytesFor(width, format);
        if (from_size == to_size) {
          std::memcpy(to, from, static_cast<size_t>(columns) * static_cast<size_t>(to_size));
          continue;
        }
        for (int x = 0; x < columns; ++x, from += from_size, to += to_size) {
          to[0] = from[0];
          to[1] = from[1];
          to[2] = from[2];
          if (to_size == 4)
            to[3] = 255;
        }
      }
    }
  }
  Release(false);
  handle_ = handle;
  bits_ = bits;
  width_ = width;
  height_ = height;
  format_ = format;
  // Reselecting keeps an existing context, and a canvas on it, drawing into the new pixels. The
  // bitmap that was in the context before is remembered for Release.
  if (dc_ && handle_)
    original_bitmap_ = SelectObject(dc_, handle_);
}

void Bitmap::SetSize(int width, int height) {
  // Negative sizes are clamped as in Recreate, so SetSize(-5, 0) on an empty bitmap does nothing.
  if (std::max(width, 0) == width_ && std::max(height, 0) == height_)
    return;
  Recreate(width, height, format_, true);
}

void Bitmap::Allocate(int width, int height) {
  if (std::max(width, 0) == width_ && std::max(height, 0) == height_)
    return;
  // Neither keeps nor clears pixels: memory from the spare holds an old image, so the caller has
  // to write every pixel it will show.
  Recreate(width, height, format_, false, false);
}

void Bitmap::SetPixelFormat(PixelFormat format) {
  if (format == format_)
    return;
  Recreate(width_, height_, format, true);
  if (format == PixelFormat::Bits24)
    alpha_ = AlphaFormat::Ignored;
}

uint8_t* Bitmap::ScanLine(int y) {
  if (y < 0 || y >= height_)
    return nullptr;
  GdiFlush();
  // For height 10, y = 0 gives the row at offset 9 * RowBytes(). The pointer is valid only until
  // the pixel memory is replaced or released.
  return bits_ + (height_ - 1 - y) * RowBytes();
}

const uint8_t* Bitmap::ScanLine(int y) const {
  if (y < 0 || y >= height_)
    return nullptr;
  GdiFlush();
  return bits_ + (height_ - 1 - y) * RowBytes();
}

uint8_t* Bitmap::Bits() {
  GdiFlush();
  return bits_;
}

const uint8_t* Bitmap::Bits() const {
  GdiFlush();
  return bits_;
}

void Bitmap::Clear() {
  if (!bits_)
    return;
  GdiFlush();
  std::memset(bits_, 0, static_cast<size_t>(RowBytes()) * static_cast<size_t>(height_));
}

bool Bitmap::SamePixels(const Bitmap& other) const {
  if (width_ != other.width_ || height_ != other.height_ || format_ != other.format_)
    return false;
  // Without pixels on one side there is nothing to compare; two empty bitmaps of the same size are
  // equal because both pointers are null.
  if (!bits_ || !other.bits_)
    return bits_ == other.bits_;
  GdiFlush();
  return std::memcmp(bits_, other.bits_, static_cast<size_t>(RowBytes()) * static_cast<size_t>(height_)) == 0;
}

HDC Bitmap::MemoryDC() const {
  if (!dc_) {
    dc_ = CreateCompatibleDC(nullptr);
    if (!dc_)
      throw OsError(L"Cannot create a device context", GetLastError());
    // An empty bitmap gets a context as well; Recreate selects pixels into it once there are some.
    if (handle_)
      original_bitmap_ = SelectObject(dc_, handle_);
  }
  return dc_;
}

Canvas& Bitmap::GetCanvas() {
  if (!canvas_)
    canvas_ = std::make_unique<Canvas>(MemoryDC());
  return *canvas_;
}

void Bitmap::Draw(Canvas& canvas, const Rect& rect) const {
  if (Empty() || !canvas.Handle() || rect.IsEmpty())
    return;
  // SRCCOPY below would copy the colours without blending, so images with used alpha go through
  // StretchDraw, with 255 as the overall opacity.
  if (format_ == PixelFormat::Bits32 && alpha_ != AlphaFormat::Ignored) {
    canvas.StretchDraw(rect, *this, 255);
    return;
  }
  HDC source = MemoryDC();
  if (rect.Width() == width_ && rect.Height() == height_) {
    BitBlt(canvas.Handle(), rect.Left, rect.Top, width_, height_, source, 0, 0, SRCCOPY);
    return;
  }
  const int mode = SetStretchBltMode(canvas.Handle(), HALFTONE);
  // Windows requires the brush origin to be set after HALFTONE is chosen, or the brush pattern can
  // be misaligned.
  SetBrushOrgEx(canvas.Handle(), 0, 0, nullptr);
  StretchBlt(canvas.Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), source, 0, 0, width_, height_, SRCCOPY);
  SetStretchBltMode(canvas.Handle(), mode);
}

}  // namespace platform
