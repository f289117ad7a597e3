#pragma once
// UxTheme buffered painting, loaded at run time: uxtheme.dll is not a known system DLL, so it is taken from
// the system folder only and never linked.

#include <windows.h>

#include <cstdint>

#include "platform/geometry.h"

namespace orb {

// Whether uxtheme.dll and its buffered-paint entries are there.
bool BufferedPaintAvailable();

// A top-down 32-bit off-screen buffer over `rect` of `target`, copied to the target when the scope ends.
// Dc() is nullptr when buffered painting is not available or the buffer could not be opened.
class TBufferedPaint {
 public:
  TBufferedPaint(HDC target, const platform::Rect& rect);
  ~TBufferedPaint();
  TBufferedPaint(const TBufferedPaint&) = delete;
  TBufferedPaint& operator=(const TBufferedPaint&) = delete;

  HDC Dc() const { return dc_; }
  // Sets the alpha of every pixel of `rect` (target coordinates) in the buffer.
  bool SetAlpha(const platform::Rect& rect, uint8_t alpha);

 private:
  void* buffer_ = nullptr;
  HDC dc_ = nullptr;
};

}  // namespace orb
