#include "lyra/drawing/text_layout.h"

#include <cmath>

namespace lyra {

namespace {

bool IsLowSurrogate(wchar_t C) {
  return C >= 0xDC00 && C <= 0xDFFF;
}

// Marks drawn on the glyph before them, so that a cut must not part them from it.
bool IsCombiningMark(wchar_t C) {
  return (C >= 0x0300 && C <= 0x036F) || (C >= 0x0483 && C <= 0x0489) || (C >= 0x0591 && C <= 0x05BD) ||
         (C >= 0x0610 && C <= 0x061A) || (C >= 0x064B && C <= 0x065F) || C == 0x0670 || (C >= 0x06D6 && C <= 0x06DC) ||
         (C >= 0x06DF && C <= 0x06E4) || (C >= 0x0900 && C <= 0x0903) || (C >= 0x093A && C <= 0x094F) ||
         (C >= 0x0E31 && C <= 0x0E3A && C != 0x0E32 && C != 0x0E33) || (C >= 0x0E47 && C <= 0x0E4E) ||
         (C >= 0x1AB0 && C <= 0x1AFF) || (C >= 0x1DC0 && C <= 0x1DFF) || (C >= 0x20D0 && C <= 0x20FF) ||
         (C >= 0x3099 && C <= 0x309A) || (C >= 0xFE00 && C <= 0xFE0F) || (C >= 0xFE20 && C <= 0xFE2F);
}

constexpr wchar_t kZeroWidthJoiner = 0x200D;

bool IsSpace(wchar_t C) {
  return C == L' ' || C == L'\t' || C == 0x00A0 || C == 0x3000;
}

}  // namespace

int WrappedTextTop(const platform::Rect& Rect, int TextHeight, FXTextFlags Flags) {
  int y = 0;
  if (Flags.Has(FXTextFlag::VerticalCenter)) {
    // Height 23 with text 10 gives 6.5, hence 6; height 25 gives 7.5, hence 8.
    y = static_cast<int>(std::nearbyint(Rect.Height() / 2.0 - TextHeight / 2.0));
  }
  if (Flags.Has(FXTextFlag::Bottom))
    y = Rect.Height() - (y + TextHeight);
  return y + Rect.Top;
}

bool WrapsText(int TextWidth, const platform::Rect& Rect, FXTextFlags Flags) {
  return Flags.Has(FXTextFlag::WordWrap) || (Flags.Has(FXTextFlag::Auto) && TextWidth > Rect.Width());
}

std::vector<size_t> GlyphBoundaries(std::wstring_view Text) {
  std::vector<size_t> boundaries;
  for (size_t i = 1; i < Text.size(); ++i) {
    const wchar_t c = Text[i];
    if (IsLowSurrogate(c) || IsCombiningMark(c) || c == kZeroWidthJoiner || Text[i - 1] == kZeroWidthJoiner)
      continue;
    boundaries.push_back(i);
  }
  if (!Text.empty())
    boundaries.push_back(Text.size());
  return boundaries;
}

FXFittedLine FitLineWithEllipsis(const std::wstring& Text, int Width, const FXLineMeasure& Measure) {
  if (Text.empty() || Measure(Text) <= Width)
    return {Text, false};
  // The start that ends at boundary k, trailing spaces dropped, with the ellipsis.
  const std::vector<size_t> boundaries = GlyphBoundaries(Text);
  auto candidate = [&](size_t k) {
    size_t end = boundaries[k];
    while (end > 0 && IsSpace(Text[end - 1]))
      --end;
    std::wstring s = Text.substr(0, end);
    s += kEllipsis;
    return s;
  };
  // The whole text does not fit, so the last boundary is never taken; widths grow with the boundary.
  size_t low = 0;
  size_t high = boundaries.size() - 1;  // candidates [low, high) are still open
  while (low < high) {
    const size_t mid = low + (high - low) / 2;
    if (Measure(candidate(mid)) <= Width)
      low = mid + 1;
    else
      high = mid;
  }
  if (low == 0)
    return {std::wstring(1, kEllipsis), true};
  return {candidate(low - 1), true};
}

}  // namespace lyra
