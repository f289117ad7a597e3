#pragma once
// Reading the pixels of 24- and 32-bit bitmaps in tests: one pixel, the pixels of one colour, and where the
// pixels that differ from a background lie; and a copy of what a window shows.

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>

#include "platform/bitmap_win.h"
#include "platform/geometry.h"

namespace testing_support {

struct Rgb {
  int r, g, b;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline void PrintTo(const Rgb& colour, std::ostream* out) {
  *out << "(" << colour.r << "," << colour.g << "," << colour.b << ")";
}

// Red, green and blue of a pixel.
inline Rgb At(const platform::Bitmap& bitmap, int x, int y) {
  const uint8_t* p = bitmap.ScanLine(y) + x * (bitmap.BitsPerPixel() / 8);
  return {p[2], p[1], p[0]};
}

// The same pixel as a colour with red in the lowest byte, as RGB() and the framework's colours are.
inline std::uint32_t PixelOf(const platform::Bitmap& bitmap, int x, int y) {
  const Rgb c = At(bitmap, x, y);
  return static_cast<std::uint32_t>(c.r | c.g << 8 | c.b << 16);
}

// The number of pixels of exactly that colour.
inline int CountPixels(const platform::Bitmap& bitmap, std::uint32_t colour) {
  int count = 0;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x)
      count += PixelOf(bitmap, x, y) == colour;
  }
  return count;
}

// The bounds of the pixels that differ from the background, if any.
inline std::optional<platform::Rect> Ink(const platform::Bitmap& bitmap, std::uint32_t background) {
  std::optional<platform::Rect> ink;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (PixelOf(bitmap, x, y) == background)
        continue;
      if (!ink) {
        ink = platform::Rect{x, y, x + 1, y + 1};
      } else {
        ink = platform::Rect{std::min(ink->Left, x), std::min(ink->Top, y), std::max(ink->Right, x + 1),
                             std::max(ink->Bottom, y + 1)};
      }
    }
  }
  return ink;
}

// What `window` shows of `area` (client coordinates) as its device context has it now: under Wine the
// window's picture that the X server is given, children included.
inline platform::Bitmap WindowCopy(HWND window, const platform::Rect& area) {
  platform::Bitmap copy(area.Width(), area.Height());
  HDC dc = GetDC(window);
  BitBlt(copy.GetCanvas().Handle(), 0, 0, area.Width(), area.Height(), dc, area.Left, area.Top, SRCCOPY);
  ReleaseDC(window, dc);
  GdiFlush();
  return copy;
}

}  // namespace testing_support
