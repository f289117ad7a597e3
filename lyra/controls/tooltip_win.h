#pragma once
// The framework's hint windows: a filled, rounded, bordered box with the hint's text, in a light and a dark
// variant. Forms switch the application's hint window class to the variant of the current theme.

#include <cstdint>

#include "lyra/core/types.h"
#include "platform/hint_window_win.h"

namespace lyra {

class FXCustomTooltip : public platform::HintWindow {
 public:
  explicit FXCustomTooltip(platform::Component* AOwner);

  bool ShowShadow = true;  // read when the window is created
  uint8_t BorderThickness = 2;
  TColor BorderColor = 0;
  TColor BackColor = 0;

  platform::Rect CalcHintRect(int MaxWidth, const std::wstring& Hint) override;

 protected:
  void CreateParams(platform::CreateParams& Params) override;
  void Paint() override;
  bool EraseBackground(HDC DC) override;
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
};

class FXLightTooltip : public FXCustomTooltip {
 public:
  explicit FXLightTooltip(platform::Component* AOwner);
  void ApplyColor();
};

class FXDarkTooltip : public FXCustomTooltip {
 public:
  explicit FXDarkTooltip(platform::Component* AOwner);
  void ApplyColor();
};

}  // namespace lyra
