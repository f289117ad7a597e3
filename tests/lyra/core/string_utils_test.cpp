#include "lyra/core/string_utils.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::wstring>;

TEST(SplitByAnyTest, SplitsAtTheEarliestDelimiter) {
  struct Case {
    std::wstring text;
    std::vector<std::wstring> delimiters;
    Lines parts;
  };
  const Case cases[] = {
      {L"a b  c", {L" "}, {L"a", L"b", L"", L"c"}},
      {L"", {L" "}, {L""}},
      {L"a,b;c", {L";", L","}, {L"a", L"b", L"c"}},
      {L"one--two-three", {L"--", L"-"}, {L"one", L"two", L"three"}},
      {L"x ", {L" "}, {L"x", L""}},
      {L"no delimiter", {L"", L"#"}, {L"no delimiter"}},
      {L"", {}, {L""}},
      {L"abc", {}, {L"abc"}},
      {L",", {L","}, {L"", L""}},
      {L"a--b", {L"-", L"--"}, {L"a", L"", L"b"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lyra::SplitByAny(c.text, c.delimiters), c.parts) << c.text;
}

// Ten pixels per character, spaces included.
int TenPerChar(const std::wstring& text) {
  return static_cast<int>(text.size()) * 10;
}

struct WrapCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  std::wstring text;
  int width;
  Lines lines;
};

class WrapTextLinesTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextLinesTest, BreaksByWidth) {
  EXPECT_EQ(lyra::WrapTextLines(GetParam().text, GetParam().width, TenPerChar), GetParam().lines);
}

// A line may fill the width exactly: at 60, "ab cd " measures 60 and stays, and ef would make it
// 80. The overflow rule applies to the first word as well, which is why a word of 90 in a width of
// 50 leaves an empty line before it.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    WrapTextLinesTest,
    testing::Values(WrapCase{"FitsOnOneLine", L"ab cd", 50, {L"ab cd"}},
                    WrapCase{"BreaksBeforeTheWordThatOverflows", L"ab cd ef", 60, {L"ab cd ", L"ef"}},
                    WrapCase{"TrailingSpaceCountsTowardsTheWidth", L"ab cd", 40, {L"ab ", L"cd"}},
                    WrapCase{"WideFirstWordLeavesAnEmptyFirstLine", L"abcdefgh ij", 50, {L"", L"abcdefgh ", L"ij"}},
                    WrapCase{"LineFeedBreaks", L"ab\ncd", 100, {L"ab", L"cd"}},
                    WrapCase{"LineFeedCarriageReturnBreaksOnce", L"ab\n\rcd", 100, {L"ab", L"cd"}},
                    WrapCase{"CarriageReturnLineFeedBreaksTwice", L"ab\r\ncd", 100, {L"ab", L"", L"cd"}},
                    WrapCase{"BreakInsideAWordKeepsItsSpace", L"a\rb c", 100, {L"a", L"b c"}},
                    WrapCase{"ConsecutiveSpacesStay", L"a  b", 100, {L"a  b"}},
                    WrapCase{"EmptyText", L"", 100, {L""}},
                    WrapCase{"ZeroWidthPutsEveryWordAlone", L"a b", 0, {L"", L"a ", L"b"}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

}  // namespace
