#pragma once
// A canvas on a memory device context of the screen's kind, for measuring text outside a paint: a
// window's own canvas has a device context only while it paints.

#include <windows.h>

#include "platform/canvas_win.h"

namespace platform {

class MeasuringCanvas {
 public:
  MeasuringCanvas();
  explicit MeasuringCanvas(const Font& font);  // measures in `font`
  MeasuringCanvas(const MeasuringCanvas&) = delete;
  MeasuringCanvas& operator=(const MeasuringCanvas&) = delete;
  ~MeasuringCanvas();

  platform::Canvas& Canvas() { return canvas_; }

 private:
  HDC dc_;
  platform::Canvas canvas_;
};

}  // namespace platform
