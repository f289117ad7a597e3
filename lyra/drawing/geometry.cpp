/*
 * Integer arithmetic on rounded rectangles, lines and plain rectangles, without shared state: each
 * function builds its result from its arguments, and only moving a line changes an object in
 * place.
 */
#include "lyra/drawing/geometry.h"

#include <algorithm>
#include <cmath>

namespace lyra {

FXRoundRect MakeRoundRect(const TRect& rect, int radius) {
  FXRoundRect r;
  r.Rect = rect;
  r.SetRoundness(radius);
  return r;
}

// The integer division drops a half: 5 and 8 give 6.
FXRoundRect MakeRoundRect(const TRect& rect, int rx, int ry) {
  return MakeRoundRect(rect, (rx + ry) / 2);
}

// Taking the smaller coordinates makes the direction irrelevant: (10, 2) to (4, 8) gives left 4,
// top 2, size 6 x 6.
TRect FXLine::Rect() const {
  const int left = std::min(Point1.X, Point2.X);
  const int top = std::min(Point1.Y, Point2.Y);
  return TRect::FromSize(left, top, HorizontalExtent(), VerticalExtent());
}

void FXLine::Offset(int dx, int dy) {
  Point1 = {Point1.X + dx, Point1.Y + dy};
  Point2 = {Point2.X + dx, Point2.Y + dy};
}

FXLine MakeLine(int x1, int y1, int x2, int y2) {
  return FXLine{{x1, y1}, {x2, y2}};
}

TRect RectFromPoints(const TPoint& a, const TPoint& b) {
  return TRect{a.X, a.Y, b.X, b.Y};
}

TRect ScaleRectPercent(const TRect& rect, double percent) {
  // nearbyint rounds half to even in the default rounding mode.
  const int width = static_cast<int>(std::nearbyint(rect.Width() * percent / 100));
  // 5 at 50 percent is 2.5 and becomes 2.
  const int height = static_cast<int>(std::nearbyint(rect.Height() * percent / 100));
  return TRect::FromSize(rect.Left, rect.Top, width, height);
}

}  // namespace lyra
