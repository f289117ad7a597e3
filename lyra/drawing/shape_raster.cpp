#include "lyra/drawing/shape_raster.h"

#include <algorithm>
#include <cmath>

namespace lyra {
namespace {

// The part of the pixel footprint [d - 0.5, d + 0.5] (d: a pixel centre's coordinate across an
// axis-parallel edge) that lies inside [low, high].
float Overlap(float D, float Low, float High) {
  return std::clamp(std::min(D + 0.5f, High) - std::max(D - 0.5f, Low), 0.0f, 1.0f);
}

// The share of the pixel square around (x, y) inside a shape. `Distance` is the shape's signed distance at
// the centre (negative inside); a pixel further than a diagonal from the outline is wholly in or out, and
// only pixels on the outline are sampled.
template <typename Inside>
float Coverage(float X, float Y, float Distance, Inside AInside) {
  constexpr float kHalfDiagonal = 0.7072f;
  if (Distance <= -kHalfDiagonal)
    return 1;
  if (Distance >= kHalfDiagonal)
    return 0;
  constexpr int kGrid = 8;
  int hits = 0;
  for (int j = 0; j < kGrid; ++j) {
    for (int i = 0; i < kGrid; ++i) {
      const float sx = X - 0.5f + (static_cast<float>(i) + 0.5f) / kGrid;
      const float sy = Y - 0.5f + (static_cast<float>(j) + 0.5f) / kGrid;
      hits += AInside(sx, sy) ? 1 : 0;
    }
  }
  return static_cast<float>(hits) / (kGrid * kGrid);
}

// Source over, premultiplied.
void Blend(uint32_t& Pixel, uint32_t Argb, float Coverage) {
  if (Coverage <= 0)
    return;
  const float a = static_cast<float>(Argb >> 24) / 255.0f * Coverage;
  const float keep = 1.0f - a;
  uint32_t result = 0;
  for (int shift : {0, 8, 16}) {
    const float source = static_cast<float>((Argb >> shift) & 0xFF) * a;
    const float dest = static_cast<float>((Pixel >> shift) & 0xFF);
    result |= static_cast<uint32_t>(std::lround(std::min(source + dest * keep, 255.0f))) << shift;
  }
  const float dest_alpha = static_cast<float>(Pixel >> 24);
  result |= static_cast<uint32_t>(std::lround(std::min(a * 255.0f + dest_alpha * keep, 255.0f))) << 24;
  Pixel = result;
}

// Signed distance from (x, y) to the rounded rectangle's outline; negative inside. `Straight` tells that the
// pixel square around the point lies beside a straight edge, away from the corner arcs, where the distance
// changes along one axis only and the coverage follows from it exactly.
float RoundRectDistance(const FXRoundRect& S, float X, float Y, bool* Straight = nullptr) {
  const float hw = static_cast<float>(S.Width()) / 2;
  const float hh = static_cast<float>(S.Height()) / 2;
  const float cx = static_cast<float>(S.Left()) + hw;
  const float cy = static_cast<float>(S.Top()) + hh;
  const bool left = X < cx;
  const bool top = Y < cy;
  const int size = top ? (left ? S.RoundTL : S.RoundTR) : (left ? S.RoundBL : S.RoundBR);
  const float r = std::clamp(static_cast<float>(size) / 2, 0.0f, std::min(hw, hh));
  const float qx = std::fabs(X - cx) - (hw - r);
  const float qy = std::fabs(Y - cy) - (hh - r);
  if (Straight)
    *Straight = (qx <= -0.5f || qy <= -0.5f) && std::fabs(X - cx) > 0.5f && std::fabs(Y - cy) > 0.5f;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

ShapeLayer::ShapeLayer(int W, int H)
    : width(std::max(W, 0)), height(std::max(H, 0)), pixels(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

void RasterRoundRect(ShapeLayer& Layer,
                     const FXRoundRect& Shape,
                     std::optional<uint32_t> FillArgb,
                     std::optional<ShapePen> Pen) {
  if (Shape.Width() <= 0 || Shape.Height() <= 0)
    return;
  const bool rounded = Shape.RoundTL > 0 || Shape.RoundTR > 0 || Shape.RoundBL > 0 || Shape.RoundBR > 0;
  const bool outlined = Pen && Pen->width > 0;
  const float half = outlined ? Pen->width / 2 : 0;
  auto shade = [&](int x, int y, uint32_t& pixel) {
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    bool straight = false;
    const float d = RoundRectDistance(Shape, px, py, &straight);
    if (FillArgb) {
      float coverage;
      if (!rounded) {  // exact area for straight edges
        coverage = Overlap(px, static_cast<float>(Shape.Rect.Left), static_cast<float>(Shape.Rect.Right)) *
                   Overlap(py, static_cast<float>(Shape.Rect.Top), static_cast<float>(Shape.Rect.Bottom));
      } else if (straight) {
        coverage = Overlap(d, -1e9f, 0);
      } else {
        coverage = Coverage(px, py, d, [&](float sx, float sy) { return RoundRectDistance(Shape, sx, sy) <= 0; });
      }
      Blend(pixel, *FillArgb, coverage);
    }
    if (outlined) {
      float coverage;
      if (straight) {
        coverage = Overlap(d, -half, half);
      } else {
        coverage = Coverage(px, py, std::fabs(d) - half,
                            [&](float sx, float sy) { return std::fabs(RoundRectDistance(Shape, sx, sy)) <= half; });
      }
      Blend(pixel, Pen->argb, coverage);
    }
  };

  // Pixels this far inside the straight edges, clear of every corner, are wholly filled and untouched by
  // the pen: only the band along the outline needs the distance.
  const float limit = std::min(static_cast<float>(Shape.Width()), static_cast<float>(Shape.Height())) / 2;
  float corner = 0;
  for (int size : {Shape.RoundTL, Shape.RoundTR, Shape.RoundBL, Shape.RoundBR})
    corner = std::max(corner, std::clamp(static_cast<float>(size) / 2, 0.0f, limit));
  const float margin = corner + 1 + half;
  const int inner_left = static_cast<int>(std::ceil(static_cast<float>(Shape.Rect.Left) + margin));
  const int inner_right = static_cast<int>(std::floor(static_cast<float>(Shape.Rect.Right) - margin));
  const int inner_top = static_cast<int>(std::ceil(static_cast<float>(Shape.Rect.Top) + margin));
  const int inner_bottom = static_cast<int>(std::floor(static_cast<float>(Shape.Rect.Bottom) - margin));
  uint32_t solid = 0;
  if (FillArgb)
    Blend(solid, *FillArgb, 1);

  for (int y = 0; y < Layer.height; ++y) {
    uint32_t* row = &Layer.pixels[static_cast<size_t>(y) * static_cast<size_t>(Layer.width)];
    const bool inner_row = y >= inner_top && y <= inner_bottom;
    for (int x = 0; x < Layer.width; ++x) {
      if (inner_row && x >= inner_left && x <= inner_right) {
        if (FillArgb) {
          if (row[x] == 0)
            row[x] = solid;
          else
            Blend(row[x], *FillArgb, 1);
        }
        continue;
      }
      shade(x, y, row[x]);
    }
  }
}

namespace {

// The x range, clipped to [0, width), where a + slope * x lies within [low, high].
bool LinearRange(float A, float Slope, float Low, float High, int Width, int& First, int& Last) {
  float from = -1e9f;
  float to = 1e9f;
  if (std::fabs(Slope) < 1e-6f) {
    if (A < Low || A > High)
      return false;
  } else {
    from = (Low - A) / Slope;
    to = (High - A) / Slope;
    if (from > to)
      std::swap(from, to);
  }
  First = std::max(First, static_cast<int>(std::floor(std::max(from, -1.0f))));
  Last = std::min(Last, static_cast<int>(std::ceil(std::min(to, static_cast<float>(Width)))));
  return First <= Last;
}

}  // namespace

void RasterLine(ShapeLayer& Layer, float X1, float Y1, float X2, float Y2, const ShapePen& Pen) {
  const float dx = X2 - X1;
  const float dy = Y2 - Y1;
  const float length = std::hypot(dx, dy);
  if (length == 0 || Pen.width <= 0)
    return;
  const float ux = dx / length;
  const float uy = dy / length;
  const float half = Pen.width / 2;
  // Signed distance to the stroke, a rectangle along the line with flat ends.
  auto distance = [&](float px, float py) {
    const float rx = px - X1;
    const float ry = py - Y1;
    const float along = std::fabs(rx * ux + ry * uy - length / 2) - length / 2;
    const float across = std::fabs(rx * uy - ry * ux) - half;
    return std::hypot(std::max(along, 0.0f), std::max(across, 0.0f)) + std::min(std::max(along, across), 0.0f);
  };
  for (int y = 0; y < Layer.height; ++y) {
    // Only pixels within a pixel of the stroke can be touched: a slab across and a span along the line.
    const float ry = static_cast<float>(y) - Y1;
    int first = 0;
    int last = Layer.width - 1;
    if (!LinearRange(-X1 * uy - ry * ux, uy, -half - 1, half + 1, Layer.width, first, last) ||
        !LinearRange(-X1 * ux + ry * uy, ux, -1, length + 1, Layer.width, first, last))
      continue;
    for (int x = first; x <= last; ++x) {
      const float px = static_cast<float>(x);
      const float py = static_cast<float>(y);
      const float coverage =
          Coverage(px, py, distance(px, py), [&](float sx, float sy) { return distance(sx, sy) <= 0; });
      Blend(Layer.pixels[static_cast<size_t>(y) * static_cast<size_t>(Layer.width) + x], Pen.argb, coverage);
    }
  }
}

}  // namespace lyra
