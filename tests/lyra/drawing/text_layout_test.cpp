#include "lyra/drawing/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using lyra::FXTextFlag;
using lyra::FXTextFlags;
using platform::Rect;

TEST(TextFlagsTest, BitsFollowTheDeclaredOrder) {
  EXPECT_EQ((FXTextFlags{FXTextFlag::WordWrap}).Bits(), 0x0001);
  EXPECT_EQ((FXTextFlags{FXTextFlag::Auto, FXTextFlag::TrimPath}).Bits(), 0x8080);
  FXTextFlags f{FXTextFlag::Center};
  f.Include(FXTextFlag::NoClip);
  f.Exclude(FXTextFlag::Center);
  EXPECT_EQ(f, FXTextFlags{FXTextFlag::NoClip});
}

TEST(WrappedTextTopTest, PlacesTheLines) {
  struct Case {
    Rect rect;
    int text_height;
    FXTextFlags flags;
    int top;
  };
  // Centred text starts at the top edge plus half the spare height: 10 + (100 - 20) / 2 = 50. Text
  // taller than the box starts above it: (50 - 80) / 2 = -15.
  const Case cases[] = {
      {{0, 0, 100, 100}, 20, {FXTextFlag::VerticalCenter}, 40},  // one 20-pixel line in a box of 100
      {{0, 10, 100, 110}, 20, {FXTextFlag::VerticalCenter}, 50},
      {{0, 0, 100, 100}, 20, {}, 0},
      {{0, 0, 100, 100}, 20, {FXTextFlag::Top}, 0},
      {{0, 5, 100, 105}, 30, {FXTextFlag::Bottom}, 75},
      {{0, 0, 100, 25}, 20, {FXTextFlag::VerticalCenter}, 2},  // 2.5 rounds to even
      {{0, 0, 100, 27}, 20, {FXTextFlag::VerticalCenter}, 4},  // 3.5 rounds to even
      {{0, 0, 100, 50}, 80, {FXTextFlag::VerticalCenter}, -15},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lyra::WrappedTextTop(c.rect, c.text_height, c.flags), c.top) << c.rect.Top;
}

TEST(WrapsTextTest, AutoWrapsOnlyTextWiderThanTheRectangle) {
  const Rect r{0, 0, 100, 20};
  EXPECT_TRUE(lyra::WrapsText(10, r, {FXTextFlag::WordWrap}));
  EXPECT_TRUE(lyra::WrapsText(101, r, {FXTextFlag::Auto}));
  // Text exactly as wide as the rectangle still fits.
  EXPECT_FALSE(lyra::WrapsText(100, r, {FXTextFlag::Auto}));
  EXPECT_FALSE(lyra::WrapsText(500, r, {}));
}

}  // namespace

// Widths of a monospaced stand-in font: 10 a code unit, 3 for a spacing combining mark, 0 for a zero-width
// joiner, 5 for the ellipsis.
int StandInWidth(std::wstring_view text) {
  int w = 0;
  for (wchar_t c : text)
    w += c == lyra::kEllipsis ? 5 : c == L'\u0301' ? 3 : c == L'\u200D' ? 0 : 10;
  return w;
}

TEST(GlyphBoundariesTest, NeverInsideAGlyph) {
  struct Case {
    const wchar_t* text;
    std::vector<size_t> boundaries;
  };
  const Case cases[] = {
      {L"", {}},
      {L"a", {1}},
      {L"abc", {1, 2, 3}},
      {L"ae\u0301b", {1, 3, 4}},  // the mark stays with its letter
      {L"a\xD83D\xDE00"
       L"b",
       {1, 3, 4}},                      // a surrogate pair (as UTF-16 holds it) is one glyph
      {L"ab\u200Dc", {1, 4}},           // joined by a zero-width joiner
      {L"x\uFE0F", {2}},                // a variation selector belongs to its glyph
      {L"\u0643\u064E\u062A", {2, 3}},  // an Arabic vowel mark
  };
  for (const Case& c : cases)
    EXPECT_EQ(lyra::GlyphBoundaries(c.text), c.boundaries) << testing::PrintToString(std::wstring(c.text));
}

TEST(FitLineWithEllipsisTest, CutsAtAGlyphBoundaryAndEndsWithTheEllipsis) {
  struct Case {
    const char* name;
    const wchar_t* text;
    int width;
    const wchar_t* drawn;
    bool cut;
  };
  const Case cases[] = {
      {"empty", L"", 0, L"", false},
      {"fits exactly", L"abc", 30, L"abc", false},
      {"fits with room", L"abc", 100, L"abc", false},
      {"one pixel short", L"abcdef", 59, L"abcde\u2026", true},
      {"ellipsis takes its room", L"abcdef", 34, L"ab\u2026", true},
      {"spaces before the cut go", L"ab  cdef", 50, L"ab\u2026", true},
      {"a mark is not parted from its letter", L"ae\u0301b", 27, L"a\u2026", true},
      {"a mark kept with its letter", L"ae\u0301b", 28, L"ae\u0301\u2026", true},
      {"a surrogate pair is not split",
       L"a\xD83D\xDE00"
       L"b",
       26, L"a\u2026", true},
      {"a joined pair is not parted", L"ab\u200Dc", 27, L"a\u2026", true},
      {"Japanese", L"\u30A2\u30D7\u30EA\u7BA1\u7406.exe", 46, L"\u30A2\u30D7\u30EA\u7BA1\u2026", true},
      {"too narrow for a glyph", L"abc", 14, L"\u2026", true},
      {"no room at all", L"abc", 0, L"\u2026", true},
  };
  for (const Case& c : cases) {
    const lyra::FXFittedLine line = lyra::FitLineWithEllipsis(c.text, c.width, StandInWidth);
    EXPECT_EQ(line.Text, c.drawn) << c.name;
    EXPECT_EQ(line.Cut, c.cut) << c.name;
    if (line.Cut && line.Text.size() > 1) {
      EXPECT_LE(StandInWidth(line.Text), c.width) << c.name;
    }
  }
}

TEST(FitLineWithEllipsisTest, AMeasureWithKerningIsAskedAboutTheWholeCandidate) {
  // A pair that kerns narrower together: the fit asks for the width of what is drawn, ellipsis included.
  const auto kerned = [](std::wstring_view text) {
    int w = StandInWidth(text);
    for (size_t i = 1; i < text.size(); ++i)
      w -= text[i - 1] == L'A' && text[i] == L'V' ? 4 : 0;
    return w;
  };
  const lyra::FXFittedLine line = lyra::FitLineWithEllipsis(L"AVAVAV", 41, kerned);
  // AVAV and the ellipsis are 40 - 8 + 5 = 37 wide; by the glyphs' own widths they would be 45.
  EXPECT_EQ(line.Text, L"AVAV\u2026");
  EXPECT_TRUE(line.Cut);
}
