#pragma once
// Anti-aliased shapes rendered into a premultiplied layer: rounded rectangles (fill and outline), lines with
// flat ends, rectangles. Pixel centres lie on integer coordinates, as in GDI+ without pixel offset, and each
// pixel is covered by the share of its one-pixel footprint that lies inside the shape. Platform-independent,
// so the layers look the same on every system.

#include <cstdint>
#include <optional>
#include <vector>

#include "lyra/drawing/shape_geometry.h"

namespace lyra {

struct ShapeLayer {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // premultiplied, bytes B, G, R, A; top row first

  ShapeLayer(int W, int H);
  uint32_t At(int X, int Y) const { return pixels[static_cast<size_t>(Y) * static_cast<size_t>(width) + X]; }
};

struct ShapePen {
  uint32_t argb;
  float width;
};

// The fill, then the outline over it. Corner sizes are diameters of the corner arcs.
void RasterRoundRect(ShapeLayer& Layer,
                     const FXRoundRect& Shape,
                     std::optional<uint32_t> FillArgb,
                     std::optional<ShapePen> Pen);
void RasterLine(ShapeLayer& Layer, float X1, float Y1, float X2, float Y2, const ShapePen& Pen);

}  // namespace lyra
