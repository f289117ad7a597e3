/*
 * Pins down what is said about items a deletion left behind and what is planned for them at the
 * next restart. File and Folder build items below one fixed folder and Tree wraps them as the
 * leftovers of a single target. Tests then pass such trees to the functions for text, order,
 * refusal and plan, and mostly compare whole strings or whole lists, so a changed comma or a
 * swapped item fails. The last group covers breaking long paths to a width, with a measuring
 * function in which one character is one unit. The tests share constants and builders but no
 * changing state.
 */
#include "app/leftovers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace app {
namespace {

using platform::LeftCause;
using platform::LeftItem;
using ::testing::ElementsAre;

const std::wstring kFolder = L"C:\\Apps\\My App";

// The identity's index comes from the path's length: "bin\a.dll" has 9 characters and gets 109.
// Names of equal length such as "a" and "b" both get 101, yet the tests expect them counted
// separately, so items are told apart by path and not by identity.
LeftItem File(const std::wstring& below, LeftCause cause = LeftCause::InUse) {
  return {kFolder + L"\\" + below, false, cause, {1, 100 + below.size(), true}};
}

// An empty name gives the target folder itself, with index 7; "bin" gives 10. The default cause
// says that the folder stayed only because something in it did.
LeftItem Folder(const std::wstring& below = L"", LeftCause cause = LeftCause::HoldsItems) {
  return {below.empty() ? kFolder : kFolder + L"\\" + below, true, cause, {1, 7 + below.size(), true}};
}

// One target whose root is kFolder. Tests that need a second target push another tree onto the
// result.
std::vector<LeftTree> Tree(std::vector<LeftItem> left) {
  return {{kFolder, std::move(left)}};
}

// A folder's tree as the deletion names it: files deep in, then the folders that hold them.
std::vector<LeftTree> HeldDeepFile() {
  // The items stand out of order on purpose of the check: the target comes before the file and
  // before "bin", so the order a plan shows cannot simply be that of its input.
  return Tree({Folder(L"bin\\x86"), Folder(), File(L"bin\\x86\\core.dll"), Folder(L"bin")});
}

// The name becomes the suffix of the test's name, so it must be unique in its table and hold only
// letters, digits or underscores.
struct SummaryCase {
  const char* name;
  std::vector<LeftItem> left;
  const wchar_t* text;
};

class LeftItemsTextTest : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(LeftItemsTextTest, NamesTheFirstFewInUseFirstAndCountsTheRest) {
  EXPECT_EQ(LeftItemsText(Tree(GetParam().left)), GetParam().text);
}

// Three items are still all named; from the fourth on the rest are counted. In MoreThanShown the
// files in use a, c and d go before the refused b and the folder, which leaves 5 - 3 = 2 more. A
// line feed in a name is written as the four characters \x0A, so a path cannot split the message.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    LeftItemsTextTest,
    ::testing::Values(
        SummaryCase{"Nothing", {}, L""},
        SummaryCase{"OneFolder", {Folder()}, L"1 item was left: \"C:\\Apps\\My App\"."},
        SummaryCase{"AFileAndItsFolders",
                    {Folder(L"bin"), File(L"bin\\a.dll"), Folder()},
                    L"3 items were left: \"C:\\Apps\\My App\\bin\\a.dll\" (in use), \"C:\\Apps\\My App\\bin\", "
                    L"\"C:\\Apps\\My App\"."},
        SummaryCase{"MoreThanShown",
                    {Folder(), File(L"a"), File(L"b", LeftCause::Refused), File(L"c"), File(L"d")},
                    L"5 items were left, among them: \"C:\\Apps\\My App\\a\" (in use), \"C:\\Apps\\My App\\c\" (in "
                    L"use), \"C:\\Apps\\My App\\d\" (in use) and 2 more."},
        SummaryCase{"AControlCharacterIsWrittenOut",
                    {File(L"a\nb")},
                    L"1 item was left: \"C:\\Apps\\My App\\a\\x0Ab\" (in use)."}),
    [](const auto& info) { return std::string(info.param.name); });

// Being in use outranks depth and input order: bin\y comes before x, which failed for another
// reason.
TEST(LeftItemsOrderTest, FilesInUseComeFirstThenOtherFilesThenFoldersDeepestFirst) {
  std::vector<std::wstring> paths;
  for (const LeftItem& item : InReadingOrder(
           Tree({Folder(), File(L"x", LeftCause::Failed), Folder(L"bin"), File(L"bin\\y"), Folder(L"bin\\deep")})))
    paths.push_back(item.path);
  EXPECT_THAT(paths, ElementsAre(kFolder + L"\\bin\\y", kFolder + L"\\x", kFolder + L"\\bin\\deep", kFolder + L"\\bin",
                                 kFolder));
}

TEST(LeftItemsTextTest, ThePageTakesOnePathALine) {
  // The second argument replaces the space after the colon and after each comma; the commas
  // themselves stay.
  EXPECT_EQ(LeftItemsText(Tree({File(L"a"), Folder()}), L"\n"),
            L"2 items were left:\n\"C:\\Apps\\My App\\a\" (in use),\n\"C:\\Apps\\My App\".");
}

TEST(HoldersTextTest, NamesEachHoldingProgramOnceOrSaysNoneIsKnown) {
  const std::vector<LeftTree> held = Tree({File(L"a"), File(L"b"), Folder()});
  EXPECT_EQ(HoldersText(held, {}), L"No program that holds them is known.");
  // The same name with the same process number is listed once. A holder without a name is still
  // given by its number alone.
  EXPECT_EQ(HoldersText(held, {{L"Editor", 12}, {L"Editor", 12}, {L"", 40}}),
            L"Held by Editor (process 12), (process 40).");
  EXPECT_EQ(HoldersText(held, {{L"Line\rbreak", 5}}), L"Held by Line\\x0Dbreak (process 5).");
  // Nothing in use: no program to name.
  EXPECT_EQ(HoldersText(Tree({File(L"a", LeftCause::Refused), Folder()}), {{L"Editor", 12}}), L"");
  EXPECT_THAT(FilesInUse(held), ElementsAre(kFolder + L"\\a", kFolder + L"\\b"));
}

// When waits is true, RestartRefusal must return an empty string; otherwise it must give some
// reason, whose wording is not checked here.
struct RefusalCase {
  const char* name;
  std::vector<LeftTree> trees;
  bool waits;
};

class RestartRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RestartRefusalTest, OnlyWhatIsInUseInsideItsTargetWaits) {
  EXPECT_EQ(RestartRefusal(GetParam().trees).empty(), GetParam().waits)
      << testing::PrintToString(RestartRefusal(GetParam().trees));
}

// One unsuitable item refuses the whole tree. The target must itself be among the items, with a
// known identity. "C:\Apps\My App Other\a" begins with the target's very characters but lies
// outside it, so it is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    RestartRefusalTest,
    ::testing::Values(
        RefusalCase{"FilesInUseAndTheirFolders", HeldDeepFile(), true},
        RefusalCase{"AFolderInUse", Tree({Folder(L"bin", LeftCause::InUse), Folder()}), true},
        RefusalCase{"ALinkTheDeletionRefused", Tree({File(L"link", LeftCause::Refused), Folder()}), false},
        RefusalCase{"AFolderThatCouldNotBeRead", Tree({Folder(L"bin", LeftCause::Failed), Folder()}), false},
        RefusalCase{"AFileThatFailedOtherwise", Tree({File(L"a", LeftCause::Failed), Folder()}), false},
        RefusalCase{"AFileOfAFolderThatHoldsItems", Tree({File(L"a", LeftCause::HoldsItems), Folder()}), false},
        RefusalCase{"AnItemOutsideTheTarget",
                    Tree({{L"C:\\Apps\\My App Other\\a", false, LeftCause::InUse, {}}, Folder()}), false},
        RefusalCase{"ThePlaceAboveTheTarget", Tree({{L"C:\\Apps", true, LeftCause::HoldsItems, {}}, Folder()}), false},
        RefusalCase{"ATargetWhoseIdentityIsUnknown", Tree({File(L"a"), {kFolder, true, LeftCause::HoldsItems, {}}}),
                    false},
        RefusalCase{"ATargetNotNamedAmongWhatWasLeft", Tree({File(L"a")}), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RestartPlanTest, FilesFirstThenFoldersDeepestFirstEachWithItsTargetAndIdentity) {
  const std::wstring data = L"C:\\Users\\u\\AppData\\Roaming\\My App";
  std::vector<LeftTree> trees = HeldDeepFile();
  // The target's own entry comes first here and the file second, the reverse of the order in which
  // they must be removed.
  trees.push_back({data,
                   {{data, true, LeftCause::HoldsItems, {1, 70, true}},
                    {data + L"\\s.ini", false, LeftCause::InUse, {1, 71, true}}}});
  std::vector<std::wstring> order;
  for (const platform::RestartRemoval& removal : RestartPlan(trees)) {
    order.push_back(removal.item.path);
    const bool in_data = removal.root == data;
    // Each removal carries the identity of its own tree's root, not of the item: 70 for the data
    // folder, 7 for the install folder.
    EXPECT_EQ(removal.root_identity.index, in_data ? 70u : Folder().identity.index) << removal.item.path;
  }
  // Deepest first over both trees: each folder comes after every folder inside it.
  EXPECT_THAT(order, ElementsAre(kFolder + L"\\bin\\x86\\core.dll", data + L"\\s.ini", data, kFolder + L"\\bin\\x86",
                                 kFolder + L"\\bin", kFolder));
}

// A data folder inside the install folder: its deletion leaves again what the install folder's left.
TEST(LeftItemsTextTest, AnItemLeftByTwoDeletionsCountsOnce) {
  const std::wstring data = kFolder + L"\\Data";
  std::vector<LeftTree> trees = Tree({{data + L"\\s.ini", false, LeftCause::InUse, {1, 71, true}},
                                      {data, true, LeftCause::HoldsItems, {1, 70, true}},
                                      Folder()});
  // The file is spelled S.INI here and s.ini above. Five entries make three distinct items, so
  // paths are matched without regard to case, and the first spelling is the one shown.
  trees.push_back({data,
                   {{data + L"\\S.INI", false, LeftCause::InUse, {1, 71, true}},
                    {data, true, LeftCause::HoldsItems, {1, 70, true}}}});
  EXPECT_EQ(LeftItemsText(trees),
            L"3 items were left: \"" + data + L"\\s.ini\" (in use), \"" + data + L"\", \"" + kFolder + L"\".");
  EXPECT_EQ(AtRestartText(trees), L"1 file in use and 2 folders are removed when the computer restarts.");
  EXPECT_EQ(RestartPlan(trees).size(), 3u);
  EXPECT_EQ(FilesInUse(trees).size(), 1u);
  EXPECT_EQ(RestartRefusal(trees), L"");
}

// A part with a count of zero is dropped, and noun and verb follow the number. The text only
// counts: the last tree lacks its target, which RestartRefusal would refuse, and still gets its
// sentence.
TEST(AtRestartTextTest, CountsFilesAndFolders) {
  EXPECT_EQ(AtRestartText(HeldDeepFile()), L"1 file in use and 3 folders are removed when the computer restarts.");
  EXPECT_EQ(AtRestartText(Tree({Folder()})), L"1 folder is removed when the computer restarts.");
  EXPECT_EQ(AtRestartText(Tree({File(L"a"), File(L"b")})), L"2 files in use are removed when the computer restarts.");
}

// One unit a character: a piece is as wide as it is long.
int Length(const std::wstring& piece) {
  return static_cast<int>(piece.size());
}

struct BreakCase {
  const char* name;
  const wchar_t* text;
  int width;
  const wchar_t* broken;
};

class BreakLongPathsTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakLongPathsTest, BreaksOnlyAfterABackslashAndOnlyWhatIsTooWide) {
  EXPECT_EQ(BreakLongPaths(GetParam().text, GetParam().width, Length), GetParam().broken);
}

// The width applies to a path, not to the line: the first text has 12 characters, but its quoted
// path has 8 and fits in 10. In TooWide the piece up to "Apps\" takes 9, and the 5 of "Deep\"
// would make 14, so a break goes between them. A piece as wide as the limit still fits, as the 8
// characters before "def" show.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    BreakLongPathsTest,
    ::testing::Values(BreakCase{"FitsAsItIs", L"a \"C:\\x\\y\" b", 10, L"a \"C:\\x\\y\" b"},
                      BreakCase{"TooWide", L"\"C:\\Apps\\Deep\\file.dat\"", 10, L"\"C:\\Apps\\\nDeep\\\nfile.dat\""},
                      BreakCase{"LineBreaksKept", L"one\n\"C:\\abc\\def\"", 8, L"one\n\"C:\\abc\\\ndef\""},
                      BreakCase{"NoBackslashStaysWhole", L"abcdefghijkl", 4, L"abcdefghijkl"},
                      BreakCase{"AFirstPieceTooWideStillBreaks", L"abcdefgh\\ij", 4, L"abcdefgh\\\nij"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
