#include "orb/picture_layout.h"

#include <cmath>

namespace orb {

using platform::Rect;

namespace {

// Fill and Fit, anchored at the top-left: full width, or scaled to the rectangle's height.
Rect Cover(const Rect& r, int gw, int gh, bool fill) {
  const double h = gh * (static_cast<double>(r.Width()) / gw);
  const bool to_height = fill ? h < r.Height() : h > r.Height();
  Rect result = r;
  if (to_height) {
    result.Right = r.Left + static_cast<int>(std::trunc(static_cast<double>(gw) * r.Height() / gh));
  } else {
    result.Bottom = r.Top + static_cast<int>(std::trunc(h));
  }
  return result;
}

}  // namespace

std::vector<Rect> LayOutDrawMode(const Rect& r, int gw, int gh, TDrawMode mode) {
  if (gw <= 0 || gh <= 0)
    return {};
  switch (mode) {
    case TDrawMode::Fill:
      return {Cover(r, gw, gh, true)};
    case TDrawMode::Fit:
      return {Cover(r, gw, gh, false)};
    case TDrawMode::Stretch:
      return {r};
    case TDrawMode::Center: {
      const platform::Point c = r.CenterPoint();
      return {Rect{c.X - gw / 2, c.Y - gh / 2, c.X + gw / 2, c.Y + gh / 2}};
    }
    case TDrawMode::CenterFill:
    case TDrawMode::Center3Fill: {
      const Rect f = Cover(r, gw, gh, true);
      const int part = mode == TDrawMode::CenterFill ? 2 : 3;
      return {f.Offset(-(f.Width() - r.Width()) / part, -(f.Height() - r.Height()) / part)};
    }
    case TDrawMode::CenterFit: {
      const Rect f = Cover(r, gw, gh, false);
      return {f.Offset((r.Width() - f.Width()) / 2, (r.Height() - f.Height()) / 2)};
    }
    case TDrawMode::Normal:
      return {Rect::FromSize(r.Left, r.Top, gw, gh)};
    case TDrawMode::Tile: {
      std::vector<Rect> tiles;
      for (int y = r.Top; y < r.Bottom; y += gh) {
        for (int x = r.Left; x < r.Right; x += gw)
          tiles.push_back(Rect::FromSize(x, y, gw, gh));
      }
      return tiles;
    }
  }
  return {};
}

void GetDrawModeRects(const Rect& rect,
                      int picture_width,
                      int picture_height,
                      TDrawMode mode,
                      std::vector<Rect>& rects,
                      int inflation) {
  if (picture_width <= 0 || picture_height <= 0)
    return;
  rects = LayOutDrawMode(rect.Deflate(inflation), picture_width, picture_height, mode);
}

void GetDrawModeRects(const Rect& rect,
                      const platform::Graphic* graphic,
                      TDrawMode mode,
                      std::vector<Rect>& rects,
                      int inflation) {
  if (graphic)
    GetDrawModeRects(rect, graphic->Width(), graphic->Height(), mode, rects, inflation);
}

}  // namespace orb
