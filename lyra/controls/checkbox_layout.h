#pragma once
// The check box's arithmetic: its click cycle, where box, icon and caption lie, the check mark's strokes as
// the animation grows them, and the grayed dash. Platform-independent.

#include <vector>

#include "lyra/core/types.h"
#include "lyra/drawing/shape_geometry.h"

namespace lyra {

enum class FXCheckBoxState { Checked, Unchecked, Grayed };

// The state a user toggle leads to; Grayed is part of the cycle only when allowed.
FXCheckBoxState NextCheckBoxState(FXCheckBoxState State, bool AllowGrayed);

struct FXCheckBoxRects {
  TRect IconRect;
  TRect TextRect;
  TRect ImageRect;
  types::FXLayout TextLayout = types::FXLayout::Beginning;
};

// R: the client rectangle; S: the spacing; W: the box glyph's width; A: the icon's size, 0 without icon.
FXCheckBoxRects CheckBoxRects(const TRect& R, FXDrawLayout Layout, int S, int W, int A);

// The check mark in the box at animation status 0 ... 100: the first stroke grows until 50, the second
// after it. Strokes of no length are left out.
std::vector<FXLine> CheckMarkStrokes(const TRect& IconRect, int Status);

// The horizontal dash of the grayed state, through the box's middle.
FXLine GrayedDash(const TRect& IconRect);

// The check-mark animation: each tick adds 5 up to 100.
inline constexpr int kCheckAnimationDone = 100;
inline constexpr int kCheckAnimationStep = 5;
int NextCheckAnimationStatus(int Status);

// Only a change from Unchecked to Checked animates.
bool CheckBoxChangeAnimates(FXCheckBoxState From, FXCheckBoxState To);

}  // namespace lyra
