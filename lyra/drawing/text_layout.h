#pragma once
// Vertical placement of word-wrapped text, and one line cut to a width with an end ellipsis.
// Platform-independent.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lyra/drawing/text_flags.h"
#include "platform/geometry.h"

namespace lyra {

// The top of the first line of wrapped text inside `Rect`, whose lines together are `TextHeight` high:
// at the top, centred (rounded half to even) or at the bottom.
int WrappedTextTop(const platform::Rect& Rect, int TextHeight, FXTextFlags Flags);

// Whether text of `TextWidth` breaks into lines: WordWrap, or Auto when it is wider than `Rect`.
bool WrapsText(int TextWidth, const platform::Rect& Rect, FXTextFlags Flags);

// The horizontal ellipsis that ends a cut line.
inline constexpr wchar_t kEllipsis = L'\u2026';

// The offsets in `Text` where a glyph may end, ascending, without 0 and with the text's length: never inside
// a surrogate pair, before a combining mark or a variation selector, or around a zero-width joiner.
std::vector<size_t> GlyphBoundaries(std::wstring_view Text);

// One line as it is drawn in a width: whole when it fits, else its longest start that ends at a glyph
// boundary and, without the spaces before the cut, fits together with the ellipsis after it.
struct FXFittedLine {
  std::wstring Text;
  bool Cut = false;
};
// `Measure` answers the width of a text drawn on one line; widths grow with the text.
using FXLineMeasure = std::function<int(std::wstring_view)>;
FXFittedLine FitLineWithEllipsis(const std::wstring& Text, int Width, const FXLineMeasure& Measure);

}  // namespace lyra
