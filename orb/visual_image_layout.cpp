/*
 * Computes placement, mirroring, control bounds and GIF timing from plain numbers, keeping no
 * state between calls. For drawing, ImageDrawRects gives the rectangles, InflateAndFlip encodes
 * flips by reversing their edges, and Unreverse turns each back into ordinary bounds plus flip
 * flags.
 */
#include "orb/visual_image_layout.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace orb {

using platform::Rect;

std::vector<Rect> ImageDrawRects(int width, int height, int picture_width, int picture_height, TDrawMode mode) {
  const Rect control = Rect::FromSize(0, 0, width, height);
  if (picture_width <= 0 || picture_height <= 0)
    return {control};
  std::vector<Rect> rects = LayOutDrawMode(control, picture_width, picture_height, mode);
  // Guarantees at least one rectangle, so callers may take front() without a check.
  if (rects.empty())
    rects.push_back(control);
  return rects;
}

void InflateAndFlip(std::vector<Rect>& rects, int inflation, bool flip_x, bool flip_y) {
  for (Rect& r : rects) {
    // Grows while the edges are still in order, then swaps: 10 to 50 grown by 5 is 5 to 55, and
    // flip_x makes that Left 55, Right 5.
    r = r.Inflate(inflation, inflation);
    if (flip_x)
      std::swap(r.Left, r.Right);
    if (flip_y)
      std::swap(r.Top, r.Bottom);
  }
}

MirroredRect Unreverse(const Rect& rect) {
  MirroredRect result{rect, false, false};
  if (rect.Right < rect.Left) {
    std::swap(result.Bounds.Left, result.Bounds.Right);
    result.FlipX = true;
  }
  if (rect.Bottom < rect.Top) {
    std::swap(result.Bounds.Top, result.Bounds.Bottom);
    result.FlipY = true;
  }
  return result;
}

void MirrorPixels(uint8_t* top_row,
                  std::ptrdiff_t stride,
                  int width,
                  int height,
                  int bytes_per_pixel,
                  bool flip_x,
                  bool flip_y) {
  // The upper limit of 8 bytes per pixel is the size of the swap buffer below.
  if (!top_row || width <= 0 || height <= 0 || bytes_per_pixel <= 0 || bytes_per_pixel > 8)
    return;
  const size_t bpp = static_cast<size_t>(bytes_per_pixel);
  uint8_t swap[8];
  if (flip_x) {
    for (int y = 0; y < height; ++y) {
      uint8_t* row = top_row + y * stride;
      // Swaps from both ends inward: in a row of 5, pixels 0 and 4, then 1 and 3, change places
      // and pixel 2 stays.
      for (int l = 0, r = width - 1; l < r; ++l, --r) {
        std::memcpy(swap, row + l * bpp, bpp);
        std::memcpy(row + l * bpp, row + r * bpp, bpp);
        std::memcpy(row + r * bpp, swap, bpp);
      }
    }
  }
  if (flip_y) {
    // Only the pixel bytes move; padding between rows is left as it was.
    const size_t row_bytes = static_cast<size_t>(width) * bpp;
    std::vector<uint8_t> row_copy(row_bytes);
    for (int t = 0, b = height - 1; t < b; ++t, --b) {
      uint8_t* top = top_row + t * stride;
      uint8_t* bottom = top_row + b * stride;
      std::memcpy(row_copy.data(), top, row_bytes);
      std::memcpy(top, bottom, row_bytes);
      std::memcpy(bottom, row_copy.data(), row_bytes);
    }
  }
}

Rect InflateBounds(const Rect& bounds, int up, int right, int down, int lft) {
  return Rect::FromSize(bounds.Left - lft, bounds.Top - up, bounds.Width() + right + lft, bounds.Height() + up + down);
}

Rect AutoSizeBounds(const Rect& bounds, int picture_width, int picture_height, platform::Align align) {
  if (picture_width <= 0 || picture_height <= 0)
    return bounds;
  using platform::Align;
  // Bounds of 200 by 80 aligned left with a 64 by 48 picture become 64 by 80.
  const bool width_follows = align == Align::None || align == Align::Left || align == Align::Right;
  const bool height_follows = align == Align::None || align == Align::Top || align == Align::Bottom;
  return Rect::FromSize(bounds.Left, bounds.Top, width_follows ? picture_width : bounds.Width(),
                        height_follows ? picture_height : bounds.Height());
}

unsigned GifFrameInterval(int delay_ms, int speed) {
  if (speed <= 0)
    return 0;
  constexpr int kShortest = 20;
  constexpr long long kDefault = 100;
  const long long delay = delay_ms < kShortest ? kDefault : delay_ms;
  // A delay of 50 at 200 percent gives 25; a delay of 10 first becomes 100 and gives 50. The lower
  // bound of 10 keeps a very high speed from rounding down to 0, which means stopped.
  const long long interval = delay * 100 / speed;
  return static_cast<unsigned>(std::clamp<long long>(interval, 10, 0x7FFFFFFF));
}

int NextGifFrame(int frame, int frame_count) {
  if (frame_count <= 1)
    return 0;
  // Three frames run 0, 1, 2, 0; an index out of range also restarts at 0.
  return frame < 0 || frame >= frame_count - 1 ? 0 : frame + 1;
}

}  // namespace orb
