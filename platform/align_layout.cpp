/*
 * Computes rectangles for child controls without touching a window. AlignItems docks items one
 * after another: PlaceItem gives each its rectangle and cuts that strip from a shared remaining
 * area, so earlier items decide what later ones get. AnchorBounds is independent of that and
 * treats each axis separately through AnchorAxis. Size limits in both the docking and
 * ConstrainBounds go through ConstrainExtent.
 */
#include "platform/align_layout.h"

#include <algorithm>

namespace platform {

int ConstrainExtent(int value, int min, int max) {
  // The maximum is applied first so that the minimum has the last word: value 100 with min 80 and
  // max 60 becomes 60, then 80.
  if (max > 0 && value > max)
    value = max;
  if (min > 0 && value < min)
    value = min;
  return value;
}

Rect ConstrainBounds(const Rect& bounds, const SizeConstraints& c) {
  return Rect::FromSize(bounds.Left, bounds.Top, ConstrainExtent(bounds.Width(), c.MinWidth, c.MaxWidth),
                        ConstrainExtent(bounds.Height(), c.MinHeight, c.MaxHeight));
}

Rect DeflateRect(const Rect& rect, const Spacing& by) {
  // Nothing is clamped here: padding larger than the rectangle gives a right edge left of the left
  // one.
  return {rect.Left + by.Left, rect.Top + by.Top, rect.Right - by.Right, rect.Bottom - by.Bottom};
}

namespace {

// Nearer its own edge means placed first.
bool PlacedBefore(Align align, const Rect& a, const Rect& b) {
  switch (align) {
    case Align::Top:
      return a.Top < b.Top;
    case Align::Bottom:
      return a.Bottom > b.Bottom;
    case Align::Left:
      return a.Left < b.Left;
    case Align::Right:
      return a.Right > b.Right;
    default:
      // Client items compare as equal, so the stable sort leaves them in input order.
      return false;
  }
}

// Places one item and shrinks `remaining` by its extent plus both margins. In an area of 200 by
// 100, a top item 30 high with margins of 5 lands at (5, 5), 190 wide, and remaining.Top becomes
// 40.
Rect PlaceItem(Rect& remaining, const AlignItem& item) {
  const Spacing m = item.AlignWithMargins ? item.Margins : Spacing{};
  const Rect& b = item.Bounds;
  const SizeConstraints& c = item.Constraints;
  // Margins wider than the remaining area give a span of 0, not a negative one; a minimum size can
  // still raise it.
  const int span_width = std::max(0, remaining.Width() - m.Left - m.Right);
  const int span_height = std::max(0, remaining.Height() - m.Top - m.Bottom);
  Rect placed;
  switch (item.Alignment) {
    case Align::Top: {
      const int h = ConstrainExtent(b.Height(), c.MinHeight, c.MaxHeight);
      placed = Rect::FromSize(remaining.Left + m.Left, remaining.Top + m.Top,
                              ConstrainExtent(span_width, c.MinWidth, c.MaxWidth), h);
      // The cut stops at the opposite edge, so `remaining` is not turned inside out. With 100
      // left, an item 120 high is still placed at its full height, but remaining.Top stops at 100.
      remaining.Top = std::min(remaining.Bottom, remaining.Top + m.Top + h + m.Bottom);
      break;
    }
    case Align::Bottom: {
      const int h = ConstrainExtent(b.Height(), c.MinHeight, c.MaxHeight);
      placed = Rect::FromSize(remaining.Left + m.Left, remaining.Bottom - m.Bottom - h,
                              ConstrainExtent(span_width, c.MinWidth, c.MaxWidth), h);
      remaining.Bottom = std::max(remaining.Top, remaining.Bottom - m.Bottom - h - m.Top);
      break;
    }
    case Align::Left: {
      const int w = ConstrainExtent(b.Width(), c.MinWidth, c.MaxWidth);
      placed = Rect::FromSize(remaining.Left + m.Left, remaining.Top + m.Top, w,
                              ConstrainExtent(span_height, c.MinHeight, c.MaxHeight));
      remaining.Left = std::min(remaining.Right, remaining.Left + m.Left + w + m.Right);
      break;
    }
    case Align::Right: {
      const int w = ConstrainExtent(b.Width(), c.MinWidth, c.MaxWidth);
      placed = Rect::FromSize(remaining.Right - m.Right - w, remaining.Top + m.Top, w,
                              ConstrainExtent(span_height, c.MinHeight, c.MaxHeight));
      remaining.Right = std::max(remaining.Left, remaining.Right - m.Right - w - m.Left);
      break;
    }
    case Align::Client:
      // A client item takes nothing from `remaining`, so several client items without margins or
      // limits get the same rectangle.
      placed = Rect::FromSize(remaining.Left + m.Left, remaining.Top + m.Top,
                              ConstrainExtent(span_width, c.MinWidth, c.MaxWidth),
                              ConstrainExtent(span_height, c.MinHeight, c.MaxHeight));
      break;
    case Align::None:
      placed = b;
      break;
  }
  return placed;
}

}  // namespace

std::vector<Rect> AlignItems(const Rect& area, const std::vector<AlignItem>& items) {
  std::vector<Rect> result(items.size());
  // Items with Align::None are in none of the passes below, so this copy is their result.
  for (size_t i = 0; i < items.size(); ++i)
    result[i] = items[i].Bounds;
  Rect remaining = area;
  for (Align kind : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
    std::vector<size_t> order;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].Alignment == kind)
        order.push_back(i);
    }
    // The order comes from the current bounds in `items`, not from the new ones in `result`, so
    // placing one item can't reorder the others.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return PlacedBefore(kind, items[a].Bounds, items[b].Bounds); });
    for (size_t i : order)
      result[i] = PlaceItem(remaining, items[i]);
  }
  return result;
}

namespace {

// One axis of AnchorBounds: returns the new start and extent.
void AnchorAxis(int start,
                int extent,
                int origin_parent,
                int parent,
                bool near,
                bool far,
                int& new_start,
                int& new_extent) {
  // Growth of the parent along this axis, negative when it shrank. For 200 to 260 it is 60: an
  // extent of 50 anchored on both sides becomes 110, and a start of 100 anchored only on the far
  // side becomes 160. With only the near side anchored nothing changes.
  const int delta = parent - origin_parent;
  new_start = start;
  new_extent = extent;
  if (near && far) {
    new_extent = std::max(0, extent + delta);
  } else if (far) {
    new_start = start + delta;
  } else if (!near) {
    // Keep the centre at the same proportion of the parent's extent.
    if (origin_parent > 0) {
      // Twice the centre, which avoids losing a half to integer division; long long keeps the
      // product from overflowing int. Start 80 and extent 40 in a parent of 200 give 200; at 300
      // that becomes 300, and the new start is (300 - 40) / 2 = 130, centred on 150.
      const long long centre2 = 2LL * start + extent;
      new_start = static_cast<int>((centre2 * parent / origin_parent - extent) / 2);
    }
  }
}

}  // namespace

Rect AnchorBounds(const Rect& origin,
                  int origin_parent_width,
                  int origin_parent_height,
                  int parent_width,
                  int parent_height,
                  Anchors anchors) {
  int left, width, top, height;
  AnchorAxis(origin.Left, origin.Width(), origin_parent_width, parent_width, anchors & AnchorLeft,
             anchors & AnchorRight, left, width);
  AnchorAxis(origin.Top, origin.Height(), origin_parent_height, parent_height, anchors & AnchorTop,
             anchors & AnchorBottom, top, height);
  return Rect::FromSize(left, top, width, height);
}

}  // namespace platform
