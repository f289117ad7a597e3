#pragma once
// Small helpers for the tests of the window layer: window rectangles and a control that clicks like a button.

#include <windows.h>

#include <functional>
#include <ostream>

#include "platform/custom_control_win.h"
#include "platform/form_win.h"
#include "platform/geometry.h"

namespace platform {
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}
}  // namespace platform

namespace window_test {

// The window's rectangle in its parent's client coordinates, as the system has it.
inline platform::Rect WindowRectInParent(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

// Presses and releases the left button in the middle of the window, through the message queue.
inline void PostClick(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
  PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(hwnd, WM_LBUTTONUP, 0, at);
}

// A control that behaves like a push button: a click sets its form's modal result.
class ResultButton : public platform::CustomControl {
 public:
  ResultButton(platform::Component* owner, platform::WinControl* parent, int result)
      : CustomControl(owner), result_(result) {
    SetParent(parent);
    SetBounds(10, 10, 80, 30);
    SetControlStyle(ControlStyle() | platform::StyleCaptureMouse);
  }

 protected:
  void Click() override {
    CustomControl::Click();
    if (platform::Form* form = ParentForm())
      form->SetModalResult(result_);
  }

 private:
  int result_;
};

}  // namespace window_test
