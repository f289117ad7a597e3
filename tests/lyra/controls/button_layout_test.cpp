/*
 * Checks the geometry of a button without creating a window. Nearly every test fills an
 * FXButtonLayoutInput, passes it to ComputeButtonLayout and compares the returned rectangles and
 * text flags with numbers worked out by hand; the icon size is tested apart, through
 * ButtonImageSize. Standard builds the base input and WithIcon puts an icon on top of it, so a
 * case states only what differs from the usual button. The tests share no state and can run in any
 * order.
 */
#include "lyra/controls/button_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lyra::FXButtonLayoutInput;
using lyra::FXDrawLayout;
using lyra::FXTextFlag;
using lyra::FXTextFlags;
using lyra::TRect;
using Place = lyra::types::FXLayout;

// Used only in failure messages. The edges come out in the order left, top, right, bottom, as in
// the braces of the case tables, so a printed result can be held against its row directly.
std::string Show(const TRect& r) {
  return "{" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom) + "}";
}

// A 140 x 35 button with a 16-pixel caption line (icon side 20) and the default line width 3: the caption
// area is inset by 8.
FXButtonLayoutInput Standard(int height = 35) {
  FXButtonLayoutInput in;
  in.MainRect = {0, 0, 140, height};
  in.TextHeight = 16;
  in.TextWidth = 50;
  return in;
}

// The width here is that of the caption text and replaces the 50 from Standard, while the height
// is that of the whole button. Cases with the icon above or below pass 80 instead of 35, so that
// icon and text have room to stack.
FXButtonLayoutInput WithIcon(FXDrawLayout layout, Place horizontal, Place vertical, int width, int height = 35) {
  FXButtonLayoutInput in = Standard(height);
  in.HasImage = true;
  in.ImageLayout = layout;
  in.LayoutHorizontal = horizontal;
  in.LayoutVertical = vertical;
  in.TextWidth = width;
  return in;
}

// One row of the icon table: a complete input and the result expected for it. The name becomes
// part of the test name, so it must be unique and hold only letters, digits and underscores, as
// GoogleTest demands.
struct LayoutCase {
  const char* name;
  FXButtonLayoutInput in;
  TRect image;
  TRect text;
  FXTextFlags flags;
};

class ButtonLayoutWithIcon : public testing::TestWithParam<LayoutCase> {};

TEST_P(ButtonLayoutWithIcon, PlacesIconAndCaption) {
  const LayoutCase& c = GetParam();
  const lyra::FXButtonLayout out = lyra::ComputeButtonLayout(c.in);
  EXPECT_EQ(out.ImageRect, c.image) << Show(out.ImageRect);
  EXPECT_EQ(out.TheTextRect, c.text) << Show(out.TheTextRect);
  // Comparing the bits makes the order in which a case lists its flags irrelevant, while a missing
  // or an extra flag still fails.
  EXPECT_EQ(out.TextFlags.Bits(), c.flags.Bits());
}

// The icon and text are placed as a pair with a gap of 5 that is not counted when the pair is
// aligned. LeftCentred: (124 - 50 - 20) / 2 = 27 puts the icon at 8 + 27 = 35, and the text
// follows at 55 + 5 = 60. RightEnding: the text starts at 132 - 50 - 20 = 62 and ends at 112, so
// the icon spans 117 to 137, 5 beyond the caption area. TopTooTall leaves the text 64 - 20 = 44
// high, from 33 to 77.
INSTANTIATE_TEST_SUITE_P(Layouts,
                         ButtonLayoutWithIcon,
                         testing::Values(
                             // Caption area {8,8,132,27}: W 124, H 19.
                             LayoutCase{"LeftCentred",
                                        WithIcon(FXDrawLayout::Left, Place::Center, Place::Center, 50),
                                        {35, 8, 55, 28},
                                        {60, 8, 110, 27},
                                        {FXTextFlag::WordWrap, FXTextFlag::Left, FXTextFlag::VerticalCenter}},
                             // (124 - 51 - 20) / 2 = 26.5 rounds to the even 26.
                             LayoutCase{"LeftCentredHalfRoundsToEven",
                                        WithIcon(FXDrawLayout::Left, Place::Center, Place::Center, 51),
                                        {34, 8, 54, 28},
                                        {59, 8, 110, 27},
                                        {FXTextFlag::WordWrap, FXTextFlag::Left, FXTextFlag::VerticalCenter}},
                             LayoutCase{"LeftTooWideStartsAtTheLeftEdge",
                                        WithIcon(FXDrawLayout::Left, Place::Ending, Place::Beginning, 400),
                                        {8, 8, 28, 28},
                                        {33, 8, 137, 27},
                                        {FXTextFlag::WordWrap, FXTextFlag::Left, FXTextFlag::Top}},
                             LayoutCase{"RightBeginning",
                                        WithIcon(FXDrawLayout::Right, Place::Beginning, Place::Ending, 50),
                                        {63, 7, 83, 27},
                                        {8, 8, 58, 27},
                                        {FXTextFlag::WordWrap, FXTextFlag::Left, FXTextFlag::Bottom}},
                             LayoutCase{"RightEnding",
                                        WithIcon(FXDrawLayout::Right, Place::Ending, Place::Center, 50),
                                        {117, 8, 137, 28},
                                        {62, 8, 112, 27},
                                        {FXTextFlag::WordWrap, FXTextFlag::Left, FXTextFlag::VerticalCenter}},
                             // Caption area {8,8,132,72}: W 124, H 64; one line of 16.
                             LayoutCase{"TopCentred",
                                        WithIcon(FXDrawLayout::Top, Place::Center, Place::Center, 50, 80),
                                        {60, 22, 80, 42},
                                        {8, 47, 132, 63},
                                        {FXTextFlag::WordWrap, FXTextFlag::Top, FXTextFlag::Center}},
                             LayoutCase{"BottomEnding",
                                        WithIcon(FXDrawLayout::Bottom, Place::Ending, Place::Ending, 50, 80),
                                        {112, 57, 132, 77},
                                        {8, 36, 132, 52},
                                        {FXTextFlag::WordWrap, FXTextFlag::Bottom, FXTextFlag::Right}},
                             // Three lines (48) do not fit beside the icon in 64: the text gets what the icon leaves.
                             LayoutCase{"TopTooTall",
                                        WithIcon(FXDrawLayout::Top, Place::Beginning, Place::Center, 300, 80),
                                        {8, 8, 28, 28},
                                        {8, 33, 132, 77},
                                        {FXTextFlag::WordWrap, FXTextFlag::Top, FXTextFlag::Left}},
                             LayoutCase{"TopWithoutCaption",
                                        WithIcon(FXDrawLayout::Top, Place::Center, Place::Beginning, 0, 80),
                                        {60, 8, 80, 28},
                                        {8, 33, 132, 33},
                                        {FXTextFlag::WordWrap, FXTextFlag::Top, FXTextFlag::Center}},
                             // A caption area without width still lays out one line instead of dividing by zero.
                             LayoutCase{"TopInAnAreaWithoutWidth",
                                        [] {
                                          FXButtonLayoutInput in =
                                              WithIcon(FXDrawLayout::Top, Place::Beginning, Place::Beginning, 50, 80);
                                          // The inset of 8 from both sides uses up the whole width
                                          // of 16, which leaves the caption area {8,8,8,72}. The
                                          // expected text still gets one line, from 33 to 33 + 16
                                          // = 49.
                                          in.MainRect = {0, 0, 16, 80};
                                          return in;
                                        }(),
                                        {8, 8, 28, 28},
                                        {8, 33, 8, 49},
                                        {FXTextFlag::WordWrap, FXTextFlag::Top, FXTextFlag::Left}}),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(ButtonLayout, WithoutIconAlwaysWrapsAndCentresVertically) {
  struct Case {
    bool word_wrap;
    Place vertical;
    Place horizontal;
    FXTextFlag expected_horizontal;
  };
  // WordWrap and the vertical placement vary between the rows, yet the expected flags differ only
  // horizontally: without an icon those two inputs must have no effect.
  const Case cases[] = {{false, Place::Beginning, Place::Beginning, FXTextFlag::Left},
                        {true, Place::Ending, Place::Center, FXTextFlag::Center},
                        {false, Place::Center, Place::Ending, FXTextFlag::Right}};
  for (const Case& c : cases) {
    FXButtonLayoutInput in = Standard();
    in.WordWrap = c.word_wrap;
    in.LayoutVertical = c.vertical;
    in.LayoutHorizontal = c.horizontal;
    const lyra::FXButtonLayout out = lyra::ComputeButtonLayout(in);
    // With no icon to make room for, the text gets the whole caption area whatever its measured
    // width.
    EXPECT_EQ(out.TheTextRect, out.CaptionRect);
    EXPECT_EQ(out.TextFlags.Bits(),
              (FXTextFlags{FXTextFlag::WordWrap, FXTextFlag::VerticalCenter, c.expected_horizontal}).Bits());
  }
}

// The inset is the rounded line width plus the margin plus a fixed 5. For a line of 2.5 and a
// margin of 4 that is 2 + 4 + 5 = 11; for 3.5 without a margin it is 4 + 5 = 9.
TEST(ButtonLayout, CaptionAreaInsetByLineWidthAndMargin) {
  struct Case {
    float line_width;
    int margin;
    int inset;
  };
  // The line width rounds half to even.
  const Case cases[] = {{3.0f, 0, 8}, {2.5f, 4, 11}, {3.5f, 0, 9}, {0.0f, 2, 7}};
  for (const Case& c : cases) {
    FXButtonLayoutInput in = Standard();
    in.LineWidth = c.line_width;
    in.Margin = c.margin;
    // The same inset applies to all four sides, so the right and bottom edges are measured back
    // from the 140 x 35 button.
    EXPECT_EQ(lyra::ComputeButtonLayout(in).CaptionRect, (TRect{c.inset, c.inset, 140 - c.inset, 35 - c.inset}))
        << c.line_width << " " << c.margin;
  }
}

TEST(ButtonLayout, DropdownKeepsRoomForTheChevron) {
  struct Case {
    int text_height;
    int indicator_left;
  };
  // The indicator ends at the caption area's right edge, 132. It is 30 wide for a text line of 16
  // and 40 wide for one of 40, so its left edge moves from 102 to 92.
  const Case cases[] = {{16, 102}, {40, 92}};
  for (const Case& c : cases) {
    FXButtonLayoutInput in = Standard();
    in.Dropdown = true;
    in.TextHeight = c.text_height;
    const lyra::FXButtonLayout out = lyra::ComputeButtonLayout(in);
    EXPECT_EQ(out.IndicatorRect, (TRect{c.indicator_left, 8, 132, 27}));
    // A gap of 5 separates caption and indicator: the caption ends at 97 in the first case and at
    // 87 in the second.
    EXPECT_EQ(out.CaptionRect.Right, c.indicator_left - 5);
    EXPECT_EQ(out.TheTextRect, out.CaptionRect);
  }
}

TEST(ButtonLayout, IconSideRoundsHalfToEven) {
  struct Case {
    int height;
    float scale;
    int side;
  };
  // Heights 18 and 14 are the ties: 18 x 1.25 = 22.5 goes down to 22 and 14 x 1.25 = 17.5 goes up
  // to 18. Rounding halves up would give 23 for the first. A height of zero gives no icon.
  const Case cases[] = {{16, 1.25f, 20}, {18, 1.25f, 22}, {14, 1.25f, 18}, {20, 1.0f, 20}, {0, 1.25f, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(lyra::ButtonImageSize(c.height, c.scale), c.side) << c.height << " x " << c.scale;
}

}  // namespace
