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

}  // namespace platform
