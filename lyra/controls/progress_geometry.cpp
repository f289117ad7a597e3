/*
 * Computes where a progress bar's track and bar lie and moves the indeterminate segment, without
 * drawing or keeping state of its own. AdvanceProgressSegment updates a segment held by the
 * caller, whose offset and length then go into ProgressRects as Offset and InterSize.
 * ProgressTrackLength gives the length that the segment is measured against.
 */
#include "lyra/controls/progress_geometry.h"

#include <algorithm>
#include <cmath>

#include "lyra/animation/animation_timing.h"

namespace lyra {

bool ProgressValueAccepted(FXPercent Current, FXPercent Value) {
  return Value >= 0 && Value <= 100 && Value != Current;
}

int ProgressTrackLength(const TRect& DrawRect, FXOrientation Orientation) {
  return Orientation == FXOrientation::Horizontal ? DrawRect.Width() : DrawRect.Height();
}

FXProgressRects ProgressRects(const FXProgressGeometry& G) {
  const TRect& R = G.DrawRect;
  const double v = static_cast<double>(G.ShownValue) / 100;
  FXProgressRects out;
  if (G.Orientation == FXOrientation::Horizontal) {
    TRect filled{R.Left, R.Top, R.Right - 1, R.Top + G.ActiveLineSize};
    filled = filled.Offset(0, (R.Height() - G.ActiveLineSize) / 2);
    // On a bar 200 wide the full length is 199, so 50 percent gives 99.5, rounded to 100; the left
    // edge stays put.
    filled.Right = filled.Left + RoundHalfEven(filled.Width() * v);
    if (G.Intermediate) {
      filled = filled.Offset(G.Offset, 0);
      filled.Right = filled.Left + G.InterSize;
    }
    out.FilledRect = filled;
    out.LineRect = TRect{R.Left, R.Top, R.Right, R.Top + G.LineSize}.Offset(0, (R.Height() - G.LineSize) / 2);
  } else {
    TRect filled{R.Left, R.Top, R.Left + G.ActiveLineSize, R.Bottom - 1};
    filled = filled.Offset((R.Width() - G.ActiveLineSize) / 2, 0);
    filled.Bottom = filled.Top + RoundHalfEven(filled.Height() * v);
    if (G.Intermediate) {
      filled = filled.Offset(0, G.Offset);
      filled.Bottom = filled.Top + G.InterSize;
    }
    out.FilledRect = filled;
    out.LineRect = TRect{R.Left, R.Top, R.Left + G.LineSize, R.Bottom}.Offset((R.Width() - G.LineSize) / 2, 0);
  }
  return out;
}

void AdvanceProgressSegment(FXProgressSegment& S, int M) {
  switch (S.LengthState) {
    case 0:
      S.Offset += M / 30;
      break;
    case 1:
      S.Offset += M / 20;
      break;
    default:
      S.Offset += M / 25;
      break;
  }
  const bool wrapped = S.Offset >= M;
  if (wrapped) {
    ++S.LengthState;
    if (S.LengthState > 1)
      S.LengthState = 0;
  }
  // The length is chosen after the state flips, because a wrapped segment starts exactly its new
  // length before the edge. With M = 200, state 0 moves 6 a step and is 67 long; on reaching 200
  // it becomes 91 long at offset -91.
  switch (S.LengthState) {
    case 0:
      S.InterSize = static_cast<int>(std::ceil(M / 3.0));
      break;
    case 1:
      S.InterSize = static_cast<int>(std::ceil(M / 2.2));
      break;
    default:
      S.InterSize = M;
      break;
  }
  if (wrapped)
    S.Offset = -S.InterSize;
}

int ProgressRoundness(const TRect& Rect) {
  return std::min(Rect.Width(), Rect.Height());
}

}  // namespace lyra
