#include "platform/custom_control_win.h"

namespace platform {

CustomControl::CustomControl(Component* owner) : WinControl(owner) {}

void CustomControl::Paint(HDC, const Rect&) {}

void CustomControl::PaintWindow(HDC dc, const Rect& update) {
  const int saved = SaveDC(dc);
  SelectObject(dc, FontHandle());
  SetTextColor(dc, ColorToRgb(Font().Color));
  SetBkMode(dc, TRANSPARENT);
  try {
    Paint(dc, update);
  } catch (...) {
    RestoreDC(dc, saved);
    throw;
  }
  RestoreDC(dc, saved);
}

}  // namespace platform
