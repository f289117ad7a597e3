#include "lyra/drawing/shape_raster.h"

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

// Signed distance from (x, y) to the rounded rectangle's outline; negative inside. `straight` tells that the
// pixel square around the point lies beside a straight edge, away from the corner arcs, where the distance
// changes along one axis only and the coverage follows from it exactly.
float RoundRectDistance(const FXRoundRect& s, float x, float y, bool* straight = nullptr) {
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
  if (straight)
    *straight = (qx <= -0.5f || qy <= -0.5f) && std::fabs(x - cx) > 0.5f && std::fabs(y - cy) > 0.5f;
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
  const bool outlined = pen && pen->width > 0;
  const float half = outlined ? pen->width / 2 : 0;
  auto shade = [&](int x, int y, uint32_t& pixel) {
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    bool straight = false;
    const float d = RoundRectDistance(shape, px, py, &straight);
    if (fill_argb) {
      float coverage;
      if (!rounded) {  // exact area for straight edges
        coverage = Overlap(px, static_cast<float>(shape.Rect.Left), static_cast<float>(shape.Rect.Right)) *
                   Overlap(py, static_cast<float>(shape.Rect.Top), static_cast<float>(shape.Rect.Bottom));
      } else if (straight) {
        coverage = Overlap(d, -1e9f, 0);
      } else {
        coverage = Coverage(px, py, d, [&](float sx, float sy) { return RoundRectDistance(shape, sx, sy) <= 0; });
      }
      Blend(pixel, *fill_argb, coverage);
    }
    if (outlined) {
      float coverage;
      if (straight) {
        coverage = Overlap(d, -half, half);
      } else {
        coverage = Coverage(px, py, std::fabs(d) - half,
                            [&](float sx, float sy) { return std::fabs(RoundRectDistance(shape, sx, sy)) <= half; });
      }
      Blend(pixel, pen->argb, coverage);
    }
  };

  // Pixels this far inside the straight edges, clear of every corner, are wholly filled and untouched by
  // the pen: only the band along the outline needs the distance.
  const float limit = std::min(static_cast<float>(shape.Width()), static_cast<float>(shape.Height())) / 2;
  float corner = 0;
  for (int size : {shape.RoundTL, shape.RoundTR, shape.RoundBL, shape.RoundBR})
    corner = std::max(corner, std::clamp(static_cast<float>(size) / 2, 0.0f, limit));
  const float margin = corner + 1 + half;
  const int inner_left = static_cast<int>(std::ceil(static_cast<float>(shape.Rect.Left) + margin));
  const int inner_right = static_cast<int>(std::floor(static_cast<float>(shape.Rect.Right) - margin));
  const int inner_top = static_cast<int>(std::ceil(static_cast<float>(shape.Rect.Top) + margin));
  const int inner_bottom = static_cast<int>(std::floor(static_cast<float>(shape.Rect.Bottom) - margin));
  uint32_t solid = 0;
  if (fill_argb)
    Blend(solid, *fill_argb, 1);

  for (int y = 0; y < layer.height; ++y) {
    uint32_t* row = &layer.pixels[static_cast<size_t>(y) * static_cast<size_t>(layer.width)];
    const bool inner_row = y >= inner_top && y <= inner_bottom;
    for (int x = 0; x < layer.width; ++x) {
      if (inner_row && x >= inner_left && x <= inner_right) {
        if (fill_argb) {
          if (row[x] == 0)
            row[x] = solid;
          else
            Blend(row[x], *fill_argb, 1);
        }
        continue;
      }
      shade(x, y, row[x]);
    }
  }
}

namespace {

// The x range, clipped to [0, width), where a + slope * x lies within [low, high].
bool LinearRange(float a, float slope, float low, float high, int width, int& first, int& last) {
  float from = -1e9f;
  float to = 1e9f;
  if (std::fabs(slope) < 1e-6f) {
    if (a < low || a > high)
      return false;
  } else {
    from = (low - a) / slope;
    to = (high - a) / slope;
    if (from > to)
      std::swap(from, to);
  }
  first = std::max(first, static_cast<int>(std::floor(std::max(from, -1.0f))));
  last = std::min(last, static_cast<int>(std::ceil(std::min(to, static_cast<float>(width)))));
  return first <= last;
}

}  // namespace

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
    // Only pixels within a pixel of the stroke can be touched: a slab across and a span along the line.
    const float ry = static_cast<float>(y) - y1;
    int first = 0;
    int last = layer.width - 1;
    if (!LinearRange(-x1 * uy - ry * ux, uy, -half - 1, half + 1, layer.width, first, last) ||
        !LinearRange(-x1 * ux + ry * uy, ux, -1, length + 1, layer.width, first, last))
      continue;
    for (int x = first; x <= last; ++x) {
      const float px = static_cast<float>(x);
      const float py = static_cast<float>(y);
      const float coverage =
          Coverage(px, py, distance(px, py), [&](float sx, float sy) { return distance(sx, sy) <= 0; });
      Blend(layer.pixels[static_cast<size_t>(y) * static_cast<size_t>(layer.width) + x], pen.argb, coverage);
    }
  }
}

}  // namespace lyra
