#pragma once
// A windowed control that paints itself: Paint runs for every paint of its window with the window's device
// context, the font selected and the update rectangle.

#include "platform/win_control_win.h"

namespace platform {

class CustomControl : public WinControl {
 public:
  explicit CustomControl(Component* owner);

 protected:
  virtual void Paint(HDC dc, const Rect& update);
  void PaintWindow(HDC dc, const Rect& update) override;
};

}  // namespace platform
