/*
 * Checks how SplitString cuts a wide string wherever the whole separator occurs. One parameterised
 * comparison runs over two tables of text, separator and expected parts, so a new case is one more
 * row.
 */
#include "orb/split_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orb {
namespace {

using Parts = std::vector<std::wstring>;

struct SplitStringCase {
  std::wstring text;
  std::wstring separator;
  Parts parts;
};

class SplitStringTest : public testing::TestWithParam<SplitStringCase> {};

TEST_P(SplitStringTest, GivesThePartsBetweenTheSeparators) {
  EXPECT_EQ(SplitString(GetParam().text, GetParam().separator), GetParam().parts);
}

// A text with n separators gives n + 1 parts: one comma gives two, two commas give three. Matching
// goes from the left without overlap, so "aaa" holds "aa" once and ends with the part "a".
INSTANTIATE_TEST_SUITE_P(Edges,
                         SplitStringTest,
                         testing::Values(SplitStringCase{L"", L",", {}},
                                         SplitStringCase{L"", L"", {}},
                                         SplitStringCase{L"abc", L"", {L"abc"}},
                                         SplitStringCase{L"abc", L",", {L"abc"}},
                                         SplitStringCase{L",", L",", {L"", L""}},
                                         SplitStringCase{L",,", L",", {L"", L"", L""}},
                                         SplitStringCase{L"aaa", L"aa", {L"", L"a"}}));

// A separator at the end still opens one more part. A lone \r is no match for \r\n, so that text
// stays whole.
INSTANTIATE_TEST_SUITE_P(Lines,
                         SplitStringTest,
                         testing::Values(SplitStringCase{L"a\r\nb\r\n", L"\r\n", {L"a", L"b", L""}},
                                         SplitStringCase{L"a\rb", L"\r\n", {L"a\rb"}},
                                         SplitStringCase{L"first\r\rlast\r", L"\r", {L"first", L"", L"last", L""}}));

}  // namespace
}  // namespace orb
