#pragma once
// Where the button puts its caption, icon and drop-down chevron. Platform-independent.

#include "lyra/controls/button_types.h"
#include "lyra/drawing/shape_geometry.h"
#include "lyra/drawing/text_flags.h"

namespace lyra {

struct FXButtonLayoutInput {
  TRect MainRect;      // the content rectangle
  int TextHeight = 0;  // height of one caption line
  int TextWidth = 0;   // width of the shown caption on one line; 0 when the caption is hidden
  float ImageScale = 1.25f;
  float LineWidth = 3.0f;
  int Margin = 0;
  bool Dropdown = false;
  bool HasImage = false;
  bool WordWrap = true;
  FXDrawLayout ImageLayout = FXDrawLayout::Left;
  types::FXLayout LayoutVertical = types::FXLayout::Center;
  types::FXLayout LayoutHorizontal = types::FXLayout::Center;
};

struct FXButtonLayout {
  TRect CaptionRect;
  TRect IndicatorRect;
  TRect ImageRect;
  TRect TheTextRect;
  FXTextFlags TextFlags;
};

// The icon's side: the caption line height times the scale, rounded half to even.
int ButtonImageSize(int TextHeight, float ImageScale);

FXButtonLayout ComputeButtonLayout(const FXButtonLayoutInput& In);

}  // namespace lyra
