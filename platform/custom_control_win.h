#pragma once
// A windowed control that paints itself: Paint runs for every paint of its window, with Canvas() on the
// window's device context and the control's font.

#include "platform/canvas_win.h"
#include "platform/win_control_win.h"

namespace platform {

class CustomControl : public WinControl {
 public:
  explicit CustomControl(Component* owner);

  // The window's canvas; it has a device context only while Paint runs.
  platform::Canvas& Canvas() { return canvas_; }

 protected:
  virtual void Paint() {}
  // The part of the window that this paint must cover.
  const Rect& PaintRect() const { return paint_rect_; }
  void PaintWindow(HDC dc, const Rect& update) override;

 private:
  platform::Canvas canvas_;
  Rect paint_rect_;
};

// A canvas on a control's window outside a paint, for drawing that must show at once (a finished frame
// copied to the window). Holds the window's device context until it goes out of scope.
class WindowCanvas {
 public:
  explicit WindowCanvas(WinControl& control);
  WindowCanvas(const WindowCanvas&) = delete;
  WindowCanvas& operator=(const WindowCanvas&) = delete;
  ~WindowCanvas();

  platform::Canvas& Canvas() { return canvas_; }

 private:
  HWND hwnd_;
  HDC dc_;
  platform::Canvas canvas_;
};

}  // namespace platform
