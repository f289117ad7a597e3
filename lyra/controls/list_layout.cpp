/*
 * Pure arithmetic on rectangles for wrapped item lists: it lays out equal cells line by line,
 * measures how far the content overflows the view, finds the item under a point and works out the
 * scroll changes that reveal an item. ArrangeLinearItems produces content coordinates and
 * ComputeScrollRanges reads those, while the hit test and ComputeScrollIntoView take rectangles
 * already shifted by the scroll position. Nothing is kept between calls.
 */
#include "lyra/controls/list_layout.h"

#include <algorithm>

namespace lyra {

void ArrangeLinearItems(const FXLinearArrangement& In, std::vector<TRect>& Items, TPoint& ActualSize) {
  if (In.ItemWidth < 1 || In.ItemHeight < 1)
    return;
  ActualSize = {In.ItemWidth, In.ItemHeight};
  const TRect& c = In.Client;
  const bool vertical = In.Orientation == FXOrientation::Vertical;
  const int length = vertical ? c.Width() : c.Height();
  int s = vertical ? In.SpacingColumn : In.SpacingRow;
  int i = vertical ? In.ItemWidth : In.ItemHeight;
  if (In.FullLine) {
    s = 0;
    i = length;
  }
  // A line of no length (a full-line list not yet sized) or a spacing that eats the cell still holds one
  // item per line rather than dividing by zero.
  int n = s + i > 0 ? (length + s) / (s + i) : 1;
  n = std::max(n, 1);
  // The last item has no spacing after it. A length of 500 with cells of 150 and spacing 8 gives n
  // = 508 / 158 = 3, used = 158 * 3 - 8 = 466 and free = 34.
  const int used = std::max((s + i) * n - s, 0);
  // Negative when a single cell is longer than the line; Stretch then shrinks the cell to fit it.
  const int free = length - used;

  int offset = 0;
  int gap = 0;
  int stretch = 0;
  switch (In.JustifyContent) {
    case FXContentJustify::Start:
      break;
    case FXContentJustify::Center:
      offset = free / 2;
      break;
    case FXContentJustify::SpaceBetween:
      if (n > 1)
        gap = free / (n - 1);
      break;
    case FXContentJustify::SpaceAround:
      if (n > 1) {
        // With free 34 and n 3 the offset is 34 / 5 = 6, and what both ends leave is shared by the
        // two gaps: (34 - 12) / 2 = 11.
        offset = free / (2 * n - 1);
        gap = (free - 2 * offset) / (n - 1);
      }
      break;
    case FXContentJustify::SpaceEvenly:
      offset = free / (n + 1);
      gap = offset;
      break;
    case FXContentJustify::Ending:
      offset = free;
      break;
    case FXContentJustify::Stretch:
      stretch = free / n;
      break;
  }
  if (stretch != 0) {
    if (vertical)
      ActualSize.X += stretch;
    else
      ActualSize.Y += stretch;
  }

  TPoint p{c.Left, c.Top};
  if (vertical)
    p.X += offset;
  else
    p.Y += offset;
  const int cell = i + stretch;
  for (TRect& r : Items) {
    if (vertical) {
      r = {p.X, p.Y, p.X + cell, p.Y + In.ItemHeight};
      p.X += cell + s + gap;
      // Wrapping is decided by whether the next cell would cross the far edge, not by counting to
      // n, so the remainders of the integer divisions simply stay as slack.
      if (c.Right < p.X + cell) {
        p.X = c.Left + offset;
        p.Y += In.ItemHeight + In.SpacingRow;
      }
    } else {
      r = {p.X, p.Y, p.X + In.ItemWidth, p.Y + cell};
      p.Y += cell + s + gap;
      if (c.Bottom < p.Y + cell) {
        p.Y = c.Top + offset;
        p.X += In.ItemWidth + In.SpacingColumn;
      }
    }
  }
}

FXScrollRanges ComputeScrollRanges(const std::vector<TRect>& Items,
                                   int ViewWidth,
                                   int ViewHeight,
                                   std::int64_t HorizontalPosition,
                                   std::int64_t VerticalPosition,
                                   int ScrollExtendX,
                                   int ScrollExtendY) {
  int right = 0;
  int bottom = 0;
  for (const TRect& r : Items) {
    right = std::max(right, r.Right);
    bottom = std::max(bottom, r.Bottom);
  }
  FXScrollRanges ranges;
  // Widened before the subtraction so that extreme int edges cannot overflow.
  const std::int64_t dx = std::max<std::int64_t>(0, static_cast<std::int64_t>(right) - ViewWidth);
  if (dx > 0 || HorizontalPosition > 0)
    ranges.Horizontal = dx + ScrollExtendX;
  const std::int64_t dy = std::max<std::int64_t>(0, static_cast<std::int64_t>(bottom) - ViewHeight);
  if (dy > 0 || VerticalPosition > 0)
    ranges.Vertical = dy + ScrollExtendY;
  return ranges;
}

const FXVisibleItem* HitTestItems(const std::vector<FXVisibleItem>& Visible, const TPoint& Point) {
  for (const FXVisibleItem& item : Visible) {
    const TRect& r = item.Rectangle;
    // Right and bottom edges are exclusive, so touching cells never both claim a point.
    if (Point.X >= r.Left && Point.X < r.Right && Point.Y >= r.Top && Point.Y < r.Bottom)
      return &item;
  }
  return nullptr;
}

bool RectsIntersect(const TRect& A, const TRect& B) {
  return std::max(A.Left, B.Left) < std::min(A.Right, B.Right) && std::max(A.Top, B.Top) < std::min(A.Bottom, B.Bottom);
}

FXScrollIntoView ComputeScrollIntoView(const TRect& Item, const TRect& Client) {
  FXScrollIntoView v;
  if (Item.Top < Client.Top)
    v.Top = Item.Top - Client.Top;
  if (Item.Left < Client.Left)
    v.Left = Item.Left - Client.Left;
  if (Item.Bottom > Client.Bottom)
    v.Bottom = Item.Bottom - Client.Bottom;
  if (Item.Right > Client.Right)
    v.Right = Item.Right - Client.Right;
  return v;
}

}  // namespace lyra
