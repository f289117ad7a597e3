/*
 * Pure arithmetic for a check box: it steps the state, divides the client rectangle between box,
 * icon and caption, and turns an animation status into line segments. Nothing is kept between
 * calls, so the caller stores the results and passes them back in. The box rectangle from the
 * layout step is the base for the check mark and the dash.
 */
#include "lyra/controls/checkbox_layout.h"

#include "lyra/animation/animation_timing.h"

namespace lyra {

FXCheckBoxState NextCheckBoxState(FXCheckBoxState State, bool AllowGrayed) {
  // With AllowGrayed the cycle is Checked, Grayed, Unchecked; without it, Checked goes straight to
  // Unchecked.
  switch (State) {
    case FXCheckBoxState::Checked:
      return AllowGrayed ? FXCheckBoxState::Grayed : FXCheckBoxState::Unchecked;
    case FXCheckBoxState::Unchecked:
      return FXCheckBoxState::Checked;
    case FXCheckBoxState::Grayed:
      break;
  }
  return FXCheckBoxState::Unchecked;
}

FXCheckBoxRects CheckBoxRects(const TRect& R, FXDrawLayout Layout, int S, int W, int A) {
  FXCheckBoxRects out;
  switch (Layout) {
    case FXDrawLayout::Left:
      // With R from 0 to 180, S 6 and W 16, the box takes 0 to 28 and the caption starts at 34.
      out.IconRect = {R.Left, R.Top, R.Left + W + 2 * S, R.Bottom};
      out.TextRect = {out.IconRect.Right + S, R.Top, R.Right, R.Bottom};
      out.TextLayout = types::FXLayout::Beginning;
      break;
    case FXDrawLayout::Top:
      out.IconRect = TRect{R.Left, R.Top, R.Left + W, R.Top + W}.Offset((R.Width() - W) / 2, 0);
      out.TextRect = {R.Left, W + 3 * S, R.Right, R.Bottom};
      out.TextLayout = types::FXLayout::Center;
      break;
    case FXDrawLayout::Right:
      out.IconRect = {R.Right - W - S, R.Top, R.Right, R.Bottom};
      out.TextRect = {R.Left, R.Top, out.IconRect.Left - 2 * S, R.Bottom};
      out.TextLayout = types::FXLayout::Beginning;
      break;
    case FXDrawLayout::Bottom:
      out.IconRect = TRect{R.Left, R.Bottom - W, R.Left + W, R.Bottom}.Offset((R.Width() - W) / 2, 0);
      out.TextRect = {R.Left, R.Top, R.Right, R.Bottom - W + 2 * S};
      out.TextLayout = types::FXLayout::Center;
      break;
  }
  if (A <= 0)
    return out;
  // The icon takes the caption's leading edge: in the Left layout above, A of 24 puts it at 34 to
  // 58 and moves the caption to 64.
  if (Layout == FXDrawLayout::Left || Layout == FXDrawLayout::Right) {
    out.ImageRect = {out.TextRect.Left, R.Top, out.TextRect.Left + A, R.Bottom};
    out.TextRect.Left = out.ImageRect.Right + S;
  } else {
    out.ImageRect = {R.Left, out.TextRect.Top, R.Right, out.TextRect.Top + A};
    out.TextRect.Top = out.ImageRect.Bottom + S;
  }
  return out;
}

namespace {

TPoint PartWay(const TPoint& From, const TPoint& To, double Fraction) {
  return {From.X + RoundHalfEven(Fraction * (To.X - From.X)), From.Y + RoundHalfEven(Fraction * (To.Y - From.Y))};
}

void AddStroke(std::vector<FXLine>& Strokes, const TPoint& From, const TPoint& To) {
  if (From.X != To.X || From.Y != To.Y)
    Strokes.push_back({From, To});
}

}  // namespace

std::vector<FXLine> CheckMarkStrokes(const TRect& IconRect, int Status) {
  Status = Status < 0 ? 0 : (Status > kCheckAnimationDone ? kCheckAnimationDone : Status);
  // A square of the box's width on about the same centre.
  TRect q = IconRect.Offset(0, IconRect.Height() / 2 - IconRect.Width() / 2);
  q.Bottom = q.Top + q.Width();
  const int cx = (q.Left + q.Right) / 2;
  const int cy = (q.Top + q.Bottom) / 2;
  const int w = q.Width();
  // For a 28 by 30 box at the origin the centre is (14, 15), and the points are (10, 14), (12, 17)
  // and (18, 11).
  const TPoint p1{cx - w / 6, cy - w / 18};
  const TPoint p2{cx - w / 12, cy + w / 10};
  const TPoint p3{cx + w / 6, cy - w / 7};
  std::vector<FXLine> strokes;
  // Status 0 yields no stroke, 25 half of the first, and 55 the whole first plus a tenth of the
  // second.
  AddStroke(strokes, p1, Status <= 50 ? PartWay(p1, p2, Status / 50.0) : p2);
  if (Status > 50)
    AddStroke(strokes, p2, PartWay(p2, p3, (Status - 50) / 50.0));
  return strokes;
}

FXLine GrayedDash(const TRect& IconRect) {
  // A box from 0 to 28 has an inset of 8, so the dash runs from 8 to 19.
  const int inset = RoundHalfEven(0.3 * IconRect.Width());
  const int cy = (IconRect.Top + IconRect.Bottom) / 2;
  return {{IconRect.Left + inset, cy}, {IconRect.Right - inset - 1, cy}};
}

int NextCheckAnimationStatus(int Status) {
  const int next = Status + kCheckAnimationStep;
  return next >= kCheckAnimationDone ? kCheckAnimationDone : next;
}

bool CheckBoxChangeAnimates(FXCheckBoxState From, FXCheckBoxState To) {
  return From == FXCheckBoxState::Unchecked && To == FXCheckBoxState::Checked;
}

}  // namespace lyra
