#pragma once
// A bitmap as a 24- or 32-bit device-independent section with scan-line access and its own canvas.
// Memory is bottom-up, as GDI keeps DIBs: ScanLine(Height() - 1) is the start of the pixel memory.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/canvas_win.h"
#include "platform/graphic.h"

namespace platform {

enum class PixelFormat { Bits24, Bits32 };

// How the fourth byte of a 32-bit bitmap is read when the bitmap is drawn.
enum class AlphaFormat { Ignored, Straight, Premultiplied };

class Bitmap : public Graphic {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, PixelFormat format = PixelFormat::Bits24);
  Bitmap(const Bitmap& other);
  Bitmap& operator=(const Bitmap& other);
  ~Bitmap() override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Draw(Canvas& canvas, const Rect& rect) const override;

  // Keeps the pixels that still fit; new pixels are 0. Negative sizes count as 0.
  void SetSize(int width, int height);
  // A new size whose pixels are whatever the memory held, for a buffer that is drawn over whole.
  void Allocate(int width, int height);
  // Gives the pixel memory up (the size becomes 0 x 0) and keeps the canvas with its settings. A small
  // bitmap's memory is kept for the next bitmap of its size and format, so that a buffer that lives only
  // while it is drawn costs no allocation each time.
  void ReleasePixels();
  PixelFormat Format() const { return format_; }
  // Converts the pixels; a new fourth byte is 255.
  void SetPixelFormat(PixelFormat format);
  int BitsPerPixel() const { return format_ == PixelFormat::Bits32 ? 32 : 24; }
  AlphaFormat Alpha() const { return alpha_; }
  void SetAlphaFormat(AlphaFormat alpha) { alpha_ = alpha; }

  // Row `y` counted from the top (nullptr outside). Flushes GDI first, so pixels drawn through the canvas are
  // there.
  uint8_t* ScanLine(int y);
  const uint8_t* ScanLine(int y) const;
  // Bytes per row, padded to 4.
  std::ptrdiff_t RowBytes() const { return RowBytesFor(width_, format_); }
  uint8_t* Bits();  // the start of the pixel memory (the bottom row)
  const uint8_t* Bits() const;

  HBITMAP Handle() const { return handle_; }
  // A memory context with the bitmap selected, created on first use; drawing from it leaves the bitmap alone.
  HDC MemoryDC() const;
  Canvas& GetCanvas();
  void Clear();  // every byte 0
  // Same size, format and pixel memory (row padding included).
  bool SamePixels(const Bitmap& other) const;

  static std::ptrdiff_t RowBytesFor(int width, PixelFormat format);

 private:
  // Without keep_pixels or zero, the pixels are undefined.
  void Recreate(int width, int height, PixelFormat format, bool keep_pixels, bool zero = true);
  void Release(bool keep_spare);

  int width_ = 0;
  int height_ = 0;
  PixelFormat format_ = PixelFormat::Bits24;
  AlphaFormat alpha_ = AlphaFormat::Ignored;
  HBITMAP handle_ = nullptr;
  uint8_t* bits_ = nullptr;
  mutable HDC dc_ = nullptr;
  mutable HGDIOBJ original_bitmap_ = nullptr;
  std::unique_ptr<Canvas> canvas_;
};

}  // namespace platform
