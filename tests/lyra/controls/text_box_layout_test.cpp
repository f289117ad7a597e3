/*
 * Checks two calculations behind the text box without opening a window: how its options turn into
 * text-drawing flags, and how large it becomes when it sizes itself. Each table row feeds one set
 * of options or one measurement to the function under test and compares the answer with the value
 * written in the row. The last test instead feeds the computed size back in as the next
 * measurement, the way repeated resizes would.
 */
#include "lyra/controls/text_box_layout.h"

#include <gtest/gtest.h>

namespace lyra {
namespace {

using types::FXLayout;

struct FlagCase {
  // Becomes part of the test name through the lambda at the end of the table, so gtest needs it
  // unique there and made of letters, digits or underscores.
  const char* name;
  // Filled by position: word wrap, ellipsis, accelerator, horizontal layout, vertical layout.
  // Empty braces leave the members at their defaults, which must come out as left and vertically
  // centred.
  FXTextBoxOptions options;
  FXTextFlags expected;
};

class TextBoxFlagsTest : public testing::TestWithParam<FlagCase> {};

TEST_P(TextBoxFlagsTest, OptionsBecomeTheTextFlags) {
  // Whole masks are compared, so a stray extra bit fails the row too.
  EXPECT_EQ(TextBoxFlags(GetParam().options).Bits(), GetParam().expected.Bits());
}

INSTANTIATE_TEST_SUITE_P(
    Options,
    TextBoxFlagsTest,
    testing::Values(FlagCase{"Defaults", {}, {FXTextFlag::Left, FXTextFlag::VerticalCenter}},
                    FlagCase{"WrapDoesNotClip",
                             {true, false, false, FXLayout::Beginning, FXLayout::Beginning},
                             {FXTextFlag::WordWrap, FXTextFlag::NoClip, FXTextFlag::Left, FXTextFlag::Top}},
                    FlagCase{"EllipsisCutsTheEnd",
                             {false, true, false, FXLayout::Center, FXLayout::Ending},
                             {FXTextFlag::TrimCutoff, FXTextFlag::Center, FXTextFlag::Bottom}},
                    FlagCase{"AcceleratorAtTheEnd",
                             {false, false, true, FXLayout::Ending, FXLayout::Center},
                             {FXTextFlag::ShowAccelChar, FXTextFlag::Right, FXTextFlag::VerticalCenter}},
                    FlagCase{"Everything",
                             {true, true, true, FXLayout::Ending, FXLayout::Ending},
                             {FXTextFlag::WordWrap, FXTextFlag::NoClip, FXTextFlag::TrimCutoff,
                              FXTextFlag::ShowAccelChar, FXTextFlag::Right, FXTextFlag::Bottom}}),
    [](const testing::TestParamInfo<FlagCase>& info) { return info.param.name; });

struct SizeCase {
  const char* name;
  // By position: control width and height, content rectangle, word wrap, inner margin, one-line
  // text width and height, wrapped text rectangle, then whether alignment fixes the width and the
  // height.
  FXTextBoxMeasure measure;
  TPoint expected;
};

class TextBoxAutoSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(TextBoxAutoSizeTest, FitsTheText) {
  // The margins are what the content rectangle leaves of the control: content 7..170 by 3..25 in
  // 180 x 30 leaves 17 and 8, so a text of 83 x 19 gives 100 x 27. An inverted rectangle works the
  // same way: 5..1 in a width of 6 is -4 wide, so 10 + 30 = 40.
  const TPoint size = TextBoxAutoSize(GetParam().measure);
  EXPECT_EQ(size.X, GetParam().expected.X);
  EXPECT_EQ(size.Y, GetParam().expected.Y);
}

// A 180 x 30 control; margins and padding show in the content rectangle.
INSTANTIATE_TEST_SUITE_P(
    Sizes,
    TextBoxAutoSizeTest,
    testing::Values(
        SizeCase{"BareTextWithoutMargins", {180, 30, TRect{0, 0, 180, 30}, false, 0, 83, 19, {}}, {83, 19}},
        SizeCase{"MarginsAndPaddingAroundTheText",
                 {180, 30, TRect{7, 3, 170, 25}, false, 0, 83, 19, {}},
                 {17 + 83, 8 + 19}},
        SizeCase{"EmptyTextLeavesTheMarginsAlone", {180, 30, TRect{4, 0, 176, 30}, false, 0, 0, 19, {}}, {8, 19}},
        SizeCase{"InnerMarginIsNotAddedOnOneLine", {180, 30, TRect{0, 0, 180, 30}, false, 5, 83, 19, {}}, {83, 19}},
        // A control already smaller than its margins still answers margins plus text.
        SizeCase{"SmallerThanItsMargins", {6, 4, TRect{5, 5, 1, -1}, false, 0, 30, 19, {}}, {40, 29}},
        SizeCase{"WrappedKeepsTheWidthAndTakesTheLines",
                 {180, 30, TRect{0, 0, 180, 30}, true, 0, 0, 0, TRect{0, 5, 180, 62}},
                 {180, 57}},
        SizeCase{"WrappedWithPaddingKeepsTheWidth",
                 {180, 30, TRect{10, 2, 170, 28}, true, 0, 0, 0, TRect{0, 0, 180, 57}},
                 {180, 4 + 57}},
        SizeCase{"WrappedKeepsTheInnerMarginAboveAndBelow",
                 {180, 30, TRect{0, 0, 180, 30}, true, 5, 0, 0, TRect{5, 0, 175, 38}},
                 {180, 48}},
        SizeCase{"AlignedWidthFollowsTheParent",
                 {180, 30, TRect{0, 0, 180, 30}, false, 0, 83, 19, {}, true, false},
                 {180, 19}},
        SizeCase{"AlignedHeightFollowsTheParent",
                 {180, 30, TRect{0, 0, 180, 30}, false, 0, 83, 19, {}, false, true},
                 {83, 30}},
        SizeCase{"FilledByAlignmentKeepsItsSize",
                 {180, 30, TRect{0, 0, 180, 30}, true, 0, 0, 0, TRect{0, 0, 180, 57}, true, true},
                 {180, 30}}),
    [](const testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

// Each resize runs another pass; with word wrap the size must settle after the first.
TEST(TextBoxAutoSizeTest, WrappedSizeIsStableAcrossPasses) {
  const int margins[] = {0, 5};
  const int paddings[] = {0, 10};
  for (int margin : margins) {
    for (int padding : paddings) {
      FXTextBoxMeasure m{200, 30, TRect{padding, padding, 200 - padding, 30 - padding}, true, margin, 0, 0, {}};
      for (int pass = 0; pass < 3; ++pass) {
        // Plays the part of the text layout: whatever height the last pass gave, the text wraps to
        // 40 pixels.
        m.Wrapped = TRect{margin, 0, m.Width - margin, 40};
        const TPoint size = TextBoxAutoSize(m);
        m.Width = size.X;
        m.Height = size.Y;
        // The content must follow the new size, or the next pass would take the growth for margin
        // and add it again.
        m.Content = TRect{padding, padding, size.X - padding, size.Y - padding};
      }
      EXPECT_EQ(m.Width, 200) << margin << " " << padding;
      // Padding 10 with margin 5 gives 20 + 40 + 10 = 70.
      EXPECT_EQ(m.Height, 2 * padding + 40 + 2 * margin) << margin << " " << padding;
    }
  }
}

}  // namespace
}  // namespace lyra
