#pragma once
// The arithmetic of the control base: opacity through the parent chain, which neighbours a redraw reaches,
// and where background copies go. Platform-independent, so the rules are tested without a window.

#include <cstdint>
#include <optional>
#include <vector>

#include "lyra/drawing/shape_geometry.h"
#include "lyra/forms/control_types.h"

namespace lyra {

// The intersection, or nothing when the rectangles do not overlap (touching edges do not overlap).
std::optional<TRect> IntersectBounds(const TRect& A, const TRect& B);
inline bool BoundsIntersect(const TRect& A, const TRect& B) {
  return IntersectBounds(A, B).has_value();
}

// Opacity values outside 0..100 (and NaN) are refused.
bool ValidOpacity(FXPercent Value);

// One framework parent on the way up: its own opacity and whether it is transparent.
struct FXOpacityLink {
  FXPercent Opacity = 100;
  bool Transparent = true;
};

// A control's own opacity scaled by its framework parents, nearest first: a transparent parent passes on its
// effective opacity, an opaque one only its own.
FXPercent EffectiveOpacityOf(FXPercent Own, const std::vector<FXOpacityLink>& Parents);

// A rectangle copy from one surface to another.
struct FXCopyStep {
  TRect Source;
  TRect Dest;
  friend bool operator==(const FXCopyStep&, const FXCopyStep&) = default;
};

// The parts of Whole outside Inner, as bands: above, below, then left and right of Inner's rows. They and
// the part of Inner inside Whole cover Whole once.
std::vector<TRect> AreaOutside(const TRect& Whole, const TRect& Inner);

// The part of the parent's front buffer behind a control: ParentClient and Bounds in the parent's pixels,
// which are also the source; the destination is in the control's pixels. Children are placed in the
// parent's own pixels whatever its inner margins, so the source is not shifted by the client origin.
std::optional<FXCopyStep> ParentBackgroundCopy(const TRect& ParentClient, const TRect& Bounds);

// The part of a lower sibling behind a control: the source in the sibling's pixels, the destination in the
// control's.
std::optional<FXCopyStep> SiblingBackgroundCopy(const TRect& SiblingBounds, const TRect& Bounds);

// Where a child lands when its parent paints a copy of itself: ChildBounds clipped to the parent's client
// rectangle, read from the child at the clipped part (a child cut off on the left or top is not shifted),
// the destination moved like the parent's Client -> Destination.
std::optional<FXCopyStep> ChildDrawToCopy(const TRect& ChildBounds,
                                          const TRect& ParentClient,
                                          const TRect& Client,
                                          const TRect& Destination);

// A neighbour as the redraw cascade sees it.
struct FXRedrawCandidate {
  int ComponentIndex = 0;
  bool Framework = true;
  bool Transparent = true;
  bool Visible = true;
  bool Designing = false;
  int Width = 0;
  int Height = 0;
};

// The candidates to redraw, as positions into Candidates, by ascending component index: framework controls
// that are transparent, visible (or being designed) and at least 1 x 1.
std::vector<std::size_t> PlanNeighbourRedraws(const std::vector<FXRedrawCandidate>& Candidates);

// A sibling for the controls-above question.
struct FXSibling {
  int ComponentIndex = 0;
  bool Framework = true;
  TRect Bounds;
};

// Positions of the framework siblings above a control (greater component index) that overlap Bounds, in
// the given (control) order.
std::vector<std::size_t> SiblingsAbove(int ComponentIndex, const TRect& Bounds, const std::vector<FXSibling>& Siblings);

// The focus line's rectangle: the client rectangle less 2 on the right and bottom.
TRect FocusRectOf(const TRect& Client);

// A font height scaled and rounded half to even.
int ScaleFontHeight(int Height, float Scaling);

// The focus flag that claims a key (Tab and the arrows), if any.
std::optional<FXFocusFlag> FocusFlagForKey(unsigned Key);

}  // namespace lyra
