/*
 * Checks how wide text is cut into pieces, at any of several delimiter strings or at a single
 * character, from tables of inputs and expected pieces. Each row runs as its own test, and the
 * whole vector is compared, so the order, number and emptiness of the pieces all count. A text
 * with no cut in it comes back as one piece, even when it is empty.
 */
#include "platform/strings.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {
namespace {

using Pieces = std::vector<std::wstring>;

struct SplitAtAnyCase {
  std::wstring text;
  // Views do not own their text: the rows point them at string literals, which outlive the tests.
  // A view of a temporary string would dangle.
  std::vector<std::wstring_view> delimiters;
  Pieces pieces;
};

class SplitAtAnyTest : public testing::TestWithParam<SplitAtAnyCase> {};

TEST_P(SplitAtAnyTest, GivesThePiecesBetweenTheDelimiters) {
  EXPECT_EQ(SplitAtAny(GetParam().text, GetParam().delimiters), GetParam().pieces);
}

// Matches do not overlap: in "aaa" the delimiter "aa" takes the first two characters and leaves
// "a". An empty delimiter cuts nowhere.
INSTANTIATE_TEST_SUITE_P(Edges,
                         SplitAtAnyTest,
                         testing::Values(SplitAtAnyCase{L"", {L","}, {L""}},
                                         SplitAtAnyCase{L"", {}, {L""}},
                                         SplitAtAnyCase{L"abc", {}, {L"abc"}},
                                         SplitAtAnyCase{L"abc", {L""}, {L"abc"}},
                                         SplitAtAnyCase{L",", {L","}, {L"", L""}},
                                         SplitAtAnyCase{L",,", {L","}, {L"", L"", L""}},
                                         SplitAtAnyCase{L",a,", {L","}, {L"", L"a", L""}},
                                         SplitAtAnyCase{L"ab", {L"ab"}, {L"", L""}},
                                         SplitAtAnyCase{L"ab", {L"abc"}, {L"ab"}},
                                         SplitAtAnyCase{L"aaa", {L"aa"}, {L"", L"a"}}));

// Where two delimiters match at one place, the one listed first wins, not the longer one.
INSTANTIATE_TEST_SUITE_P(
    SeveralDelimiters,
    SplitAtAnyTest,
    testing::Values(SplitAtAnyCase{L"a;b,c", {L",", L";"}, {L"a", L"b", L"c"}},
                    SplitAtAnyCase{L"a--b", {L"--", L"-"}, {L"a", L"b"}},
                    SplitAtAnyCase{L"a--b", {L"-", L"--"}, {L"a", L"", L"b"}},
                    SplitAtAnyCase{L"a\r\nb", {L"\r\n", L"\n"}, {L"a", L"b"}},
                    SplitAtAnyCase{L"x#y", {L"", L"#"}, {L"x", L"y"}},
                    SplitAtAnyCase{std::wstring(L"a\0b", 3), {std::wstring_view(L"\0", 1)}, {L"a", L"b"}}));

struct SplitCase {
  std::wstring text;
  wchar_t separator;
  Pieces pieces;
};

class SplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, GivesThePiecesBetweenTheSeparators) {
  EXPECT_EQ(Split(GetParam().text, GetParam().separator), GetParam().pieces);
}

// Neighbouring separators are not merged, and the explicit length 3 keeps the text behind the null
// character.
INSTANTIATE_TEST_SUITE_P(Edges,
                         SplitTest,
                         testing::Values(SplitCase{L"", L'\\', {L""}},
                                         SplitCase{L"abc", L'\\', {L"abc"}},
                                         SplitCase{L"\\", L'\\', {L"", L""}},
                                         SplitCase{L"a\\\\b", L'\\', {L"a", L"", L"b"}},
                                         SplitCase{L"\\a\\", L'\\', {L"", L"a", L""}},
                                         SplitCase{L"line\r", L'\r', {L"line", L""}},
                                         SplitCase{std::wstring(L"a\0b", 3), L'\0', {L"a", L"b"}}));

}  // namespace
}  // namespace platform
