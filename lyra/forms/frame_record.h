#pragma once
// What the control base knows of the frame in a control's front buffer and of what its window shows, so that
// a redraw that paints the same pixels again neither replaces the front buffer nor presents it once more, and
// a background composed from unchanged sources is reused. Platform-independent.

#include <cstdint>
#include <optional>
#include <vector>

#include "lyra/core/types.h"
#include "lyra/drawing/shape_geometry.h"

namespace lyra {

// Names the pixels of one front buffer. Serials are unique in the process, so a stored serial also tells a
// control freed since from a new one at the same address.
using FXFrameSerial = std::uint64_t;

class FXFrameRecord {
 public:
  FXFrameRecord();

  FXFrameSerial Serial() const { return serial_; }
  // The front buffer took a frame that differs from the one it held; Solid when it is one colour throughout.
  void NewFrame(std::optional<TColor> Solid);
  // The colour the front buffer is filled with throughout, when it holds nothing else.
  std::optional<TColor> SolidColor() const { return solid_; }

  // The front buffer was copied to the window. Plain: at full opacity and without a focus line, so that the
  // window shows exactly the front buffer's pixels.
  void Presented(bool Plain);
  // The window shows nothing of the frames presented before (a new window).
  void WindowLost() { presented_.reset(); }
  // Whether the window got the current frame as a plain copy.
  bool PresentedPlain() const { return presented_ == serial_; }

 private:
  FXFrameSerial serial_;
  std::optional<TColor> solid_;
  std::optional<FXFrameSerial> presented_;
};

// The sources of a composed background in the order the composition reads them: when two keys are equal,
// the two compositions give the same pixels.
class FXBackgroundKey {
 public:
  void Add(std::int64_t Value) { values_.push_back(Value); }
  void Add(const TRect& Rect);
  void Clear() { values_.clear(); }
  bool Empty() const { return values_.empty(); }
  friend bool operator==(const FXBackgroundKey&, const FXBackgroundKey&) = default;

 private:
  std::vector<std::int64_t> values_;
};

}  // namespace lyra
