/*
 * Checks the arithmetic behind the popup menu on plain values, with no window: row positions,
 * level width, placement on the desktop, opening animation, keyboard movement, hit testing, radio
 * groups and closing after a click. Rows go through LayOutPopupRows, and the hit test takes that
 * layout together with the same rows, so their indices must match. Rows that take no room keep
 * their index, which is why hover and hit results count separators and hidden items too.
 */
#include "lyra/menus/popup_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using lyra::FXPopupRow;
using platform::Point;
using platform::Rect;

// A default row is visible, enabled and no separator; the three helpers below each change one
// field of it.
FXPopupRow Plain() {
  return {};
}
FXPopupRow Separator() {
  FXPopupRow r;
  r.Separator = true;
  return r;
}
FXPopupRow Hidden() {
  FXPopupRow r;
  r.Visible = false;
  return r;
}
FXPopupRow Disabled() {
  FXPopupRow r;
  r.Enabled = false;
  return r;
}

// A row is 35 high and the level has 5 above and below: 5 + 35 + 35 + 5 = 80. A separator shifts
// the next row from 40 to 41 but has empty bounds itself. An empty level is just the padding, 10.
TEST(PopupLayoutTest, TwoPlainItemsAreEightyHighAndASeparatorAddsOnePixel) {
  const auto two = lyra::LayOutPopupRows({Plain(), Plain()}, 215);
  EXPECT_EQ(two.Height, 80);
  EXPECT_EQ(two.Bounds[0], (Rect{10, 5, 215, 40}));
  EXPECT_EQ(two.Bounds[1], (Rect{10, 40, 215, 75}));
  const auto split = lyra::LayOutPopupRows({Plain(), Separator(), Plain()}, 215);
  EXPECT_EQ(split.Height, 81);
  EXPECT_TRUE(split.Bounds[1].IsEmpty());
  EXPECT_EQ(split.Bounds[2].Top, 41);
  const auto hidden = lyra::LayOutPopupRows({Plain(), Hidden(), Plain()}, 215);
  EXPECT_EQ(hidden.Height, 80) << "invisible items take no room";
  EXPECT_EQ(lyra::LayOutPopupRows({}, 215).Height, 10);
}

// The parts read: own icon, children, then the widths of caption, shortcut and the mark for
// children.
struct WidthCase {
  const char* what;
  bool any_check;
  bool any_icon;
  lyra::FXPopupRowParts parts;
  int right;
};

// GoogleTest finds this by argument lookup and prints the description instead of raw bytes.
void PrintTo(const WidthCase& c, std::ostream* os) {
  *os << c.what;
}

class PopupRowWidthTest : public testing::TestWithParam<WidthCase> {};

TEST_P(PopupRowWidthTest, AddsColumnsAndGaps) {
  const WidthCase& c = GetParam();
  EXPECT_EQ(lyra::PopupRowRight(c.any_check, c.any_icon, c.parts), c.right);
}

// A check or icon column moves the caption from 20 to 55. The second 35, giving 90, is added only
// when the level has both columns and the row has its own icon. A shortcut adds 40 + 20; a row
// with children adds 12 + 20 instead.
INSTANTIATE_TEST_SUITE_P(
    Rows,
    PopupRowWidthTest,
    testing::Values(WidthCase{"caption only", false, false, {false, false, 100, 0, 0}, 20 + 100 + 20},
                    WidthCase{"check column", true, false, {false, false, 100, 0, 0}, 55 + 100 + 20},
                    WidthCase{"icon column of the level", false, true, {false, false, 100, 0, 0}, 55 + 100 + 20},
                    WidthCase{"check column, no own icon", true, true, {false, false, 100, 0, 0}, 55 + 100 + 20},
                    WidthCase{"check and own icon", true, true, {true, false, 100, 0, 0}, 90 + 100 + 20},
                    WidthCase{"shortcut", false, false, {false, false, 100, 40, 0}, 140 + 60},
                    WidthCase{"children drop the shortcut", false, false, {false, true, 100, 40, 12}, 140 + 32}));

// An empty list gets the minimum too, and a width above 215 is taken as it is.
TEST(PopupLayoutTest, LevelIsAsWideAsItsWidestRowAndAtLeast215) {
  EXPECT_EQ(lyra::PopupLevelWidth({}), 215);
  EXPECT_EQ(lyra::PopupLevelWidth({140, 180}), 215);
  EXPECT_EQ(lyra::PopupLevelWidth({140, 301, 250}), 301);
}

// The requested corner and the pointer are separate, because a menu that doesn't fit is placed
// against the pointer.
struct PlaceCase {
  const char* what;
  Point drop;
  Point mouse;
  Point at;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.what;
}

class PlacePopupTest : public testing::TestWithParam<PlaceCase> {};

// A desktop of two monitors, the left one at negative coordinates; the menu is 215 x 80.
TEST_P(PlacePopupTest, StaysInsideTheDesktop) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(lyra::PlacePopup(c.drop, c.mouse, 215, 80, Rect{-1280, 0, 1920, 1080}), c.at);
}

// Left and top overflow is moved to the desktop edge. On the right and at the bottom the menu
// flips to the other side of the pointer: 1800 + 215 passes 1920, so the left becomes 1810 - 215 =
// 1595, and 1060 - 80 gives 980.
INSTANTIATE_TEST_SUITE_P(Points,
                         PlacePopupTest,
                         testing::Values(PlaceCase{"inside", {100, 100}, {100, 100}, {100, 100}},
                                         PlaceCase{"left of the desktop", {-1300, 100}, {-1300, 100}, {-1280, 100}},
                                         PlaceCase{"above the desktop", {100, -20}, {100, -20}, {100, 0}},
                                         PlaceCase{"past the right edge", {1800, 100}, {1810, 100}, {1595, 100}},
                                         PlaceCase{"past the bottom", {100, 1050}, {100, 1060}, {100, 980}},
                                         PlaceCase{"bottom right corner", {1900, 1070}, {1900, 1070}, {1685, 990}}));

TEST(PopupLayoutTest, OpenAnimationsOfTheFourKinds) {
  const auto instant = lyra::PopupOpenAnimation(lyra::FXAnimateSelection::Instant, 80);
  EXPECT_FALSE(instant.Runs);
  const auto opacity = lyra::PopupOpenAnimation(lyra::FXAnimateSelection::Opacity, 80);
  EXPECT_TRUE(opacity.Alpha && !opacity.Height);
  // Start plus Delta has to be the exact final value, or the level would stop short of full
  // opacity or height.
  EXPECT_EQ(opacity.Start + opacity.Delta, 255);
  EXPECT_EQ(opacity.Duration, 400u);
  EXPECT_EQ(opacity.Steps, 25);
  const auto linear = lyra::PopupOpenAnimation(lyra::FXAnimateSelection::Linear, 81);
  EXPECT_TRUE(linear.Height && !linear.Width && !linear.Alpha);
  EXPECT_EQ(linear.Start, 10);
  EXPECT_EQ(linear.Start + linear.Delta, 81);
  EXPECT_EQ(linear.Duration, 10u);
  EXPECT_EQ(linear.Steps, 10);
  const auto square = lyra::PopupOpenAnimation(lyra::FXAnimateSelection::Square, 80);
  EXPECT_TRUE(square.Height && square.Width);
  // At full height the sum is 165 + 50, exactly the final width, so the last step leaves no jump.
  EXPECT_EQ(lyra::PopupSquareWidth(80, 80, 215), 215);
  EXPECT_EQ(lyra::PopupSquareWidth(10, 80, 215), 70);  // Trunc(10 / 80 * 165) + 50
  // The bottom edge stays at 700 while the height grows, hence 700 - 30.
  EXPECT_EQ(lyra::PopupGrowingTop(700, 30), 670);
}

// Disabled rows are still stops for the arrows, unlike in the hit test. With nothing further in
// that direction the index stays; it doesn't wrap round.
TEST(PopupLayoutTest, ArrowsSkipSeparatorsAndInvisibleItemsAndStopAtTheEnds) {
  const std::vector<FXPopupRow> rows{Plain(), Separator(), Hidden(), Disabled(), Separator(), Plain()};
  EXPECT_EQ(lyra::PopupNextHover(rows, 0, +1), 3);
  EXPECT_EQ(lyra::PopupNextHover(rows, 3, +1), 5);
  EXPECT_EQ(lyra::PopupNextHover(rows, 5, +1), 5);
  EXPECT_EQ(lyra::PopupNextHover(rows, 3, -1), 0);
  EXPECT_EQ(lyra::PopupNextHover(rows, 0, -1), 0);
  EXPECT_EQ(lyra::PopupNextHover({Separator(), Plain()}, 1, -1), 1);
}

// The rows span 5 to 40, 40 to 41, 41 to 76 and 76 to 111, with the lower edge exclusive, so y =
// 40 falls on the separator. Across, x = 10 is inside and 215 is not.
TEST(PopupLayoutTest, HitTakesTheFirstEnabledVisibleRow) {
  const std::vector<FXPopupRow> rows{Plain(), Separator(), Disabled(), Plain()};
  const auto layout = lyra::LayOutPopupRows(rows, 215);
  EXPECT_EQ(lyra::PopupHitItem(layout, rows, {50, 10}), 0);
  EXPECT_EQ(lyra::PopupHitItem(layout, rows, {50, 40}), -1) << "the separator";
  EXPECT_EQ(lyra::PopupHitItem(layout, rows, {50, 50}), -1) << "disabled";
  EXPECT_EQ(lyra::PopupHitItem(layout, rows, {50, 90}), 3);
  EXPECT_EQ(lyra::PopupHitItem(layout, rows, {5, 10}), -1) << "left of the row";
  EXPECT_EQ(lyra::PopupHitItem(layout, rows, {215, 10}), -1) << "right of the row";
}

// Neighbours come nearest first and without the item itself. A non-radio item ends the run, and an
// index outside the list gives an empty result.
TEST(PopupLayoutTest, RadioRunsFormGroups) {
  const std::vector<bool> radio{true, true, true, false, true, true};
  EXPECT_EQ(lyra::RadioGroupNeighbours(radio, 2), (std::vector<int>{1, 0}));
  EXPECT_EQ(lyra::RadioGroupNeighbours(radio, 0), (std::vector<int>{1, 2}));
  EXPECT_EQ(lyra::RadioGroupNeighbours(radio, 4), (std::vector<int>{5}));
  EXPECT_TRUE(lyra::RadioGroupNeighbours(radio, 3).empty()) << "not a radio item";
  EXPECT_TRUE(lyra::RadioGroupNeighbours(radio, 9).empty());
}

// The two last arguments tell whether the item has a click handler and whether it has AutoCheck.
// By default a click closes the menu unless AutoCheck is the only thing it triggers; the inverted
// flags turn each of the three outcomes round.
TEST(PopupLayoutTest, ClickClosesByTheRootsFlags) {
  const lyra::FXPopupCloseFlags defaults;
  EXPECT_TRUE(lyra::PopupClickCloses(defaults, true, false));
  EXPECT_TRUE(lyra::PopupClickCloses(defaults, true, true)) << "a handler wins over AutoCheck";
  EXPECT_FALSE(lyra::PopupClickCloses(defaults, false, true));
  EXPECT_TRUE(lyra::PopupClickCloses(defaults, false, false));
  const lyra::FXPopupCloseFlags inverted{true, false, false};
  EXPECT_FALSE(lyra::PopupClickCloses(inverted, true, false));
  EXPECT_TRUE(lyra::PopupClickCloses(inverted, false, true));
  EXPECT_FALSE(lyra::PopupClickCloses(inverted, false, false));
}

}  // namespace
