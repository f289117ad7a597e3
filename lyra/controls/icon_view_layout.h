#pragma once
// Where the icon view puts its square icon. Platform-independent.

#include "lyra/core/types.h"
#include "lyra/drawing/shape_geometry.h"

namespace lyra {

// A square of the client rectangle scaled by `Scale` (rounded half to even, the longer side cut to the
// shorter), placed at the beginning, the centre or the end of the client rectangle on each axis.
TRect IconViewIconRect(const TRect& DrawRect, double Scale, types::FXLayout Horizontal, types::FXLayout Vertical);

}  // namespace lyra
