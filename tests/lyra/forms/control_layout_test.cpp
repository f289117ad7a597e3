/*
 * Checks the arithmetic behind painting controls over one another: overlaps, opacity down a chain
 * of parents, which pixels are copied from a parent, a sibling or a child, and which neighbours
 * are redrawn. Rectangles include their left and top edges but not the right and bottom ones. A
 * copy step pairs a source, in the pixels of what is read, with a destination, in the pixels of
 * what is drawn, and an empty optional means that there is nothing to copy. The last tests cover
 * redraw flags, font heights, focus keys and the focus rectangle.
 */
#include "lyra/forms/control_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <vector>

namespace platform {
// GoogleTest finds this operator through the namespace of its argument, so it has to stand in the
// one of Rect. Without it a mismatch would be printed as raw bytes.
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}
}  // namespace platform

namespace lyra {
inline std::ostream& operator<<(std::ostream& os, const FXCopyStep& s) {
  return os << "{src " << s.Source << " dst " << s.Dest << "}";
}

namespace {

struct IntersectCase {
  const char* name;
  TRect a, b;
  std::optional<TRect> expected;
};

TEST(ControlLayoutTest, IntersectBounds) {
  const IntersectCase cases[] = {
      {"overlap", {0, 0, 50, 50}, {20, 30, 80, 90}, TRect{20, 30, 50, 50}},
      {"inside", {0, 0, 100, 100}, {10, 10, 20, 20}, TRect{10, 10, 20, 20}},
      {"touching edges do not overlap", {0, 0, 50, 50}, {50, 0, 90, 50}, std::nullopt},
      {"apart", {0, 0, 10, 10}, {20, 20, 30, 30}, std::nullopt},
      {"empty rectangle", {10, 10, 10, 40}, {0, 0, 50, 50}, std::nullopt},
  };
  // The order of the arguments must not matter, and the yes-or-no form has to agree with the one
  // that returns the rectangle.
  for (const auto& c : cases) {
    EXPECT_EQ(IntersectBounds(c.a, c.b), c.expected) << c.name;
    EXPECT_EQ(IntersectBounds(c.b, c.a), c.expected) << c.name << " (swapped)";
    EXPECT_EQ(BoundsIntersect(c.a, c.b), c.expected.has_value()) << c.name;
  }
}

// NaN compares false with everything, so a test for "below 0 or above 100" would let it through.
// The check has to ask whether the value lies inside the range.
TEST(ControlLayoutTest, OpacityOutsideZeroToHundredIsRefused) {
  const struct {
    FXPercent value;
    bool valid;
  } cases[] = {{0, true},
               {100, true},
               {42.5f, true},
               {-0.5f, false},
               {100.5f, false},
               {std::numeric_limits<float>::quiet_NaN(), false},
               {std::numeric_limits<float>::infinity(), false}};
  for (const auto& c : cases)
    EXPECT_EQ(ValidOpacity(c.value), c.valid) << c.value;
}

// One chain of parents. Each link holds a parent's opacity and whether that parent is transparent,
// which decides if the walk goes on above it.
struct OpacityCase {
  const char* name;
  FXPercent own;
  std::vector<FXOpacityLink> parents;  // nearest first
  FXPercent expected;
};

class EffectiveOpacityTest : public testing::TestWithParam<OpacityCase> {};

TEST_P(EffectiveOpacityTest, MultipliesDownThroughTransparentParents) {
  EXPECT_FLOAT_EQ(EffectiveOpacityOf(GetParam().own, GetParam().parents), GetParam().expected);
}

// Percentages multiply: 50 * 50 / 100 = 25, and another transparent half gives 12.5. An opaque
// parent still counts with its own opacity but ends the walk, so 100 under an opaque 80 stays 80,
// whatever lies above. A transparent 80 under an opaque 50 gives 40.
INSTANTIATE_TEST_SUITE_P(
    Chains,
    EffectiveOpacityTest,
    testing::Values(OpacityCase{"NoFrameworkParent", 70, {}, 70},
                    OpacityCase{"HalfInsideTransparentHalf", 50, {{50, true}}, 25},
                    OpacityCase{"OpaqueParentPassesItsOwnOpacity", 50, {{50, false}}, 25},
                    OpacityCase{"TwoTransparentLevels", 50, {{50, true}, {50, true}}, 12.5f},
                    // An opaque parent stops the chain: what lies above it does not reach the child.
                    OpacityCase{"OpaqueParentStopsTheChain", 100, {{80, false}, {50, true}}, 80},
                    OpacityCase{"TransparentUnderOpaque", 100, {{80, true}, {50, false}}, 40},
                    OpacityCase{"InvisibleParent", 100, {{0, true}}, 0}),
    [](const testing::TestParamInfo<OpacityCase>& info) { return info.param.name; });

// Shared by two tests: first is the parent's area in one and the lower sibling's bounds in the
// other. In both, bounds is the control being painted, in the parent's pixels.
struct CopyCase {
  const char* name;
  TRect first, bounds;
  std::optional<FXCopyStep> expected;
};

// The destination is the source moved back by the control's origin. A control from 180,80 to
// 220,120 is cut at 200,100, and the 20 by 20 pixels that remain land at 0,0.
TEST(ControlLayoutTest, ParentBackgroundIsReadInTheParentsOwnPixels) {
  const CopyCase cases[] = {
      {"inside", {0, 0, 200, 100}, {10, 20, 60, 70}, FXCopyStep{{10, 20, 60, 70}, {0, 0, 50, 50}}},
      {"clipped by the client", {0, 0, 200, 100}, {180, 80, 220, 120}, FXCopyStep{{180, 80, 200, 100}, {0, 0, 20, 20}}},
      // Inner margins of 5 shrink what can be copied, not where it is read.
      {"inner margins", {5, 5, 195, 95}, {0, 0, 50, 50}, FXCopyStep{{5, 5, 50, 50}, {5, 5, 50, 50}}},
      {"outside", {0, 0, 200, 100}, {300, 0, 350, 50}, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParentBackgroundCopy(c.first, c.bounds), c.expected) << c.name;
}

struct OutsideCase {
  const char* name;
  TRect whole, inner;
  std::vector<TRect> expected;
};

// The fill around a copied part: the bands and the copied part cover every pixel once.
TEST(ControlLayoutTest, AreaOutsideCoversTheRestOnce) {
  // The expected bands have a fixed order: above, below, left, right. The first two take the full
  // width, so the side bands span just the rows of the inner part, here 3 to 5, and no corner is
  // filled twice.
  const OutsideCase cases[] = {
      {"inside", {0, 0, 10, 8}, {2, 3, 6, 5}, {{0, 0, 10, 3}, {0, 5, 10, 8}, {0, 3, 2, 5}, {6, 3, 10, 5}}},
      {"covers the whole", {0, 0, 10, 8}, {-5, -5, 20, 20}, {}},
      {"the same", {0, 0, 10, 8}, {0, 0, 10, 8}, {}},
      {"over the right edge", {0, 0, 10, 8}, {4, 0, 30, 8}, {{0, 0, 4, 8}}},
      {"a top strip", {0, 0, 10, 8}, {0, -2, 10, 3}, {{0, 3, 10, 8}}},
      {"apart", {0, 0, 10, 8}, {20, 20, 30, 30}, {{0, 0, 10, 8}}},
      {"empty inner", {0, 0, 10, 8}, {3, 3, 3, 6}, {{0, 0, 10, 8}}},
      {"empty whole", {0, 0, 0, 8}, {0, 0, 5, 5}, {}},
  };
  for (const auto& c : cases) {
    const std::vector<TRect> outside = AreaOutside(c.whole, c.inner);
    EXPECT_EQ(outside, c.expected) << c.name;
    // Counts how many parts hold a pixel. A count of 0 would leave a gap in the fill, and 2 would
    // paint over the copied part. Parts of the inner rectangle beyond the whole are not visited.
    for (int y = c.whole.Top; y < c.whole.Bottom; ++y) {
      for (int x = c.whole.Left; x < c.whole.Right; ++x) {
        const auto in = [&](const TRect& r) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; };
        int covered = in(c.inner) ? 1 : 0;
        for (const TRect& band : outside)
          covered += in(band) ? 1 : 0;
        EXPECT_EQ(covered, 1) << c.name << " at " << x << "," << y;
      }
    }
  }
}

// Here both rectangles are shifted, the source by the sibling's origin and the destination by the
// control's. The sibling at 30,30 is read from 0,0 and drawn at 30 - 20 = 10.
TEST(ControlLayoutTest, LowerSiblingIsCopiedWhereItOverlaps) {
  const CopyCase cases[] = {
      {"corner", {0, 0, 40, 40}, {20, 20, 60, 60}, FXCopyStep{{20, 20, 40, 40}, {0, 0, 20, 20}}},
      {"sibling inside", {30, 30, 40, 40}, {20, 20, 60, 60}, FXCopyStep{{0, 0, 10, 10}, {10, 10, 20, 20}}},
      {"apart", {0, 0, 10, 10}, {20, 20, 60, 60}, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SiblingBackgroundCopy(c.first, c.bounds), c.expected) << c.name;
}

// The child's place in the parent is added to where the parent is drawn: 10,20 with the parent at
// 50,50 gives 60,70. With 5 columns cut off on the left, reading starts at column 5 and 15 columns
// are drawn from 50.
TEST(ControlLayoutTest, ChildCopyFollowsTheParentsDestination) {
  const TRect parent_client{0, 0, 100, 100};
  const TRect whole{0, 0, 100, 100};
  const TRect dest{50, 50, 150, 150};
  EXPECT_EQ(ChildDrawToCopy({10, 20, 30, 40}, parent_client, whole, dest),
            (FXCopyStep{{0, 0, 20, 20}, {60, 70, 80, 90}}));
  // Cut off on the left: the visible part is read from the child where it is, not from its origin.
  EXPECT_EQ(ChildDrawToCopy({-5, 0, 15, 10}, parent_client, whole, dest),
            (FXCopyStep{{5, 0, 20, 10}, {50, 50, 65, 60}}));
  EXPECT_EQ(ChildDrawToCopy({200, 0, 220, 10}, parent_client, whole, dest), std::nullopt);
}

// The fields are the component order, then whether the candidate is a framework control,
// transparent, visible and being designed, then width and height.
TEST(ControlLayoutTest, NeighbourRedrawsAreTransparentFrameworkControlsInComponentOrder) {
  std::vector<FXRedrawCandidate> candidates = {
      {5, true, true, true, false, 10, 10},   // 0: redrawn, last
      {1, true, true, true, false, 10, 10},   // 1: redrawn, first
      {2, true, false, true, false, 10, 10},  // 2: opaque
      {3, false, true, true, false, 10, 10},  // 3: not a framework control
      {4, true, true, false, false, 10, 10},  // 4: hidden
      {3, true, true, false, true, 10, 10},   // 5: hidden but designed: redrawn
      {6, true, true, true, false, 0, 10},    // 6: no width
      {7, true, true, true, false, 10, 0},    // 7: no height
  };
  // The result holds positions in the input, sorted by component order: orders 1, 3 and 5 stand at
  // positions 1, 5 and 0.
  EXPECT_EQ(PlanNeighbourRedraws(candidates), (std::vector<std::size_t>{1, 5, 0}));
  EXPECT_TRUE(PlanNeighbourRedraws({}).empty());
}

// A sibling counts as above when its order is greater than the given one. The results are
// positions in the list, not orders: orders 2 and 5 stand at positions 1 and 4. Seen from order 5
// nothing is left, as an equal order is not above.
TEST(ControlLayoutTest, SiblingsAboveOverlapAndComeLater) {
  const std::vector<FXSibling> siblings = {
      {0, true, {0, 0, 50, 50}},     // below
      {2, true, {0, 0, 50, 50}},     // above, overlapping
      {3, true, {100, 0, 150, 50}},  // above, apart
      {4, false, {0, 0, 50, 50}},    // above, not a framework control
      {5, true, {40, 40, 60, 60}},   // above, corner
  };
  EXPECT_EQ(SiblingsAbove(1, {10, 10, 45, 45}, siblings), (std::vector<std::size_t>{1, 4}));
  EXPECT_TRUE(SiblingsAbove(5, {10, 10, 45, 45}, siblings).empty());
}

// The argument adds bit 16 and leaves the other bits alone. Without is tested on the set it
// returns, since the set it is called on is const.
TEST(ControlLayoutTest, RedrawFlagSets) {
  EXPECT_EQ(RedrawFlagsFor(false).Bits(), 1u | 2u | 8u);
  EXPECT_EQ(RedrawFlagsFor(true).Bits(), 1u | 2u | 8u | 16u);
  const FXRedrawFlags forced = RedrawFlagsFor(true) | FXRedrawFlag::Force;
  EXPECT_TRUE(forced.Has(FXRedrawFlag::Force));
  EXPECT_FALSE(forced.Has(FXRedrawFlag::Invalidate));
  EXPECT_FALSE(forced.Without(FXRedrawFlag::UpdateAbove).Has(FXRedrawFlag::UpdateAbove));
}

// 22 * 1.25 = 27.5 goes up to 28, while 5 * 0.5 = 2.5 goes down to 2. A negative height keeps its
// sign.
TEST(ControlLayoutTest, FontHeightScalingRoundsHalfToEven) {
  const struct {
    int height;
    float scaling;
    int expected;
  } cases[] = {{22, 1.25f, 28}, {21, 1.5f, 32}, {5, 0.5f, 2}, {7, 0.5f, 4}, {22, 1.0f, 22}, {-12, 1.5f, -18}};
  for (const auto& c : cases)
    EXPECT_EQ(ScaleFontHeight(c.height, c.scaling), c.expected) << c.height << "*" << c.scaling;
}

// The keys are Windows virtual key codes: 9 is Tab, and 37 to 40 are left, up, right and down.
// Enter, 13, and the letter A, 65, have no flag and give an empty optional.
TEST(ControlLayoutTest, FocusFlagsClaimTabAndArrows) {
  const struct {
    unsigned key;
    std::optional<FXFocusFlag> flag;
  } cases[] = {{9, FXFocusFlag::CatchTab},
               {37, FXFocusFlag::CatchLeft},
               {38, FXFocusFlag::CatchUp},
               {39, FXFocusFlag::CatchRight},
               {40, FXFocusFlag::CatchDown},
               {13, std::nullopt},
               {65, std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(FocusFlagForKey(c.key), c.flag) << c.key;
  const FXFocusFlags horizontal = FXFocusFlag::CatchLeft | FXFocusFlag::CatchRight;
  EXPECT_TRUE(horizontal.Has(FXFocusFlag::CatchLeft));
  EXPECT_FALSE(horizontal.Has(FXFocusFlag::CatchTab));
  EXPECT_TRUE(FXFocusFlags().Empty());
}

// The right and bottom edges move in by 2, from 100 to 98 and from 40 to 38; left and top stay.
TEST(ControlLayoutTest, FocusRectLeavesRoomForThePen) {
  EXPECT_EQ(FocusRectOf({0, 0, 100, 40}), (TRect{0, 0, 98, 38}));
  EXPECT_EQ(FocusRectOf({5, 5, 95, 35}), (TRect{5, 5, 93, 33}));
}

}  // namespace
}  // namespace lyra
