#pragma once
// Vertical placement of word-wrapped text. Platform-independent.

#include <vector>

#include "lyra/drawing/text_flags.h"
#include "platform/geometry.h"

namespace lyra {

// The top of the first line of wrapped text inside `Rect`, whose lines together are `TextHeight` high:
// at the top, centred (rounded half to even) or at the bottom.
int WrappedTextTop(const platform::Rect& Rect, int TextHeight, FXTextFlags Flags);

// Whether text of `TextWidth` breaks into lines: WordWrap, or Auto when it is wider than `Rect`.
bool WrapsText(int TextWidth, const platform::Rect& Rect, FXTextFlags Flags);

}  // namespace lyra
