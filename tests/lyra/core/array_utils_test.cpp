/*
 * Checks the static vector helpers of TArrayUtils on int and wide-string elements. Sort is
 * measured against std::sort and Move against a table of index pairs, while the other helpers run
 * as one script on a single vector. In that script each step starts from what the earlier ones
 * left, so the order of the calls matters.
 */
#include "lyra/core/array_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

using Ints = lyra::TArrayUtils<int>;
using Strings = lyra::TArrayUtils<std::wstring>;

TEST(ArrayUtilsTest, SortOrdersLikeTheStandardSort) {
  std::mt19937 random(5);
  for (int size : {0, 1, 2, 3, 7, 100, 1000}) {
    // A range of 2 fills the larger vectors with duplicates, while 1000 leaves them mostly
    // distinct.
    for (int range : {2, 1000}) {
      std::vector<int> a(static_cast<size_t>(size));
      for (int& v : a)
        v = static_cast<int>(random() % static_cast<unsigned>(range));
      std::vector<int> expected = a;
      std::sort(expected.begin(), expected.end(), std::greater<int>());
      Ints::Sort(a, [](int x, int y) { return x > y; });
      EXPECT_EQ(a, expected) << size << " of " << range;
    }
  }
}

TEST(ArrayUtilsTest, SortSurvivesAnInconsistentOrder) {
  std::vector<int> a = Ints::Build(50, [](int i) { return i % 7; });
  // This comparator puts every element before every other, which std::sort does not permit, so
  // only the contents can be checked, not the order.
  Ints::Sort(a, [](int, int) { return true; });
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, [] {
    std::vector<int> b = Ints::Build(50, [](int i) { return i % 7; });
    std::sort(b.begin(), b.end());
    return b;
  }()) << "still a permutation";
}

TEST(ArrayUtilsTest, MoveShiftsTheElementsBetween) {
  struct Case {
    int source;
    int destination;
    std::vector<int> expected;
  };
  // Moving 0 to 3 takes the element out and shifts 1, 2 and 3 one place down; an index of -1 or 5
  // leaves all five elements in place.
  const Case cases[] = {
      {0, 3, {1, 2, 3, 0, 4}},  {4, 1, {0, 4, 1, 2, 3}}, {2, 2, {0, 1, 2, 3, 4}},
      {-1, 2, {0, 1, 2, 3, 4}}, {1, 5, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    std::vector<int> a = Ints::Build(5, [](int i) { return i; });
    Ints::Move(a, c.source, c.destination);
    EXPECT_EQ(a, c.expected) << c.source << " -> " << c.destination;
  }
}

TEST(ArrayUtilsTest, AddInsertDeleteAndLookUp) {
  std::vector<std::wstring> a;
  EXPECT_EQ(Strings::AddValue(a, L"b"), 0);
  EXPECT_EQ(Strings::AddValue(a), 1);
  Strings::Insert(a, 0, L"a");
  // Index 3 equals the length and appends, whereas 9 lies beyond it and changes nothing.
  Strings::Insert(a, 3, L"d");
  Strings::Insert(a, 9, L"ignored");
  EXPECT_EQ(a, (std::vector<std::wstring>{L"a", L"b", L"", L"d"}));
  EXPECT_EQ(Strings::GetIndex(a, L"d"), 3);
  EXPECT_EQ(Strings::GetIndex(a, L"x"), -1);
  EXPECT_TRUE(Strings::Contains(a, L""));
  Strings::Delete(a, -1);
  Strings::Delete(a, 2);
  Strings::Switch(a, 0, 2);
  EXPECT_EQ(a, (std::vector<std::wstring>{L"d", L"b", L"a"}));
  Strings::AddValues(a, {L"b"});
  // The vector is d, b, a, b here, and only the first b goes.
  Strings::DeleteElement(a, L"b");
  EXPECT_EQ(a, (std::vector<std::wstring>{L"d", L"a", L"b"}));
  Strings::DeleteElement(a, L"zz");
  EXPECT_EQ(Strings::Count(a), 3);
  EXPECT_TRUE(Strings::CheckEquality(Strings::Concat({L"d"}, {L"a", L"b"}), a));
  EXPECT_FALSE(Strings::CheckEquality(a, {L"d", L"a"}));
  Strings::ForEach(a, [](std::wstring& s) { s += L"!"; });
  std::wstring joined;
  // The cast picks the overload for const vectors.
  Strings::ForEach(static_cast<const std::vector<std::wstring>&>(a), [&](const std::wstring& s) { joined += s; });
  EXPECT_EQ(joined, L"d!a!b!");
  Strings::SetLength(a, 1);
  EXPECT_EQ(a, std::vector<std::wstring>{L"d!"});
}

}  // namespace
