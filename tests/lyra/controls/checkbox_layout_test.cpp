/*
 * Checks the arithmetic behind a check box without creating a window: the next state on a click,
 * where box, icon and caption go, and how the check mark is drawn as its animation advances. The
 * animation status links the last two parts: NextCheckAnimationStatus counts it up to 100, and
 * CheckMarkStrokes turns a status into the lines to draw. The tests share no state and compare
 * results with fixed coordinates.
 */
#include "lyra/controls/checkbox_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using lyra::FXCheckBoxState;
using lyra::FXDrawLayout;
using lyra::FXLine;
using lyra::TRect;
using TextLayout = lyra::types::FXLayout;

// Unchecked leads to Checked in either mode; allow_grayed only decides where Checked goes next. A
// box that is already grayed leads to Unchecked even when graying is not allowed, so it cannot get
// stuck.
TEST(CheckBoxCycleTest, GrayedJoinsTheCycleOnlyWhenAllowed) {
  const struct {
    FXCheckBoxState from;
    bool allow_grayed;
    FXCheckBoxState to;
  } cases[] = {
      {FXCheckBoxState::Unchecked, false, FXCheckBoxState::Checked},
      {FXCheckBoxState::Checked, false, FXCheckBoxState::Unchecked},
      {FXCheckBoxState::Grayed, false, FXCheckBoxState::Unchecked},
      {FXCheckBoxState::Unchecked, true, FXCheckBoxState::Checked},
      {FXCheckBoxState::Checked, true, FXCheckBoxState::Grayed},
      {FXCheckBoxState::Grayed, true, FXCheckBoxState::Unchecked},
  };
  for (const auto& c : cases)
    EXPECT_EQ(lyra::NextCheckBoxState(c.from, c.allow_grayed), c.to)
        << static_cast<int>(c.from) << " grayed " << c.allow_grayed;
}

// Runs through all nine pairs, including those where the state stays the same; exactly one of them
// may animate.
TEST(CheckBoxCycleTest, OnlyUncheckedToCheckedAnimates) {
  const FXCheckBoxState all[] = {FXCheckBoxState::Checked, FXCheckBoxState::Unchecked, FXCheckBoxState::Grayed};
  for (FXCheckBoxState from : all)
    for (FXCheckBoxState to : all)
      EXPECT_EQ(lyra::CheckBoxChangeAnimates(from, to),
                from == FXCheckBoxState::Unchecked && to == FXCheckBoxState::Checked)
          << static_cast<int>(from) << " -> " << static_cast<int>(to);
}

// The three rectangles are expected in window coordinates, so they include the client's offset of
// (2, 3). A case without an icon expects an empty image rectangle.
struct RectsCase {
  const char* name;
  FXDrawLayout layout;
  int image;  // icon size, 0 without
  TRect icon, text, image_rect;
  TextLayout text_layout;
};

class CheckBoxRectsTest : public testing::TestWithParam<RectsCase> {};

// A client of 180 x 30 at (2, 3), spacing 6, box glyph 20 wide.
TEST_P(CheckBoxRectsTest, PlacesBoxIconAndCaption) {
  const RectsCase& c = GetParam();
  const lyra::FXCheckBoxRects r = lyra::CheckBoxRects(TRect{2, 3, 182, 33}, c.layout, 6, 20, c.image);
  EXPECT_EQ(r.IconRect, c.icon);
  EXPECT_EQ(r.TextRect, c.text);
  EXPECT_EQ(r.ImageRect, c.image_rect);
  EXPECT_EQ(r.TextLayout, c.text_layout);
}

// With spacing 6 and a box of 20, Left makes the box area 20 + 2 x 6 = 32 wide, from 2 to 34, and
// starts the caption 6 further on, at 40. With an icon of 24 the icon takes 40 to 64 and the
// caption moves to 70. Results are not clipped to the client: in TopImage the caption begins at 62
// + 6 = 68, below the client's bottom edge of 33.
INSTANTIATE_TEST_SUITE_P(
    Layouts,
    CheckBoxRectsTest,
    testing::Values(
        RectsCase{"Left", FXDrawLayout::Left, 0, {2, 3, 34, 33}, {40, 3, 182, 33}, {}, TextLayout::Beginning},
        // The caption's top is W + 3S from the top of the window, not of the client.
        RectsCase{"Top", FXDrawLayout::Top, 0, {82, 3, 102, 23}, {2, 38, 182, 33}, {}, TextLayout::Center},
        RectsCase{"Right", FXDrawLayout::Right, 0, {156, 3, 182, 33}, {2, 3, 144, 33}, {}, TextLayout::Beginning},
        RectsCase{"Bottom", FXDrawLayout::Bottom, 0, {82, 13, 102, 33}, {2, 3, 182, 25}, {}, TextLayout::Center},
        RectsCase{"LeftImage",
                  FXDrawLayout::Left,
                  24,
                  {2, 3, 34, 33},
                  {70, 3, 182, 33},
                  {40, 3, 64, 33},
                  TextLayout::Beginning},
        RectsCase{"RightImage",
                  FXDrawLayout::Right,
                  24,
                  {156, 3, 182, 33},
                  {32, 3, 144, 33},
                  {2, 3, 26, 33},
                  TextLayout::Beginning},
        RectsCase{"TopImage",
                  FXDrawLayout::Top,
                  24,
                  {82, 3, 102, 23},
                  {2, 68, 182, 33},
                  {2, 38, 182, 62},
                  TextLayout::Center},
        RectsCase{"BottomImage",
                  FXDrawLayout::Bottom,
                  24,
                  {82, 13, 102, 33},
                  {2, 33, 182, 25},
                  {2, 3, 182, 27},
                  TextLayout::Center}),
    [](const testing::TestParamInfo<RectsCase>& info) { return info.param.name; });

// The box of a 180 x 30 check box with a 20 px glyph and spacing 6: (0, 0, 32, 30). Its square is (0, -1,
// 32, 31), centre (16, 15), w 32: P1 (11, 14), P2 (14, 18), P3 (21, 11).
TEST(CheckMarkTest, StrokesGrowInTwoHalves) {
  const TRect box{0, 0, 32, 30};
  const struct {
    int status;
    std::vector<FXLine> strokes;
  } cases[] = {
      {0, {}},
      {25, {{{11, 14}, {13, 16}}}},  // half of (3, 4): 1.5 rounds to the even 2
      {50, {{{11, 14}, {14, 18}}}},
      {60, {{{11, 14}, {14, 18}}, {{14, 18}, {15, 17}}}},  // a fifth of (7, -7): 1.4 to 1
      {75, {{{11, 14}, {14, 18}}, {{14, 18}, {18, 14}}}},  // half of (7, -7): 3.5 to 4, -3.5 to -4
      {100, {{{11, 14}, {14, 18}}, {{14, 18}, {21, 11}}}},
      {140, {{{11, 14}, {14, 18}}, {{14, 18}, {21, 11}}}},
  };
  for (const auto& c : cases) {
    const std::vector<FXLine> strokes = lyra::CheckMarkStrokes(box, c.status);
    // Stops here when the number of strokes differs, because the loop below indexes both lists
    // with the same counter.
    ASSERT_EQ(strokes.size(), c.strokes.size()) << "status " << c.status;
    for (size_t i = 0; i < strokes.size(); ++i) {
      EXPECT_EQ(strokes[i], c.strokes[i]) << "status " << c.status << " stroke " << i << " ends at "
                                          << strokes[i].Point2.X << "," << strokes[i].Point2.Y;
    }
  }
}

// The shorter side sets the size of the mark, and the longer side only moves its centre.
TEST(CheckMarkTest, ATallBoxKeepsTheMarkOnItsCentre) {
  // 20 wide, 40 high: the square (0, 10, 20, 30), centre (10, 20).
  const std::vector<FXLine> strokes = lyra::CheckMarkStrokes(TRect{0, 0, 20, 40}, 100);
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_EQ(strokes[0].Point1, (lyra::TPoint{7, 19}));
  // The second stroke starts at P2, which must be where the first one ends for the mark to look
  // joined.
  EXPECT_EQ(strokes[1].Point1, (lyra::TPoint{9, 22}));
  EXPECT_EQ(strokes[1].Point2, (lyra::TPoint{13, 18}));
}

// For the box from 10 to 30, three tenths of the width of 20 give a start of 16, and the end at 23
// is one short of seven tenths, 24. The height is the middle of the box: (5 + 25) / 2 = 15.
TEST(CheckMarkTest, GrayedDashSpansTheMiddleTwoFifths) {
  EXPECT_EQ(lyra::GrayedDash(TRect{0, 0, 32, 30}), (FXLine{{10, 15}, {21, 15}}));
  EXPECT_EQ(lyra::GrayedDash(TRect{10, 5, 30, 25}), (FXLine{{16, 15}, {23, 15}}));
}

TEST(CheckAnimationTest, AdvancesByFiveAndStopsAtAHundred) {
  // 97 would go to 102 and is held at 100, and 100 stays where it is, so an extra tick after the
  // end changes nothing.
  const struct { int status, next; } cases[] = {{0, 5}, {45, 50}, {95, 100}, {97, 100}, {100, 100}};
  for (const auto& c : cases)
    EXPECT_EQ(lyra::NextCheckAnimationStatus(c.status), c.next) << c.status;
  int status = 0, ticks = 0;
  // Runs the animation as a timer would: from 0 in steps of 5 it takes 100 / 5 = 20 ticks. A
  // change of the step size shows up here as a change in duration.
  while (status < lyra::kCheckAnimationDone) {
    status = lyra::NextCheckAnimationStatus(status);
    ++ticks;
  }
  EXPECT_EQ(ticks, 20);
}

}  // namespace
