/*
 * Lends a window's device context to a canvas, for one paint in PaintWindow or for the life of a
 * WindowCanvas. Both first give the canvas the control's font, with its colour resolved to RGB.
 */
#include "platform/custom_control_win.h"

namespace platform {

CustomControl::CustomControl(Component* owner) : WinControl(owner) {}

void CustomControl::PaintWindow(HDC dc, const Rect& update) {
  // The canvas leaves the context before the paint ends, also when Paint throws.
  struct Detach {
    platform::Canvas& canvas;
    ~Detach() { canvas.SetHandle(nullptr); }
  } detach{canvas_};
  canvas_.Font() = Font();
  canvas_.Font().SetColor(ColorToRgb(Font().Color()));
  canvas_.Brush().SetColor(ColorToRgb(Color()));
  canvas_.Brush().SetStyle(BrushStyle::Solid);
  canvas_.SetHandle(dc);
  paint_rect_ = update;
  Paint();
}

// hwnd_ is declared before dc_, so it is already set when GetDC reads it.
WindowCanvas::WindowCanvas(WinControl& control) : hwnd_(control.Handle()), dc_(GetDC(hwnd_)) {
  canvas_.Font() = control.Font();
  canvas_.Font().SetColor(ColorToRgb(control.Font().Color()));
  canvas_.SetHandle(dc_);
}

WindowCanvas::~WindowCanvas() {
  canvas_.SetHandle(nullptr);
  if (dc_)
    ReleaseDC(hwnd_, dc_);
}

}  // namespace platform
