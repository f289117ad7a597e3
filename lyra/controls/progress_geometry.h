#pragma once
// The progress bar's arithmetic: which values it takes, where the track and the bar lie, and how the
// indeterminate segment moves. Platform-independent.

#include "lyra/core/types.h"
#include "lyra/drawing/shape_geometry.h"
#include "lyra/forms/control_types.h"

namespace lyra {

enum class FXProgressKind { Normal, Intermediate, Paused, Error };

// A new value is taken when it differs from the current one and lies in 0 ... 100; others (NaN included)
// are ignored, not clamped.
bool ProgressValueAccepted(FXPercent Current, FXPercent Value);

struct FXProgressRects {
  TRect FilledRect;  // the bar
  TRect LineRect;    // the track
};

struct FXProgressGeometry {
  TRect DrawRect;  // the client rectangle
  FXOrientation Orientation = FXOrientation::Horizontal;
  int ActiveLineSize = 4;
  int LineSize = 2;
  FXPercent ShownValue = 0;  // the value plus the offset the glide still has to cover
  bool Intermediate = false;
  int Offset = 0;     // segment position along the axis
  int InterSize = 0;  // segment length
};

// Both lines centred across the axis; the bar one pixel shorter than the track, then scaled by the value
// (rounded half to even); a segment instead moved by Offset and InterSize long. Vertical bars grow downward.
FXProgressRects ProgressRects(const FXProgressGeometry& Geometry);

// The length of the track along its axis: the width of a horizontal bar, the height of a vertical one.
int ProgressTrackLength(const TRect& DrawRect, FXOrientation Orientation);

struct FXProgressSegment {
  int Offset = 0;
  int InterSize = 0;
  int LengthState = 0;  // 0: a short, slow segment; 1: a long, fast one
};

// One 10 ms step of the indeterminate segment on a track of length M. A segment that passes the end
// re-enters from the start edge in the other length state.
void AdvanceProgressSegment(FXProgressSegment& Segment, int M);

// The rounded-end corner size of a line: min(width, height).
int ProgressRoundness(const TRect& Rect);

}  // namespace lyra
