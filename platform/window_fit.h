#pragma once
// Where a top-level window lies and at which density it is laid out, so that the whole of it stays inside
// the work area of its monitor: a window that its monitor's density would make larger than the area is
// laid out at a smaller density (its texts then stay whole, at a smaller size, instead of being cut), and
// a window is moved into the area rather than left with its title bar off the screen.

#include "platform/geometry.h"

namespace platform {

// A window's outer size in its two parts: the frame keeps the system's metrics whatever the density the
// form is laid out for; the client area scales with it.
struct WindowExtents {
  int FrameWidth = 0;
  int FrameHeight = 0;
  int ClientWidth = 0;
  int ClientHeight = 0;
};

struct WindowSize {
  int Width = 0;
  int Height = 0;

  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// Below this density a fitted form's texts grow too small to read: a work area that would need less keeps
// the window at this density, its top-left corner (title bar, system menu) inside the area.
inline constexpr int kSmallestFittingPixelsPerInch = 72;

// The window's outer size once its client area, laid out for `laid_out_for`, is scaled to `dpi` (rounded as
// the system's MulDiv rounds, as the form scales its client area).
WindowSize ScaledWindowSize(const WindowExtents& window, int laid_out_for, int dpi);

// The density the form takes on a monitor of `monitor_dpi`: that density when the scaled window fits the
// work area, else the largest smaller one at which it fits, and never below kSmallestFittingPixelsPerInch
// (nor above the monitor's own).
int FittingPixelsPerInch(const WindowExtents& window, int laid_out_for, int monitor_dpi, const Rect& work_area);

// The window moved (not resized) into the work area; a window larger than the area keeps its left and top
// edges inside it.
Rect KeepInsideWorkArea(const Rect& window, const Rect& work_area);

}  // namespace platform
