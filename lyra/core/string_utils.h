#pragma once
// Text splitting and line breaking of the framework. Platform-independent: the width of a piece of text
// comes from a callback (the canvas font on Windows).

#include <functional>
#include <string>
#include <vector>

namespace lyra {

// Splits at every occurrence of any delimiter, earliest first; the rest after the last one is the last part.
// Empty delimiters are ignored. "" gives one empty part. This is platform::SplitAtAny.
std::vector<std::wstring> SplitByAny(const std::wstring& Text, const std::vector<std::wstring>& Delimiters);

using MeasureText = std::function<int(const std::wstring&)>;

// Breaks text into lines no wider than `Width` where words allow. Line feeds and carriage returns break
// lines ("\n\r" counts once, "\r\n" twice); words keep their trailing space; a word wider than the line is
// put on a line of its own, which leaves an empty line before it when it comes first.
std::vector<std::wstring> WrapTextLines(const std::wstring& Text, int Width, const MeasureText& Measure);

}  // namespace lyra
