/*
 * Checks the geometry behind a list control without creating a window. The functions under test
 * lay out equal cells in rows or columns, work out scroll limits from the cells' rectangles, find
 * the item under a point, and tell how far to scroll to bring an item into view. They take plain
 * rectangles and numbers, so each test runs a small table of cases and names the failing one.
 */
#include "lyra/controls/list_layout.h"

#include <gtest/gtest.h>

namespace lyra {
namespace {

struct ArrangeCase {
  const char* name;
  FXLinearArrangement in;
  int count;
  std::vector<TRect> expected;
  TPoint actual;
};

// Sets the client area and the justification and leaves the rest at its defaults, which the
// results below show as cells of 150 by 100 with gaps of 8.
FXLinearArrangement Row(int width, FXContentJustify justify) {
  FXLinearArrangement in;
  in.Client = TRect::FromSize(0, 0, width, 300);
  in.JustifyContent = justify;
  return in;
}

TEST(ArrangeLinearItemsTest, CellsFlowAndWrap) {
  FXLinearArrangement full = Row(426, FXContentJustify::Start);
  full.FullLine = true;
  full.ItemHeight = 40;
  FXLinearArrangement columns = Row(400, FXContentJustify::Start);
  columns.Orientation = FXOrientation::Horizontal;
  columns.Client = TRect::FromSize(10, 20, 400, 220);
  FXLinearArrangement empty_full = full;
  empty_full.Client = TRect::FromSize(0, 0, 0, 100);

  // In a width of 400 two cells take 150 + 8 + 150 = 308 and leave 92. Center starts at 92 / 2 =
  // 46 and Ending at 92, even with a single item, so the offset comes from the cells that fit and
  // not from those present. Stretch gives (400 - 8) / 2 = 196. Space evenly starts at 30 and
  // widens the gap to 38.
  const ArrangeCase cases[] = {
      {"start: two per row",
       Row(400, FXContentJustify::Start),
       3,
       {{0, 0, 150, 100}, {158, 0, 308, 100}, {0, 108, 150, 208}},
       {150, 100}},
      {"space between",
       Row(400, FXContentJustify::SpaceBetween),
       2,
       {{0, 0, 150, 100}, {250, 0, 400, 100}},
       {150, 100}},
      {"stretch", Row(400, FXContentJustify::Stretch), 2, {{0, 0, 196, 100}, {204, 0, 400, 100}}, {196, 100}},
      {"center",
       Row(400, FXContentJustify::Center),
       3,
       {{46, 0, 196, 100}, {204, 0, 354, 100}, {46, 108, 196, 208}},
       {150, 100}},
      {"ending", Row(400, FXContentJustify::Ending), 1, {{92, 0, 242, 100}}, {150, 100}},
      {"space evenly", Row(400, FXContentJustify::SpaceEvenly), 2, {{30, 0, 180, 100}, {218, 0, 368, 100}}, {150, 100}},
      // offset 92 div 3 = 30, gap 92 - 60 = 32.
      {"space around", Row(400, FXContentJustify::SpaceAround), 2, {{30, 0, 180, 100}, {220, 0, 370, 100}}, {150, 100}},
      {"full line rows 48 apart", full, 3, {{0, 0, 426, 40}, {0, 48, 426, 88}, {0, 96, 426, 136}}, {150, 40}},
      {"full line of no width divides by nothing", empty_full, 2, {{0, 0, 0, 40}, {0, 0, 0, 40}}, {150, 40}},
      {"columns wrap rightward",
       columns,
       3,
       {{10, 20, 160, 120}, {10, 128, 160, 228}, {168, 20, 318, 120}},
       {150, 100}},
  };
  for (const auto& c : cases) {
    std::vector<TRect> items(static_cast<size_t>(c.count));
    TPoint actual;
    ArrangeLinearItems(c.in, items, actual);
    EXPECT_EQ(items, c.expected) << c.name;
    EXPECT_EQ(actual, c.actual) << c.name;
  }
}

TEST(ArrangeLinearItemsTest, CellsOfNoSizeLeaveTheItemsAlone) {
  FXLinearArrangement in = Row(400, FXContentJustify::Start);
  in.ItemWidth = 0;
  std::vector<TRect> items{{1, 2, 3, 4}};
  // Both outputs start with values the layout would not produce, so an unchanged result shows that
  // neither was written.
  TPoint actual{7, 7};
  ArrangeLinearItems(in, items, actual);
  EXPECT_EQ(items[0], (TRect{1, 2, 3, 4}));
  EXPECT_EQ(actual, (TPoint{7, 7}));
}

TEST(ComputeScrollRangesTest, OnlyContentBeyondTheViewOrAScrolledViewSetsAMax) {
  const std::vector<TRect> items{{0, 0, 100, 150}, {0, 200, 90, 350}};
  struct Case {
    const char* name;
    int width, height;
    std::int64_t hpos, vpos;
    std::optional<std::int64_t> h, v;
  };
  // The items reach 100 across and 350 down. A height of 300 leaves 50 hidden, plus the 100 passed
  // in gives 150; a width of 60 gives 40 + 100 = 140. A view that fits but is scrolled still gets
  // a limit, 0 + 100.
  const Case cases[] = {
      {"fits", 400, 400, 0, 0, std::nullopt, std::nullopt},
      {"50 taller", 400, 300, 0, 0, std::nullopt, 150},
      {"wider and taller", 60, 300, 0, 0, 140, 150},
      {"fits but scrolled", 400, 400, 5, 7, 100, 100},
  };
  for (const auto& c : cases) {
    const FXScrollRanges r = ComputeScrollRanges(items, c.width, c.height, c.hpos, c.vpos, 100, 100);
    EXPECT_EQ(r.Horizontal, c.h) << c.name;
    EXPECT_EQ(r.Vertical, c.v) << c.name;
  }
  EXPECT_EQ(ComputeScrollRanges({}, 10, 10, 0, 0, 100, 100).Vertical, std::nullopt);
}

TEST(HitTestItemsTest, FirstDrawnItemHoldingThePointWins) {
  const std::vector<FXVisibleItem> visible{{2, {0, 0, 100, 40}}, {3, {0, 48, 100, 88}}, {4, {0, 48, 100, 88}}};
  struct Case {
    TPoint point;
    int index;
  };
  // Right and bottom edges lie outside an item, so (50,40) and (100,10) miss. Items 3 and 4 share
  // a rectangle, and the earlier one is returned.
  const Case cases[] = {{{0, 0}, 2}, {{99, 39}, 2}, {{50, 40}, -1}, {{100, 10}, -1}, {{10, 60}, 3}, {{-1, 5}, -1}};
  for (const auto& c : cases) {
    const FXVisibleItem* hit = HitTestItems(visible, c.point);
    EXPECT_EQ(hit ? hit->Index : -1, c.index) << c.point.X << "," << c.point.Y;
  }
}

TEST(ScrollIntoViewTest, MovesTheViewJustEnough) {
  const TRect client{0, 0, 426, 200};
  struct Case {
    const char* name;
    TRect item;
    FXScrollIntoView expected;
  };
  // The expected values are in the order top, left, bottom, right. Overshoot at the top or left is
  // negative; below, 232 - 200 = 32, and to the right, 430 - 426 = 4.
  const Case cases[] = {
      {"inside", {0, 48, 426, 88}, {}},
      {"below", {0, 192, 426, 232}, {0, 0, 32, 0}},
      {"above", {0, -30, 426, 10}, {-30, 0, 0, 0}},
      {"left and right", {-5, 10, 430, 50}, {0, -5, 0, 4}},
  };
  for (const auto& c : cases) {
    const FXScrollIntoView v = ComputeScrollIntoView(c.item, client);
    EXPECT_EQ(v.Top, c.expected.Top) << c.name;
    EXPECT_EQ(v.Left, c.expected.Left) << c.name;
    EXPECT_EQ(v.Bottom, c.expected.Bottom) << c.name;
    EXPECT_EQ(v.Right, c.expected.Right) << c.name;
  }
  // Sharing one pixel is enough to intersect, while rectangles that merely touch along an edge do
  // not.
  EXPECT_TRUE(RectsIntersect({0, 0, 10, 10}, {9, 9, 20, 20}));
  EXPECT_FALSE(RectsIntersect({0, 0, 10, 10}, {10, 0, 20, 10}));
}

}  // namespace
}  // namespace lyra
