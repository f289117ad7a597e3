/*
 * Checks the geometry LayoutTitleBar computes from width, height, icon, button set and pixel
 * density, and the lookup TitleBarButtonAt makes on it. Buttons are placed from the right edge
 * inwards, the icon from the left margin, and the caption gets what lies between. The expected
 * rectangles are written out, so a changed margin or rounding rule shows up here.
 */
#include "lyra/forms/title_bar_layout.h"

#include <gtest/gtest.h>

namespace lyra {
namespace {

// At 96 pixels per inch a button is 46 wide, so the left edges are 734 - 46 = 688, 642 and 596.
// The icon is 16 square, centred at (32 - 16) / 2 = 8, and the caption keeps a gap of 8 on both
// sides: 28 + 8 and 596 - 8.
TEST(TitleBarLayoutTest, ButtonsRunFromTheRightEdgeInCaptionOrder) {
  const FXTitleBarLayout layout = LayoutTitleBar(734, 32, true, {true, true, true});
  ASSERT_EQ(layout.Buttons.size(), 3u);
  EXPECT_EQ(layout.Buttons[0].Button, FXTitleBarButton::Close);
  EXPECT_EQ(layout.Buttons[0].Rect, (TRect{688, 0, 734, 32}));
  EXPECT_EQ(layout.Buttons[1].Button, FXTitleBarButton::Maximize);
  EXPECT_EQ(layout.Buttons[1].Rect, (TRect{642, 0, 688, 32}));
  EXPECT_EQ(layout.Buttons[2].Button, FXTitleBarButton::Minimize);
  EXPECT_EQ(layout.Buttons[2].Rect, (TRect{596, 0, 642, 32}));
  EXPECT_EQ(layout.Icon, (TRect{12, 8, 28, 24}));
  EXPECT_EQ(layout.Caption, (TRect{36, 0, 588, 32}));
}

TEST(TitleBarLayoutTest, ADenserScreenScalesTheIconMarginsAndButtons) {
  const FXTitleBarLayout layout = LayoutTitleBar(1101, 48, true, {true, true, true}, 144);
  ASSERT_EQ(layout.Buttons.size(), 3u);
  EXPECT_EQ(layout.Buttons[0].Rect, (TRect{1032, 0, 1101, 48}));
  EXPECT_EQ(layout.Buttons[2].Rect, (TRect{894, 0, 963, 48}));
  EXPECT_EQ(layout.Icon, (TRect{18, 12, 42, 36}));
  EXPECT_EQ(layout.Caption, (TRect{54, 0, 882, 48}));
  // 120 pixels per inch: 46 x 1.25 = 57.5 rounds up, 12 x 1.25 = 15.
  const FXTitleBarLayout at120 = LayoutTitleBar(900, 40, true, {true, false, false}, 120);
  EXPECT_EQ(at120.Buttons[0].Rect, (TRect{842, 0, 900, 40}));
  EXPECT_EQ(at120.Icon, (TRect{15, 10, 35, 30}));
}

TEST(TitleBarLayoutTest, WithoutIconTheCaptionStartsAtTheMargin) {
  const FXTitleBarLayout layout = LayoutTitleBar(300, 30, false, {true, false, false});
  EXPECT_TRUE(layout.Icon.IsEmpty());
  ASSERT_EQ(layout.Buttons.size(), 1u);
  EXPECT_EQ(layout.Caption, (TRect{12, 0, 246, 30}));
}

// The second button would start at 14 - 46 = -32 and is cut at 0. The caption would begin right of
// where it ends, which must give an empty rectangle.
TEST(TitleBarLayoutTest, ANarrowBarLeavesNoCaptionAndKeepsButtonsInside) {
  const FXTitleBarLayout layout = LayoutTitleBar(60, 32, true, {true, true, false});
  ASSERT_EQ(layout.Buttons.size(), 2u);
  EXPECT_EQ(layout.Buttons[0].Rect, (TRect{14, 0, 60, 32}));
  EXPECT_EQ(layout.Buttons[1].Rect, (TRect{0, 0, 14, 32}));
  EXPECT_TRUE(layout.Caption.IsEmpty());
}

// Right and bottom edges are exclusive: 354 belongs to Close, 353 to Minimize, and x = 400 or y =
// 32 hits nothing. The point (20, 16) lies on the icon.
TEST(TitleBarLayoutTest, HitTestFindsTheButtonUnderThePoint) {
  const FXTitleBarLayout layout = LayoutTitleBar(400, 32, true, {true, false, true});
  const struct {
    int x, y;
    FXTitleBarButton expected;
  } cases[] = {
      {399, 0, FXTitleBarButton::Close},     {354, 31, FXTitleBarButton::Close}, {353, 10, FXTitleBarButton::Minimize},
      {308, 10, FXTitleBarButton::Minimize}, {307, 10, FXTitleBarButton::None},  {354, 32, FXTitleBarButton::None},
      {400, 10, FXTitleBarButton::None},     {20, 16, FXTitleBarButton::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TitleBarButtonAt(layout, c.x, c.y), c.expected) << c.x << "," << c.y;
}

}  // namespace
}  // namespace lyra
