#include "lyra/forms/title_bar_layout.h"

#include <algorithm>

namespace lyra {

int TitleBarSizeFor(int size, int pixels_per_inch) {
  if (pixels_per_inch <= 0)
    return size;
  return static_cast<int>((static_cast<long long>(size) * pixels_per_inch + 48) / 96);
}

FXTitleBarLayout LayoutTitleBar(int width,
                                int height,
                                bool icon,
                                const FXTitleBarButtons& buttons,
                                int pixels_per_inch) {
  const int button_width = TitleBarSizeFor(kTitleBarButtonWidth, pixels_per_inch);
  const int icon_size = TitleBarSizeFor(kTitleBarIconSize, pixels_per_inch);
  const int caption_gap = TitleBarSizeFor(kTitleBarCaptionGap, pixels_per_inch);
  FXTitleBarLayout layout;
  width = std::max(width, 0);
  height = std::max(height, 0);
  int right = width;
  const auto add = [&](FXTitleBarButton button) {
    const int left = std::max(0, right - button_width);
    layout.Buttons.push_back({button, TRect{left, 0, right, height}});
    right = left;
  };
  if (buttons.Close)
    add(FXTitleBarButton::Close);
  if (buttons.Maximize)
    add(FXTitleBarButton::Maximize);
  if (buttons.Minimize)
    add(FXTitleBarButton::Minimize);
  int left = TitleBarSizeFor(kTitleBarIconMargin, pixels_per_inch);
  if (icon) {
    const int top = (height - icon_size) / 2;
    layout.Icon = TRect::FromSize(left, top, icon_size, icon_size);
    left = layout.Icon.Right + caption_gap;
  }
  layout.Caption = TRect{left, 0, std::max(left, right - caption_gap), height};
  return layout;
}

FXTitleBarButton TitleBarButtonAt(const FXTitleBarLayout& layout, int x, int y) {
  for (const FXTitleBarButtonRect& b : layout.Buttons) {
    if (x >= b.Rect.Left && x < b.Rect.Right && y >= b.Rect.Top && y < b.Rect.Bottom)
      return b.Button;
  }
  return FXTitleBarButton::None;
}

}  // namespace lyra
