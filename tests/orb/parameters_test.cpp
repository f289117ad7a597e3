/*
 * Checks how a command line is cut into tokens and how a list built from those tokens answers
 * queries. Two table-driven suites feed SplitCommandLine and Find, while single tests cover the
 * list's other queries. Token 0 is the program, so parameters are numbered from 1 and Count leaves
 * the program out.
 */
#include "orb/parameters.h"

#include <gtest/gtest.h>

namespace orb {
namespace {

using Tokens = std::vector<std::wstring>;

struct SplitCase {
  const wchar_t* command_line;
  Tokens tokens;
};

class SplitCommandLineTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, FollowsThePlatformRules) {
  EXPECT_EQ(SplitCommandLine(GetParam().command_line), GetParam().tokens);
}

// Quotes are dropped wherever they stand and only keep blanks together, so ab"c d"e gives abc de.
// An empty pair yields no token, and an unclosed quote runs to the end of the line. A backslash
// does not escape a quote: in back\"slash the backslash stays and the quote goes.
INSTANTIATE_TEST_SUITE_P(Cases,
                         SplitCommandLineTest,
                         testing::Values(SplitCase{L"", {}},
                                         SplitCase{L"   \t ", {}},
                                         SplitCase{L"a.exe", {L"a.exe"}},
                                         SplitCase{L"\"C:\\Program Files\\u.exe\" -silent",
                                                   {L"C:\\Program Files\\u.exe", L"-silent"}},
                                         SplitCase{L"u.exe -r \"C:\\My Apps\\InstallReport.ini\"",
                                                   {L"u.exe", L"-r", L"C:\\My Apps\\InstallReport.ini"}},
                                         SplitCase{L"u.exe ab\"c d\"e", {L"u.exe", L"abc de"}},
                                         SplitCase{L"u.exe \"\" x", {L"u.exe", L"x"}},
                                         SplitCase{L"u.exe \"unterminated quote", {L"u.exe", L"unterminated quote"}},
                                         SplitCase{L"u.exe  a\t\tb  ", {L"u.exe", L"a", L"b"}},
                                         SplitCase{L"u.exe back\\\"slash", {L"u.exe", L"back\\slash"}}));

TEST(ParameterListTest, GetTurnsALeadingSlashIntoADashAndGivesEmptyPastTheEnd) {
  const ParameterList list({L"u.exe", L"/silent", L"a/b", L"-R"});
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Get(1), L"-silent");
  EXPECT_EQ(list.Get(2), L"a/b");
  // Four tokens make 3 the last valid index, so 4 is the first one past the end.
  EXPECT_EQ(list.Get(4), L"");
  EXPECT_EQ(list.Get(-1), L"");
}

TEST(ParameterListTest, JoinedQuotesParametersWithBlanksAndWritesSlashesAsDashes) {
  // Splitting has already removed the quotes, so Joined must put them back for the path because of
  // its blank, while a"b"c has become abc and stays bare.
  const ParameterList list(SplitCommandLine(L"u.exe -silent /r \"C:\\My Apps\\r.ini\" a\"b\"c"));
  EXPECT_EQ(list.Joined(), L"-silent -r \"C:\\My Apps\\r.ini\" abc");
  EXPECT_EQ(ParameterList({L"u.exe"}).Joined(), L"");
}

struct FindCase {
  Tokens parameters;
  const wchar_t* name;
  int index;
};

class FindParameterTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindParameterTest, MatchesOneDashOrSlashInAnyCase) {
  EXPECT_EQ(ParameterList(GetParam().parameters).Find(GetParam().name), GetParam().index);
}

// The program token is not searched, even when it looks like a switch, and the first of two equal
// parameters wins. Just one leading sign is taken off: --silent still begins with a dash and so
// differs from silent. A lone dash does not match an empty name.
INSTANTIATE_TEST_SUITE_P(Cases,
                         FindParameterTest,
                         testing::Values(FindCase{{L"u", L"/SILENT"}, L"silent", 1},
                                         FindCase{{L"u", L"x", L"-Auto-Close"}, L"auto-close", 2},
                                         FindCase{{L"u", L"silent"}, L"silent", -1},
                                         FindCase{{L"u", L"-"}, L"", -1},
                                         FindCase{{L"u", L"--silent"}, L"silent", -1},
                                         FindCase{{L"u", L"-silent", L"-silent"}, L"silent", 1},
                                         FindCase{{L"-silent"}, L"silent", -1}));

}  // namespace
}  // namespace orb

namespace orb {
namespace {

TEST(ParameterListTest, ThousandsOfCharactersAndOddQuotingStayOneParameterEach) {
  const std::wstring long_path = L"C:\\" + std::wstring(20000, L'x') + L" y\\InstallReport.ini";
  // The four quotes in a row yield no token, which leaves four parameters after the program.
  const ParameterList list(SplitCommandLine(L"u.exe -r \"" + long_path + L"\" \"\"\"\" \"-sil\"ent /\"start\""));
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Get(2), long_path);
  EXPECT_EQ(list.Get(3), L"-silent");
  EXPECT_EQ(list.Get(4), L"-start");
  EXPECT_TRUE(list.Has(L"silent"));
  // Joined has to quote the long path again, or its blank would split it in two on the second
  // pass.
  EXPECT_EQ(ParameterList(SplitCommandLine(L"u.exe " + list.Joined())).Get(2), long_path);
}

}  // namespace
}  // namespace orb
