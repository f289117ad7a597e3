/*
 * Places a button's caption, icon and drop-down chevron inside its content rectangle.
 * ComputeButtonLayout insets the rectangle, cuts off the strip for the chevron and, when there is
 * an icon, hands the rest to IconAboveOrBelow or IconBeside. Both leave some edges of TheTextRect
 * as they are, so it must hold the caption area before they run.
 */
#include "lyra/controls/button_layout.h"

#include <algorithm>
#include <cmath>

#include "lyra/animation/animation_timing.h"

namespace lyra {

namespace {

using types::FXLayout;

FXTextFlag HorizontalFlag(FXLayout Layout) {
  switch (Layout) {
    case FXLayout::Beginning:
      return FXTextFlag::Left;
    case FXLayout::Ending:
      return FXTextFlag::Right;
    default:
      return FXTextFlag::Center;
  }
}

FXTextFlag VerticalFlag(FXLayout Layout) {
  switch (Layout) {
    case FXLayout::Beginning:
      return FXTextFlag::Top;
    case FXLayout::Ending:
      return FXTextFlag::Bottom;
    default:
      return FXTextFlag::VerticalCenter;
  }
}

// The shift of an item of `Size` inside `Room`: 0, half the rest (toward zero) or all of it.
int Shift(FXLayout Layout, int Room, int Size) {
  switch (Layout) {
    case FXLayout::Beginning:
      return 0;
    case FXLayout::Ending:
      return Room - Size;
    default:
      return (Room - Size) / 2;
  }
}

void IconAboveOrBelow(const FXButtonLayoutInput& In, int S, FXButtonLayout& Out) {
  const TRect& caption = Out.CaptionRect;
  const int W = caption.Width();
  const int H = caption.Height();
  // A caption area without width still holds one line rather than dividing by zero.
  const int lines =
      In.TextWidth > 0 ? (W > 0 ? static_cast<int>(std::ceil(static_cast<double>(In.TextWidth) / W)) : 1) : 0;
  // The height is estimated from the width on one line: 250 in an area of 100 gives 3 lines.
  int t = In.TextHeight * lines;
  int f = caption.Top;
  // When both do not fit, the text gives way: with H 40, S 25 and t 32 it shrinks to 15 and the
  // group starts at the top.
  if (H - S < t) {
    t = std::max(H - S, 0);
  } else {
    f = caption.Top + Shift(In.LayoutVertical, H, t + S);
  }
  if (In.ImageLayout == FXDrawLayout::Top) {
    Out.TextFlags.Include(FXTextFlag::Top);
    Out.ImageRect.Top = f;
    Out.TheTextRect.Top = f + S + 5;
  } else {
    Out.TextFlags.Include(FXTextFlag::Bottom);
    Out.TheTextRect.Top = f;
    Out.ImageRect.Top = f + t + 5;
  }
  Out.ImageRect.Bottom = Out.ImageRect.Top + S;
  Out.TheTextRect.Bottom = Out.TheTextRect.Top + t;
  Out.TextFlags.Include(HorizontalFlag(In.LayoutHorizontal));
  Out.ImageRect.Left = caption.Left + Shift(In.LayoutHorizontal, W, S);
  Out.ImageRect.Right = Out.ImageRect.Left + S;
}

void IconBeside(const FXButtonLayoutInput& In, int S, FXButtonLayout& Out) {
  const TRect& caption = Out.CaptionRect;
  const int W = caption.Width();
  const int H = caption.Height();
  Out.TextFlags.Include(FXTextFlag::Left);
  int w = In.TextWidth;
  int x = caption.Left;
  if (W - S < w) {
    w = std::max(W - S, 0);
  } else if (In.LayoutHorizontal == FXLayout::Center) {
    // A half rounds to even here, while Shift truncates: W 100, w 40 and S 25 leave 35, so the
    // offset is 18 and not 17.
    x = caption.Left + RoundHalfEven((W - w - S) / 2.0);
  } else if (In.LayoutHorizontal == FXLayout::Ending) {
    x = caption.Left + W - w - S;
  }
  if (In.ImageLayout == FXDrawLayout::Left) {
    Out.ImageRect.Left = x;
    Out.TheTextRect.Left = x + S + 5;
  } else {
    Out.TheTextRect.Left = x;
    Out.ImageRect.Left = x + w + 5;
  }
  Out.ImageRect.Right = Out.ImageRect.Left + S;
  Out.TheTextRect.Right = Out.TheTextRect.Left + w;
  Out.TextFlags.Include(VerticalFlag(In.LayoutVertical));
  // A centred icon taller than the area gets a negative shift: H 20 and S 25 give -2, so it sticks
  // out at both ends.
  Out.ImageRect.Top = caption.Top + Shift(In.LayoutVertical, H, S);
  Out.ImageRect.Bottom = Out.ImageRect.Top + S;
}

}  // namespace

int ButtonImageSize(int TextHeight, float ImageScale) {
  return RoundHalfEven(static_cast<double>(TextHeight) * static_cast<double>(ImageScale));
}

FXButtonLayout ComputeButtonLayout(const FXButtonLayoutInput& In) {
  FXButtonLayout Out;
  // With the default line width and margin this is 3 + 0 + 5 = 8, so a content rectangle of 140 by
  // 35 at the origin leaves a caption area from 8,8 to 132,27.
  const int inset = RoundHalfEven(In.LineWidth) + In.Margin + 5;
  Out.CaptionRect = {In.MainRect.Left + inset, In.MainRect.Top + inset, In.MainRect.Right - inset,
                     In.MainRect.Bottom - inset};
  if (In.Dropdown) {
    Out.IndicatorRect = Out.CaptionRect;
    // The strip is 30 wide, or more for tall text. A caption area ending at 132 puts its left edge
    // at 102, and the caption then ends at 97.
    Out.IndicatorRect.Left = Out.CaptionRect.Right - std::max(30, In.TextHeight);
    Out.CaptionRect.Right = Out.IndicatorRect.Left - 5;
  }
  if (!In.HasImage) {
    // Without an icon the caption always wraps and is centred vertically.
    Out.TheTextRect = Out.CaptionRect;
    Out.TextFlags = {FXTextFlag::WordWrap, FXTextFlag::VerticalCenter, HorizontalFlag(In.LayoutHorizontal)};
    return Out;
  }
  if (In.WordWrap)
    Out.TextFlags.Include(FXTextFlag::WordWrap);
  Out.ImageRect = Out.CaptionRect;
  Out.TheTextRect = Out.CaptionRect;
  const int s = ButtonImageSize(In.TextHeight, In.ImageScale);
  if (In.ImageLayout == FXDrawLayout::Top || In.ImageLayout == FXDrawLayout::Bottom) {
    IconAboveOrBelow(In, s, Out);
  } else {
    IconBeside(In, s, Out);
  }
  return Out;
}

}  // namespace lyra
