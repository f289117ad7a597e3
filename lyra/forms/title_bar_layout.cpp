/*
 * Places the buttons from the right edge inwards, then the icon from the left, and gives the
 * caption what remains. Hit testing reads the same rectangles, so clicks match the drawing.
 */
#include "lyra/forms/title_bar_layout.h"

#include <algorithm>

namespace lyra {

int TitleBarSizeFor(int Size, int PixelsPerInch) {
  if (PixelsPerInch <= 0)
    return Size;
  // Adding 48, half of 96, rounds to nearest: 46 at 120 per inch is 57.5 and becomes 58.
  return static_cast<int>((static_cast<long long>(Size) * PixelsPerInch + 48) / 96);
}

FXTitleBarLayout LayoutTitleBar(int Width, int Height, bool Icon, const FXTitleBarButtons& Buttons, int PixelsPerInch) {
  const int button_width = TitleBarSizeFor(kTitleBarButtonWidth, PixelsPerInch);
  const int icon_size = TitleBarSizeFor(kTitleBarIconSize, PixelsPerInch);
  const int caption_gap = TitleBarSizeFor(kTitleBarCaptionGap, PixelsPerInch);
  FXTitleBarLayout layout;
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  int right = Width;
  const auto add = [&](FXTitleBarButton button) {
    const int left = std::max(0, right - button_width);
    layout.Buttons.push_back({button, TRect{left, 0, right, Height}});
    right = left;
  };
  if (Buttons.Close)
    add(FXTitleBarButton::Close);
  if (Buttons.Maximize)
    add(FXTitleBarButton::Maximize);
  if (Buttons.Minimize)
    add(FXTitleBarButton::Minimize);
  int left = TitleBarSizeFor(kTitleBarIconMargin, PixelsPerInch);
  if (Icon) {
    const int top = (Height - icon_size) / 2;
    layout.Icon = TRect::FromSize(left, top, icon_size, icon_size);
    left = layout.Icon.Right + caption_gap;
  }
  // At 96 per inch, a 300 wide bar with an icon and three buttons has Minimize start at 162, so
  // the caption runs from 36 to 154.
  layout.Caption = TRect{left, 0, std::max(left, right - caption_gap), Height};
  return layout;
}

FXTitleBarButton TitleBarButtonAt(const FXTitleBarLayout& Layout, int X, int Y) {
  for (const FXTitleBarButtonRect& b : Layout.Buttons) {
    // Right and bottom are exclusive, so adjoining buttons never both match.
    if (X >= b.Rect.Left && X < b.Rect.Right && Y >= b.Rect.Top && Y < b.Rect.Bottom)
      return b.Button;
  }
  return FXTitleBarButton::None;
}

}  // namespace lyra
