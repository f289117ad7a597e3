/*
 * Tags each new frame with a process-wide serial; a plain presentation stores that serial, and the
 * next frame's serial no longer matches it.
 */
#include "lyra/forms/frame_record.h"

#include <atomic>

namespace lyra {

namespace {

FXFrameSerial NextSerial() {
  // Atomic, so two threads never draw the same serial.
  static std::atomic<FXFrameSerial> last{0};
  return ++last;
}

}  // namespace

FXFrameRecord::FXFrameRecord() : serial_(NextSerial()) {}

void FXFrameRecord::NewFrame(std::optional<TColor> Solid) {
  serial_ = NextSerial();
  solid_ = Solid;
}

void FXFrameRecord::Presented(bool Plain) {
  if (Plain)
    presented_ = serial_;
  else
    presented_.reset();
}

void FXBackgroundKey::Add(const TRect& Rect) {
  values_.insert(values_.end(), {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom});
}

}  // namespace lyra
