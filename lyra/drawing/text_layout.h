#pragma once
// Vertical placement of word-wrapped text. Platform-independent.

#include <vector>

#include "lyra/drawing/text_flags.h"
#include "platform/geometry.h"

namespace lyra {

// The top of the first line of wrapped text inside `rect`, whose lines together are `text_height` high:
// at the top, centred (rounded half to even) or at the bottom.
int WrappedTextTop(const platform::Rect& rect, int text_height, FXTextFlags flags);

// Whether text of `text_width` breaks into lines: WordWrap, or Auto when it is wider than `rect`.
bool WrapsText(int text_width, const platform::Rect& rect, FXTextFlags flags);

}  // namespace lyra
