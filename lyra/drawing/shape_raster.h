#pragma once
// Anti-aliased shapes rendered into a premultiplied layer: rounded rectangles (fill and outline), lines with
// flat ends, rectangles. Pixel centres lie on integer coordinates, as in GDI+ without pixel offset, and each
// pixel is covered by the share of its one-pixel footprint that lies inside the shape. Platform-independent,
// so the layers look the same on every system.

#include <cstdint>
#include <optional>
#include <vector>

#include "lyra/drawing/geometry.h"

namespace lyra {

struct ShapeLayer {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // premultiplied, bytes B, G, R, A; top row first

  ShapeLayer(int w, int h);
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

struct ShapePen {
  uint32_t argb;
  float width;
};

// The fill, then the outline over it. Corner sizes are diameters of the corner arcs.
void RasterRoundRect(ShapeLayer& layer,
                     const FXRoundRect& shape,
                     std::optional<uint32_t> fill_argb,
                     std::optional<ShapePen> pen);
void RasterLine(ShapeLayer& layer, float x1, float y1, float x2, float y2, const ShapePen& pen);

}  // namespace lyra
