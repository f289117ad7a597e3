#pragma once
// The arithmetic of the image view: where the picture goes, how a flip turns a rectangle and its pixels,
// how the bounds follow the picture, and how fast a GIF steps. Platform-independent.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "orb/picture_layout.h"
#include "platform/align_layout.h"
#include "platform/geometry.h"

namespace orb {

// The control rectangle (0, 0, width, height) laid out for the picture by `mode`; the control rectangle
// alone when the picture has no area or the layout gives nothing.
std::vector<platform::Rect> ImageDrawRects(int width,
                                           int height,
                                           int picture_width,
                                           int picture_height,
                                           TDrawMode mode);

// Grows every rectangle by `inflation` on each side (negative shrinks), then exchanges left and right with
// flip_x and top and bottom with flip_y: a reversed rectangle asks for the picture drawn mirrored into it.
void InflateAndFlip(std::vector<platform::Rect>& rects, int inflation, bool flip_x, bool flip_y);

// A possibly reversed rectangle as the ordinary rectangle it covers and the mirrors it asks for.
struct MirroredRect {
  platform::Rect Bounds;
  bool FlipX = false;
  bool FlipY = false;
};
MirroredRect Unreverse(const platform::Rect& rect);

// Mirrors pixels in place. `top_row` is the first byte of the top row and `stride` the signed distance
// from one row to the next below it (negative for bottom-up memory).
void MirrorPixels(uint8_t* top_row,
                  std::ptrdiff_t stride,
                  int width,
                  int height,
                  int bytes_per_pixel,
                  bool flip_x,
                  bool flip_y);

// Bounds grown outward: the top moves up by `up`, the left moves left by `lft`, and the size grows by
// up + down and right + lft.
platform::Rect InflateBounds(const platform::Rect& bounds, int up, int right, int down, int lft);

// The bounds that auto-size gives for a picture: the width follows it when aligned none, left or right,
// the height when aligned none, top or bottom. A picture without area leaves the bounds alone.
platform::Rect AutoSizeBounds(const platform::Rect& bounds,
                              int picture_width,
                              int picture_height,
                              platform::Align align);

// How long a GIF frame stays at `speed` percent of its own pace. Frames without a delay (or with one too
// short for a timer) stay 100 ms, as browsers show them; 0 when the speed stops the animation.
unsigned GifFrameInterval(int delay_ms, int speed);
// The frame after `frame`, looping continuously.
int NextGifFrame(int frame, int frame_count);

}  // namespace orb
