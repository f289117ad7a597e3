/*
 * Asks the system for a monitor's work area, with a fallback.
 */
#include "platform/work_area_win.h"

#include <windows.h>

namespace platform {

Rect WorkAreaAt(const Rect& place) {
  const RECT r{place.Left, place.Top, place.Right, place.Bottom};
  MONITORINFO info{};
  // GetMonitorInfoW fails unless the size is set beforehand.
  info.cbSize = sizeof(info);
  if (HMONITOR monitor = MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST); monitor && GetMonitorInfoW(monitor, &info))
    return {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
  // Zeroed, so a failed query below gives an empty rectangle.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return {work.left, work.top, work.right, work.bottom};
}

}  // namespace platform
