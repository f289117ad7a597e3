#pragma once
// The arithmetic of the framework's item lists: cells arranged in wrapped lines, the scroll ranges of the
// content, hit testing over the items drawn last, and the scrolling that brings an item into view.
// Platform-independent.

#include <cstdint>
#include <optional>
#include <vector>

#include "lyra/core/types.h"
#include "lyra/drawing/shape_geometry.h"

namespace lyra {

namespace types {
// How the free space of each line is distributed.
enum class FXContentJustify { Start, Center, SpaceBetween, SpaceAround, SpaceEvenly, Ending, Stretch };
}  // namespace types
using types::FXContentJustify;

struct FXLinearArrangement {
  TRect Client;
  FXOrientation Orientation = FXOrientation::Vertical;
  int ItemWidth = 150;
  int ItemHeight = 100;
  int SpacingRow = 8;
  int SpacingColumn = 8;
  FXContentJustify JustifyContent = FXContentJustify::Start;
  bool FullLine = false;
};

// Fills Items (its size is the item count) in index order and sets ActualSize to the cell size after
// stretching. Nothing changes when a cell side is below 1.
void ArrangeLinearItems(const FXLinearArrangement& In, std::vector<TRect>& Items, TPoint& ActualSize);

// The bars' new Max for content of these items in a view of ViewWidth x ViewHeight; empty where a bar keeps
// its Max (the content fits and the view is not scrolled).
struct FXScrollRanges {
  std::optional<std::int64_t> Horizontal;
  std::optional<std::int64_t> Vertical;
};
FXScrollRanges ComputeScrollRanges(const std::vector<TRect>& Items,
                                   int ViewWidth,
                                   int ViewHeight,
                                   std::int64_t HorizontalPosition,
                                   std::int64_t VerticalPosition,
                                   int ScrollExtendX,
                                   int ScrollExtendY);

// One item as it was drawn at the last paint.
struct FXVisibleItem {
  int Index = -1;
  TRect Rectangle;
};
// The first drawn item whose rectangle holds the point, or nullptr.
const FXVisibleItem* HitTestItems(const std::vector<FXVisibleItem>& Visible, const TPoint& Point);

// True when the rectangles share at least one pixel.
bool RectsIntersect(const TRect& A, const TRect& B);

// The position changes that bring an item's display rectangle into the client rectangle, applied in this
// order: vertical by Top, horizontal by Left, vertical by Bottom, horizontal by Right (0: no change).
struct FXScrollIntoView {
  int Top = 0;
  int Left = 0;
  int Bottom = 0;
  int Right = 0;
};
FXScrollIntoView ComputeScrollIntoView(const TRect& Item, const TRect& Client);

}  // namespace lyra
