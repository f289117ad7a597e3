/*
 * Works out, from plain numbers and rectangles, what control painting has to decide: how much
 * opacity reaches a control, which pixels to copy where, and which neighbours to redraw. The
 * functions keep no state, so a caller gathers the facts, asks and then acts on the answer. The
 * copy functions rest on IntersectBounds and return nothing when there is nothing to copy; the
 * planning functions return positions into the caller's own list.
 */
#include "lyra/forms/control_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace lyra {

std::optional<TRect> IntersectBounds(const TRect& A, const TRect& B) {
  const TRect r{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                std::min(A.Bottom, B.Bottom)};
  if (r.IsEmpty())
    return std::nullopt;
  return r;
}

bool ValidOpacity(FXPercent Value) {
  // NaN fails both comparisons, which is how it is refused.
  return Value >= 0 && Value <= 100;
}

FXPercent EffectiveOpacityOf(FXPercent Own, const std::vector<FXOpacityLink>& Parents) {
  // From the topmost framework parent down: each level scales what the level above passes on to it.
  std::optional<FXPercent> passed;
  for (auto it = Parents.rbegin(); it != Parents.rend(); ++it) {
    // With Own 50 under a transparent parent of 50 under a topmost one of 80, passed is 80, then
    // 80 / 100 * 50 = 40, and the result is 20. If the nearer parent were opaque, it would pass on
    // its own 50 and the result would be 25.
    const FXPercent effective = passed ? *passed / 100 * it->Opacity : it->Opacity;
    passed = it->Transparent ? effective : it->Opacity;
  }
  return passed ? *passed / 100 * Own : Own;
}

std::vector<TRect> AreaOutside(const TRect& Whole, const TRect& Inner) {
  const auto inside = IntersectBounds(Whole, Inner);
  if (!inside)
    return Whole.IsEmpty() ? std::vector<TRect>{} : std::vector<TRect>{Whole};
  // Whole 0,0,10,10 around 2,3,6,7 gives areas of 30, 30, 8 and 16; with the inner 16 that makes
  // 100, so nothing is covered twice. A band without area is dropped below.
  const TRect bands[] = {
      {Whole.Left, Whole.Top, Whole.Right, inside->Top},
      {Whole.Left, inside->Bottom, Whole.Right, Whole.Bottom},
      {Whole.Left, inside->Top, inside->Left, inside->Bottom},
      {inside->Right, inside->Top, Whole.Right, inside->Bottom},
  };
  std::vector<TRect> outside;
  for (const TRect& band : bands) {
    if (!band.IsEmpty())
      outside.push_back(band);
  }
  return outside;
}

std::optional<FXCopyStep> ParentBackgroundCopy(const TRect& ParentClient, const TRect& Bounds) {
  const auto r = IntersectBounds(ParentClient, Bounds);
  if (!r)
    return std::nullopt;
  // A control at 90,10,120,40 in a parent client of 0,0,100,100 reads 90,10,100,40 and writes to
  // 0,0,10,30.
  return FXCopyStep{*r, r->Offset(-Bounds.Left, -Bounds.Top)};
}

std::optional<FXCopyStep> SiblingBackgroundCopy(const TRect& SiblingBounds, const TRect& Bounds) {
  const auto r = IntersectBounds(SiblingBounds, Bounds);
  if (!r)
    return std::nullopt;
  // Both bounds are in the parent's pixels, so the overlap is moved by each control's own corner.
  return FXCopyStep{r->Offset(-SiblingBounds.Left, -SiblingBounds.Top), r->Offset(-Bounds.Left, -Bounds.Top)};
}

std::optional<FXCopyStep> ChildDrawToCopy(const TRect& ChildBounds,
                                          const TRect& ParentClient,
                                          const TRect& Client,
                                          const TRect& Destination) {
  // Client only decides whether the child takes part; the copied part is clipped to ParentClient
  // and can reach past Destination.
  if (!BoundsIntersect(ChildBounds, Client))
    return std::nullopt;
  const auto b = IntersectBounds(ChildBounds, ParentClient);
  if (!b)
    return std::nullopt;
  return FXCopyStep{b->Offset(-ChildBounds.Left, -ChildBounds.Top),
                    b->Offset(Destination.Left - Client.Left, Destination.Top - Client.Top)};
}

std::vector<std::size_t> PlanNeighbourRedraws(const std::vector<FXRedrawCandidate>& Candidates) {
  std::vector<std::size_t> order(Candidates.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // The stable sort keeps candidates with equal indexes in the order given.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return Candidates[a].ComponentIndex < Candidates[b].ComponentIndex;
  });
  std::vector<std::size_t> plan;
  for (std::size_t i : order) {
    const FXRedrawCandidate& c = Candidates[i];
    if (c.Framework && c.Transparent && (c.Visible || c.Designing) && c.Width >= 1 && c.Height >= 1)
      plan.push_back(i);
  }
  return plan;
}

std::vector<std::size_t> SiblingsAbove(int ComponentIndex,
                                       const TRect& Bounds,
                                       const std::vector<FXSibling>& Siblings) {
  std::vector<std::size_t> above;
  for (std::size_t i = 0; i < Siblings.size(); ++i) {
    const FXSibling& s = Siblings[i];
    // The strict comparison also leaves out the control itself when it is in the list.
    if (s.Framework && s.ComponentIndex > ComponentIndex && BoundsIntersect(s.Bounds, Bounds))
      above.push_back(i);
  }
  return above;
}

TRect FocusRectOf(const TRect& Client) {
  return {Client.Left, Client.Top, Client.Right - 2, Client.Bottom - 2};
}

int ScaleFontHeight(int Height, float Scaling) {
  // The halves go to even under the default rounding mode: 11 at 1.5 is 16.5 and gives 16, 13 is
  // 19.5 and gives 20.
  return static_cast<int>(std::nearbyint(static_cast<double>(Height) * static_cast<double>(Scaling)));
}

std::optional<FXFocusFlag> FocusFlagForKey(unsigned Key) {
  switch (Key) {
    case 9:
      return FXFocusFlag::CatchTab;
    case 37:
      return FXFocusFlag::CatchLeft;
    case 38:
      return FXFocusFlag::CatchUp;
    case 39:
      return FXFocusFlag::CatchRight;
    case 40:
      return FXFocusFlag::CatchDown;
    default:
      return std::nullopt;
  }
}

}  // namespace lyra
