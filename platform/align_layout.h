#pragma once
// Alignment, anchors and size constraints of child controls: the arithmetic only, so that it is tested
// without a window. Rectangles are in the parent's client coordinates.

#include <vector>

#include "platform/geometry.h"

namespace platform {

enum class Align { None, Top, Bottom, Left, Right, Client };

enum Anchor : unsigned { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };
using Anchors = unsigned;
inline constexpr Anchors kDefaultAnchors = AnchorLeft | AnchorTop;

// Space on each side: the margins around an aligned control, or the padding inside a container.
struct Spacing {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  friend bool operator==(const Spacing&, const Spacing&) = default;
};

// Size limits; 0 means "no limit".
struct SizeConstraints {
  int MinWidth = 0;
  int MinHeight = 0;
  int MaxWidth = 0;
  int MaxHeight = 0;

  friend bool operator==(const SizeConstraints&, const SizeConstraints&) = default;
};

// `value` within [min, max], where 0 is no limit; the minimum wins over a smaller maximum.
int ConstrainExtent(int value, int min, int max);
// The rectangle with its width and height constrained; its left and top stay.
Rect ConstrainBounds(const Rect& bounds, const SizeConstraints& constraints);
Rect DeflateRect(const Rect& rect, const Spacing& by);

struct AlignItem {
  Align Alignment = Align::None;
  Rect Bounds;  // current bounds; aligned items keep the extent that alignment does not set
  Spacing Margins;
  bool AlignWithMargins = false;
  SizeConstraints Constraints;
};

// New bounds for every item, in input order. Items are placed in the order Top, Bottom, Left, Right, Client;
// among items of one kind the one nearer its edge goes first (ties keep input order). Top and bottom items
// span the remaining width, left and right items the remaining height, client items what is left.
// Items with Align::None keep their bounds.
std::vector<Rect> AlignItems(const Rect& area, const std::vector<AlignItem>& items);

// Bounds of an unaligned control after its parent's client area changed size. `origin` is where the
// control was put while the parent's client size was `origin_parent`. A side that is anchored keeps its
// distance to that edge of the parent; anchored on both sides, the control stretches; on neither side,
// it keeps its centre at the same proportion of the parent's extent.
Rect AnchorBounds(const Rect& origin,
                  int origin_parent_width,
                  int origin_parent_height,
                  int parent_width,
                  int parent_height,
                  Anchors anchors);

}  // namespace platform
