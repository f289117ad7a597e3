#pragma once
// The work area of a monitor (its screen without the taskbar and docked bars), from the system.

#include "platform/geometry.h"

namespace platform {

// The work area of the monitor that holds the most of `place`, or of the nearest one when `place` lies on
// none; the primary monitor's when the system names no monitor.
Rect WorkAreaAt(const Rect& place);

}  // namespace platform
