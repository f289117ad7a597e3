#pragma once
// Where a form's own title bar puts its icon, caption and caption buttons. Platform-independent.

#include <vector>

#include "lyra/drawing/shape_geometry.h"

namespace lyra {

enum class FXTitleBarButton { None, Minimize, Maximize, Close };

inline constexpr int kTitleBarHeight = 32;
inline constexpr int kTitleBarButtonWidth = 46;
inline constexpr int kTitleBarIconSize = 16;
inline constexpr int kTitleBarIconMargin = 12;
inline constexpr int kTitleBarCaptionGap = 8;

struct FXTitleBarButtonRect {
  FXTitleBarButton Button = FXTitleBarButton::None;
  TRect Rect;
};

struct FXTitleBarLayout {
  TRect Icon;                                 // empty without an icon
  TRect Caption;                              // between the icon and the first button; empty when there is no room
  std::vector<FXTitleBarButtonRect> Buttons;  // from the right edge leftwards: close, maximise, minimise
};

struct FXTitleBarButtons {
  bool Close = true;
  bool Maximize = false;
  bool Minimize = false;
};

// The sizes above are for 96 pixels per inch; a denser screen scales them.
FXTitleBarLayout LayoutTitleBar(int Width,
                                int Height,
                                bool Icon,
                                const FXTitleBarButtons& Buttons,
                                int PixelsPerInch = 96);
// A title bar size of 96 pixels per inch at another density, rounded.
int TitleBarSizeFor(int Size, int PixelsPerInch);

// The button under (X, Y), or None.
FXTitleBarButton TitleBarButtonAt(const FXTitleBarLayout& Layout, int X, int Y);

}  // namespace lyra
