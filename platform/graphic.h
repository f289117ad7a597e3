#pragma once
// What a canvas can draw as a picture: a bitmap or a decoded image file.

#include "platform/geometry.h"

namespace platform {

class Canvas;

class Graphic {
 public:
  virtual ~Graphic() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  bool Empty() const { return Width() <= 0 || Height() <= 0; }
  // Stretched into `rect`; a picture with alpha is blended by its per-pixel alpha.
  virtual void Draw(Canvas& canvas, const Rect& rect) const = 0;
};

}  // namespace platform
