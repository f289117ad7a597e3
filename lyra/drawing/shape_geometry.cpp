/*
 * Builds, moves and scales the controls' shapes in whole pixels. Nothing is kept between calls,
 * and rectangles are passed on as given, without a check for negative or empty sizes.
 */
#include "lyra/drawing/shape_geometry.h"

#include <algorithm>
#include <cmath>

namespace lyra {

// Radius becomes the full width and height of each corner's ellipse, so 10 rounds over 5 pixels.
FXRoundRect MakeRoundRect(const TRect& Rect, int Radius) {
  FXRoundRect r;
  r.Rect = Rect;
  r.SetRoundness(Radius);
  return r;
}

FXRoundRect MakeRoundRect(const TRect& Rect, int Rx, int Ry) {
  return MakeRoundRect(Rect, (Rx + Ry) / 2);
}

// An axis-parallel line gives a rectangle of zero width or height.
TRect FXLine::Rect() const {
  const int left = std::min(Point1.X, Point2.X);
  const int top = std::min(Point1.Y, Point2.Y);
  return TRect::FromSize(left, top, HorizontalExtent(), VerticalExtent());
}

void FXLine::Offset(int Dx, int Dy) {
  Point1 = {Point1.X + Dx, Point1.Y + Dy};
  Point2 = {Point2.X + Dx, Point2.Y + Dy};
}

FXLine MakeLine(int X1, int Y1, int X2, int Y2) {
  return FXLine{{X1, Y1}, {X2, Y2}};
}

TRect RectFromPoints(const TPoint& A, const TPoint& B) {
  return TRect{A.X, A.Y, B.X, B.Y};
}

TRect ScaleRectPercent(const TRect& Rect, double Percent) {
  // nearbyint rounds half to even in the default rounding mode.
  const int width = static_cast<int>(std::nearbyint(Rect.Width() * Percent / 100));
  // Ties go to the even number: at 50 percent, 5 becomes 2 and 7 becomes 4.
  const int height = static_cast<int>(std::nearbyint(Rect.Height() * Percent / 100));
  return TRect::FromSize(Rect.Left, Rect.Top, width, height);
}

}  // namespace lyra
