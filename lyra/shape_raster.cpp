#include "lyra/shape_raster.h"

#include <algorithm>
#include <cmath>

namespace lyra {
namespace {

// The part of the pixel footprint [d - 0.5, d + 0.5] (d: a pixel centre's coordinate across an
// axis-parallel edge) that lies inside [low, high].
float Overlap(float d, float low, float high) {
  return std::clamp(std::min(d + 0.5f, high) - std::max(d - 0.5f, low), 0.0f, 1.0f);
}

// The share of the pixel square around (x, y) inside a shape. `distance` is the shape's signed distance at
// the centre (negative inside); a pixel further than a diagonal from the outline is wholly in or out, and
// only pixels on the outline are sampled.
template <typename Inside>
float Coverage(float x, float y, float distance, Inside inside) {
  constexpr float kHalfDiagonal = 0.7072f;
  if (distance <= -kHalfDiagonal)
    return 1;
  if (distance >= kHalfDiagonal)
    return 0;
  constexpr int kGrid = 8;
  int hits = 0;
  for (int j = 0; j < kGrid; ++j) {
    for (int i = 0; i < kGrid; ++i) {
      const float sx = x - 0.5f + (static_cast<float>(i) + 0.5f) / kGrid;
      const float sy = y - 0.5f + (static_cast<float>(j) + 0.5f) / kGrid;
      hits += inside(sx, sy) ? 1 : 0;
    }
  }
  return static_cast<float>(hits) / (kGrid * kGrid);
}

// Source over, premultiplied.
void Blend(uint32_t& pixel, uint32_t argb, float coverage) {
  if (coverage <= 0)
    return;
  const float a = static_cast<float>(argb >> 24) / 255.0f * coverage;
  const float keep = 1.0f - a;
  uint32_t result = 0;
  for (int shift : {0, 8, 16}) {
    const float source = static_cast<float>((argb >> shift) & 0xFF) * a;
    const float dest = static_cast<float>((pixel >> shift) & 0xFF);
    result |= static_cast<uint32_t>(std::lround(std::min(source + dest * keep, 255.0f))) << shift;
  }
  const float dest_alpha = static_cast<float>(pixel >> 24);
  result |= static_cast<uint32_t>(std::lround(std::min(a * 255.0f + dest_alpha * keep, 255.0f))) << 24;
  pixel = result;
}

// Signed distance from (x, y) to the rounded rectangle's outline; negative inside.
float RoundRectDistance(const FXRoundRect& s, float x, float y) {
  const float hw = static_cast<float>(s.Width()) / 2;
  const float hh = static_cast<float>(s.Height()) / 2;
  const float cx = static_cast<float>(s.Left()) + hw;
  const float cy = static_cast<float>(s.Top()) + hh;
  const bool left = x < cx;
  const bool top = y < cy;
  const int size = top ? (left ? s.RoundTL : s.RoundTR) : (left ? s.RoundBL : s.RoundBR);
  const float r = std::clamp(static_cast<float>(size) / 2, 0.0f, std::min(hw, hh));
  const float qx = std::fabs(x - cx) - (hw - r);
  const float qy = std::fabs(y - cy) - (hh - r);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

ShapeLayer::ShapeLayer(int w, int h)
    : width(std::max(w, 0)), height(std::max(h, 0)), pixels(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

void RasterRoundRect(ShapeLayer& layer,
                     const FXRoundRect& shape,
                     std::optional<uint32_t> fill_argb,
                     std::optional<ShapePen> pen) {
  if (shape.Width() <= 0 || shape.Height() <= 0)
    return;
  const bool rounded = shape.RoundTL > 0 || shape.RoundTR > 0 || shape.RoundBL > 0 || shape.RoundBR > 0;
  for (int y = 0; y < layer.height; ++y) {
    for (int x = 0; x < layer.width; ++x) {
      const float px = static_cast<float>(x);
      const float py = static_cast<float>(y);
      uint32_t& pixel = layer.pixels[static_cast<size_t>(y) * static_cast<size_t>(layer.width) + x];
      if (fill_argb) {
        float coverage;
        if (rounded) {
          coverage = Coverage(px, py, RoundRectDistance(shape, px, py),
                              [&](float sx, float sy) { return RoundRectDistance(shape, sx, sy) <= 0; });
        } else {  // exact area for straight edges
          coverage = Overlap(px, static_cast<float>(shape.Rect.Left), static_cast<float>(shape.Rect.Right)) *
                     Overlap(py, static_cast<float>(shape.Rect.Top), static_cast<float>(shape.Rect.Bottom));
        }
        Blend(pixel, *fill_argb, coverage);
      }
      if (pen && pen->width > 0) {
        const float half = pen->width / 2;
        const float d = std::fabs(RoundRectDistance(shape, px, py)) - half;
        Blend(pixel, pen->argb, Coverage(px, py, d, [&](float sx, float sy) {
                return std::fabs(RoundRectDistance(shape, sx, sy)) <= half;
              }));
      }
    }
  }
}

void RasterLine(ShapeLayer& layer, float x1, float y1, float x2, float y2, const ShapePen& pen) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  const float length = std::hypot(dx, dy);
  if (length == 0 || pen.width <= 0)
    return;
  const float ux = dx / length;
  const float uy = dy / length;
  const float half = pen.width / 2;
  // Signed distance to the stroke, a rectangle along the line with flat ends.
  auto distance = [&](float px, float py) {
    const float rx = px - x1;
    const float ry = py - y1;
    const float along = std::fabs(rx * ux + ry * uy - length / 2) - length / 2;
    const float across = std::fabs(rx * uy - ry * ux) - half;
    return std::hypot(std::max(along, 0.0f), std::max(across, 0.0f)) + std::min(std::max(along, across), 0.0f);
  };
  for (int y = 0; y < layer.height; ++y) {
    for (int x = 0; x < layer.width; ++x) {
      const float px = static_cast<float>(x);
      const float py = static_cast<float>(y);
      const float coverage =
          Coverage(px, py, distance(px, py), [&](float sx, float sy) { return distance(sx, sy) <= 0; });
      Blend(layer.pixels[static_cast<size_t>(y) * static_cast<size_t>(layer.width) + x], pen.argb, coverage);
    }
  }
}

}  // namespace lyra
