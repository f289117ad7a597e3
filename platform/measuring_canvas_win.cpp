/*
 * Owns a memory device context and lends it to a canvas for as long as both live.
 */
#include "platform/measuring_canvas_win.h"

namespace platform {

MeasuringCanvas::MeasuringCanvas() : dc_(CreateCompatibleDC(nullptr)), canvas_(dc_) {}

MeasuringCanvas::MeasuringCanvas(const Font& font) : MeasuringCanvas() {
  canvas_.Font().Assign(font);
}

MeasuringCanvas::~MeasuringCanvas() {
  // Detached first, so that the canvas does not keep a deleted handle.
  canvas_.SetHandle(nullptr);
  if (dc_)
    DeleteDC(dc_);
}

}  // namespace platform
