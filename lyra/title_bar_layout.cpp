/*
 * Computes title bar rectangles without drawing: buttons are stacked from the right edge, the icon
 * sits at the left, and the caption gets the space between. TitleBarButtonAt hit-tests the same
 * rectangles.
 */
#include "lyra/title_bar_layout.h"

#include <algorithm>

namespace lyra {

FXTitleBarLayout LayoutTitleBar(int width, int height, bool icon, const FXTitleBarButtons& buttons) {
  FXTitleBarLayout layout;
  width = std::max(width, 0);
  height = std::max(height, 0);
  int right = width;
  const auto add = [&](FXTitleBarButton button) {
    // Each button ends where the previous one began. In a bar too narrow for all, later ones
    // shrink, down to zero width.
    const int left = std::max(0, right - kTitleBarButtonWidth);
    layout.Buttons.push_back({button, TRect{left, 0, right, height}});
    right = left;
  };
  if (buttons.Close)
    add(FXTitleBarButton::Close);
  if (buttons.Maximize)
    add(FXTitleBarButton::Maximize);
  if (buttons.Minimize)
    add(FXTitleBarButton::Minimize);
  int left = kTitleBarIconMargin;
  if (icon) {
    const int top = (height - kTitleBarIconSize) / 2;
    layout.Icon = TRect::FromSize(left, top, kTitleBarIconSize, kTitleBarIconSize);
    left = layout.Icon.Right + kTitleBarCaptionGap;
  }
  // The max keeps the caption from having a negative width.
  layout.Caption = TRect{left, 0, std::max(left, right - kTitleBarCaptionGap), height};
  return layout;
}

FXTitleBarButton TitleBarButtonAt(const FXTitleBarLayout& layout, int x, int y) {
  for (const FXTitleBarButtonRect& b : layout.Buttons) {
    // Right and bottom edges are exclusive, so a shared edge belongs to one button and a
    // zero-width button is never hit.
    if (x >= b.Rect.Left && x < b.Rect.Right && y >= b.Rect.Top && y < b.Rect.Bottom)
      return b.Button;
  }
  return FXTitleBarButton::None;
}

}  // namespace lyra
