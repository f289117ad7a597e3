#include "platform/window_fit.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

// value * m / d for sizes (value >= 0, m and d > 0), halves rounded up as the system's MulDiv does.
int ScaleSize(int value, int m, int d) {
  return static_cast<int>((static_cast<int64_t>(value) * m + d / 2) / d);
}

bool Fits(WindowSize size, const Rect& work_area) {
  return size.Width <= work_area.Width() && size.Height <= work_area.Height();
}

// One axis: the start that keeps [start, start + length) inside [low, high), or low when it is too long.
int KeepInside(int start, int length, int low, int high) {
  return std::max(low, std::min(start, high - length));
}

}  // namespace

WindowSize ScaledWindowSize(const WindowExtents& window, int laid_out_for, int dpi) {
  if (laid_out_for <= 0 || dpi <= 0)
    return {window.FrameWidth + window.ClientWidth, window.FrameHeight + window.ClientHeight};
  return {window.FrameWidth + ScaleSize(window.ClientWidth, dpi, laid_out_for),
          window.FrameHeight + ScaleSize(window.ClientHeight, dpi, laid_out_for)};
}

int FittingPixelsPerInch(const WindowExtents& window, int laid_out_for, int monitor_dpi, const Rect& work_area) {
  if (monitor_dpi <= 0 || laid_out_for <= 0 || work_area.IsEmpty())
    return monitor_dpi;
  const int smallest = std::min(monitor_dpi, kSmallestFittingPixelsPerInch);
  // The size grows with the density: the first that fits, from the monitor's down, is the largest.
  for (int dpi = monitor_dpi; dpi > smallest; --dpi) {
    if (Fits(ScaledWindowSize(window, laid_out_for, dpi), work_area))
      return dpi;
  }
  return smallest;
}

Rect KeepInsideWorkArea(const Rect& window, const Rect& work_area) {
  if (work_area.IsEmpty())
    return window;
  const int left = KeepInside(window.Left, window.Width(), work_area.Left, work_area.Right);
  const int top = KeepInside(window.Top, window.Height(), work_area.Top, work_area.Bottom);
  return Rect::FromSize(left, top, window.Width(), window.Height());
}

}  // namespace platform
