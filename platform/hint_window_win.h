#pragma once
// The window that shows a control's hint: a borderless-looking popup that never takes the focus or the
// mouse. The application creates one of its current hint window class when a hint is first shown.

#include "platform/custom_control_win.h"

namespace platform {

class HintWindow : public CustomControl {
 public:
  explicit HintWindow(Component* owner);

  // The window size for `hint` wrapped at `max_width`, at (0, 0).
  virtual Rect CalcHintRect(int max_width, const std::wstring& hint);
  // Shows `hint` at `screen_rect` without activating the window.
  virtual void ActivateHint(const Rect& screen_rect, const std::wstring& hint);
  void ReleaseHint();

 protected:
  void CreateParams(platform::CreateParams& params) override;
  void Paint() override;
  LRESULT NcHitTest(int screen_x, int screen_y) override;
  LRESULT WndProc(UINT msg, WPARAM wparam, LPARAM lparam) override;
};

}  // namespace platform
