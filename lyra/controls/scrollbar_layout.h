#pragma once
// The arithmetic of the framework's scroll bar: the percentage of a value in the range, the rectangles of
// the arrow buttons and the thumb, and the position a dragged thumb stands for. Platform-independent.

#include <cstdint>

#include "lyra/core/types.h"
#include "lyra/drawing/shape_geometry.h"

namespace lyra {

// The gap in pixels around the thumb.
inline constexpr int kScrollbarSliderSpacing = 3;

// (Value - Min) / (Max - Min); a value below Min widens the range instead of going negative, and nothing
// caps a value above Max. 0 for an empty range.
double ScrollbarPercentage(std::int64_t Value, std::int64_t Min, std::int64_t Max);

struct FXScrollbarGeometryInput {
  TRect Client;
  FXOrientation Orientation = FXOrientation::Vertical;
  std::int64_t Position = 0;
  std::int64_t Min = 0;
  std::int64_t Max = 100;
  int PageSize = 1;
  int CustomScrollbarSize = 0;
  bool EnableButtons = true;
};

struct FXScrollbarGeometry {
  TRect DrawRect;
  TRect SliderRect;
  TRect Button1;
  TRect Button2;
  int ThumbLength = 0;
  int Roundness = 0;
  int ThumbHalfThickness = 0;
};

FXScrollbarGeometry ComputeScrollbarGeometry(const FXScrollbarGeometryInput& In);

// The position for the mouse at `Point` (its coordinate along the bar) while the thumb is dragged; it may
// lie outside Min..Max. A track no longer than the thumb leaves nothing to drag along and gives Min.
std::int64_t ScrollbarDragPosition(int Point,
                                   int TrackStart,
                                   int TrackLength,
                                   int ThumbLength,
                                   std::int64_t Min,
                                   std::int64_t Max);

// Left and top inclusive, right and bottom exclusive, as the platform's hit tests.
constexpr bool PointInRect(const TRect& R, const TPoint& P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

// Value raised to Min, then lowered to Max (so Max wins when the range is inverted).
std::int64_t ClampScrollPosition(std::int64_t Value, std::int64_t Min, std::int64_t Max);

// Value + Delta without overflow: the sum saturates at the 64-bit range.
std::int64_t AddScrollStep(std::int64_t Value, std::int64_t Delta);

}  // namespace lyra
