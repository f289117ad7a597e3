#pragma once
// Rounded rectangles, lines and rectangle arithmetic of the controls. Platform-independent.

#include <cstdlib>

#include "platform/geometry.h"

namespace lyra {

using TRect = platform::Rect;
using TPoint = platform::Point;

// A rectangle with four corner sizes; a corner size is the width and height of the ellipse of that corner.
struct FXRoundRect {
  TRect Rect;
  int RoundTL = 0;
  int RoundTR = 0;
  int RoundBL = 0;
  int RoundBR = 0;

  int Left() const { return Rect.Left; }
  int Top() const { return Rect.Top; }
  int Width() const { return Rect.Width(); }
  int Height() const { return Rect.Height(); }
  void SetRoundness(int Size) { RoundTL = RoundTR = RoundBL = RoundBR = Size; }
  void Offset(int Dx, int Dy) { Rect = Rect.Offset(Dx, Dy); }

  friend bool operator==(const FXRoundRect&, const FXRoundRect&) = default;
};

FXRoundRect MakeRoundRect(const TRect& Rect, int Radius);
FXRoundRect MakeRoundRect(const TRect& Rect, int Rx, int Ry);  // corners (rx + ry) div 2

// Two points; its rectangle spans them whichever way the line runs.
struct FXLine {
  TPoint Point1;
  TPoint Point2;

  int HorizontalExtent() const { return std::abs(Point2.X - Point1.X); }
  int VerticalExtent() const { return std::abs(Point2.Y - Point1.Y); }
  TRect Rect() const;
  void Offset(int Dx, int Dy);

  friend bool operator==(const FXLine&, const FXLine&) = default;
};

FXLine MakeLine(int X1, int Y1, int X2, int Y2);

// (A.X, A.Y, B.X, B.Y), not normalised.
TRect RectFromPoints(const TPoint& A, const TPoint& B);

// Left and top stay; width and height become Percent of themselves, rounded half to even.
TRect ScaleRectPercent(const TRect& Rect, double Percent);

}  // namespace lyra
