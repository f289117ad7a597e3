#include "platform/align_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace platform {
// Found by argument-dependent lookup when a check prints a rectangle.
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
  // Prints edges rather than a size, so R(10, 20, 30, 40) from a table appears as (10,20,40,60) in
  // a failure message.
  return os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}
}  // namespace platform

namespace {

using platform::Align;
using platform::AlignItem;
using platform::Rect;
using platform::Spacing;

Rect R(int l, int t, int w, int h) {
  return Rect::FromSize(l, t, w, h);
}

// Margins and the flag that turns them on are separate arguments because margins without the flag
// must have no effect, which one of the cases checks.
AlignItem I(Align align,
            Rect bounds,
            Spacing margins = {},
            bool with_margins = false,
            platform::SizeConstraints constraints = {}) {
  return AlignItem{align, bounds, margins, with_margins, constraints};
}

struct AlignCase {
  // Used as the suffix of the generated test name, so it must be unique within the suite and hold
  // only letters, digits and underscores.
  std::string name;
  Rect area;
  // Bounds give the wanted extent and also the order among items of one kind: top items at y 50, 0
  // and 50 land at 20, 0 and 30, so equal positions fall back to input order. Bottom and right
  // items stack inwards, the one with the largest position nearest the edge.
  std::vector<AlignItem> items;
  // Listed in the order of items, not in the order of placement: expected[i] belongs to items[i].
  std::vector<Rect> expected;
};

class AlignItemsTest : public testing::TestWithParam<AlignCase> {};

TEST_P(AlignItemsTest, PlacesEachItem) {
  const AlignCase& c = GetParam();
  const std::vector<Rect> got = platform::AlignItems(c.area, c.items);
  // Has to stop the test on a mismatch, because the loop indexes expected by the size of got.
  ASSERT_EQ(got.size(), c.expected.size());
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_EQ(got[i], c.expected[i]) << "item " << i << " got " << got[i];
}

// Left, top, right, bottom. Four different values make a swapped side show up: a top item in a
// width of 100 starts at 1 and is 100 - 1 - 3 = 96 wide.
const Spacing kM{1, 2, 3, 4};

INSTANTIATE_TEST_SUITE_P(
    Cases,
    AlignItemsTest,
    testing::Values(
        AlignCase{"AllFiveKinds",
                  R(0, 0, 200, 100),
                  {I(Align::Client, R(0, 0, 5, 5)), I(Align::Top, R(0, 0, 50, 10)), I(Align::Bottom, R(0, 0, 50, 20)),
                   I(Align::Left, R(0, 0, 30, 5)), I(Align::Right, R(0, 0, 40, 5)), I(Align::None, R(7, 8, 9, 10))},
                  {R(30, 10, 130, 70), R(0, 0, 200, 10), R(0, 80, 200, 20), R(0, 10, 30, 70), R(160, 10, 40, 70),
                   R(7, 8, 9, 10)}},
        // Padding is applied by the caller: the area is already deflated.
        AlignCase{"AreaInsidePadding",
                  R(5, 6, 90, 80),
                  {I(Align::Top, R(0, 0, 1, 10)), I(Align::Client, R(0, 0, 1, 1))},
                  {R(5, 6, 90, 10), R(5, 16, 90, 70)}},
        AlignCase{"MarginsKeepSpaceAroundEveryKind",
                  R(0, 0, 100, 100),
                  {I(Align::Top, R(0, 0, 0, 10), kM, true), I(Align::Bottom, R(0, 0, 0, 10), kM, true),
                   I(Align::Left, R(0, 0, 10, 0), kM, true), I(Align::Right, R(0, 0, 10, 0), kM, true),
                   I(Align::Client, R(0, 0, 0, 0), kM, true)},
                  // top: 2+10+4 = 16 used; bottom: 16 used, remaining 16..84
                  {R(1, 2, 96, 10), R(1, 86, 96, 10), R(1, 18, 10, 62), R(87, 18, 10, 62), R(15, 18, 68, 62)}},
        AlignCase{"MarginsIgnoredWithoutAlignWithMargins",
                  R(0, 0, 100, 100),
                  {I(Align::Top, R(0, 0, 0, 10), kM, false)},
                  {R(0, 0, 100, 10)}},
        AlignCase{"SameKindOrderedByPositionThenInputOrder",
                  R(0, 0, 100, 100),
                  {I(Align::Top, R(0, 50, 0, 10)), I(Align::Top, R(0, 0, 0, 20)), I(Align::Top, R(0, 50, 0, 30))},
                  {R(0, 20, 100, 10), R(0, 0, 100, 20), R(0, 30, 100, 30)}},
        AlignCase{"BottomAndRightStackFromTheirEdge",
                  R(0, 0, 100, 100),
                  {I(Align::Bottom, R(0, 0, 0, 10)), I(Align::Bottom, R(0, 90, 0, 10)), I(Align::Right, R(0, 0, 5, 0)),
                   I(Align::Right, R(95, 0, 5, 0))},
                  {R(0, 80, 100, 10), R(0, 90, 100, 10), R(90, 0, 5, 80), R(95, 0, 5, 80)}},
        AlignCase{"ConstraintsLimitTheAlignedExtents",
                  R(0, 0, 100, 100),
                  {I(Align::Top, R(0, 0, 0, 5), {}, false, {0, 20, 60, 0}),
                   I(Align::Client, R(0, 0, 0, 0), {}, false, {0, 0, 0, 30})},
                  {R(0, 0, 60, 20), R(0, 20, 100, 30)}},
        AlignCase{"OverfullAreaGivesEmptyNotNegativeExtents",
                  R(0, 0, 50, 30),
                  {I(Align::Top, R(0, 0, 0, 20)), I(Align::Top, R(0, 0, 0, 20)), I(Align::Client, R(0, 0, 0, 0)),
                   I(Align::Left, R(0, 0, 80, 0))},
                  {R(0, 0, 50, 20), R(0, 20, 50, 20), R(50, 30, 0, 0), R(0, 30, 80, 0)}}),
    [](const testing::TestParamInfo<AlignCase>& info) { return info.param.name; });

// The parent grows by 50 and 100. A right anchor alone moves left from 10 to 60, while left and
// right together keep it at 10 and widen 30 to 80.
struct AnchorCase {
  std::string name;
  platform::Anchors anchors;
  Rect expected;  // control at (10, 20, 30x40) in a 100x200 parent, parent grows to 150x300
};

class AnchorBoundsTest : public testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorBoundsTest, FollowsTheParentsNewSize) {
  const Rect got = platform::AnchorBounds(R(10, 20, 30, 40), 100, 200, 150, 300, GetParam().anchors);
  EXPECT_EQ(got, GetParam().expected) << got;
}

using platform::AnchorBottom;
using platform::AnchorLeft;
using platform::AnchorRight;
using platform::AnchorTop;

INSTANTIATE_TEST_SUITE_P(
    Cases,
    AnchorBoundsTest,
    testing::Values(AnchorCase{"LeftTopStays", AnchorLeft | AnchorTop, R(10, 20, 30, 40)},
                    AnchorCase{"RightBottomMoves", AnchorRight | AnchorBottom, R(60, 120, 30, 40)},
                    AnchorCase{"BothSidesStretch", AnchorLeft | AnchorTop | AnchorRight | AnchorBottom,
                               R(10, 20, 80, 140)},
                    // centre x 25 of 100 -> 37.5 of 150: left 22; centre y 40 of 200 -> 60 of 300: top 40
                    AnchorCase{"NeitherSideKeepsCentreProportion", 0, R(22, 40, 30, 40)}),
    [](const testing::TestParamInfo<AnchorCase>& info) { return info.param.name; });

TEST(AnchorBoundsTest, StretchingBelowZeroGivesAnEmptyExtent) {
  // The parent loses 80 in each direction, which would turn the extent of 30 into -50. It is cut
  // off at 0, and left and top stay at 10.
  const Rect got =
      platform::AnchorBounds(R(10, 10, 30, 30), 100, 100, 20, 20, AnchorLeft | AnchorTop | AnchorRight | AnchorBottom);
  EXPECT_EQ(got, R(10, 10, 0, 0)) << got;
}

struct ConstrainCase {
  int value, min, max, expected;
};

TEST(ConstrainExtentTest, ZeroMeansNoLimitAndMinimumWins) {
  // Contradictory limits such as 60 and 40 resolve to the minimum, 60. The last row shows that
  // without limits a negative value passes through unchanged, so callers that need a non-negative
  // extent must see to it themselves.
  const ConstrainCase cases[] = {{50, 0, 0, 50}, {50, 60, 0, 60}, {50, 0, 40, 40}, {50, 60, 40, 60}, {-5, 0, 0, -5}};
  for (const auto& c : cases) {
    EXPECT_EQ(platform::ConstrainExtent(c.value, c.min, c.max), c.expected)
        << c.value << " in [" << c.min << "," << c.max << "]";
  }
}

}  // namespace
