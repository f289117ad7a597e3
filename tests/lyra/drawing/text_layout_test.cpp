/*
 * Checks flag sets for drawing text, the top position of wrapped text and the decision to wrap, by
 * comparing results with fixed numbers and without a canvas. The rows sit on the boundaries, so a
 * change of rounding or comparison shows here.
 */
#include "lyra/drawing/text_layout.h"

#include <gtest/gtest.h>

namespace {

using lyra::FXTextFlag;
using lyra::FXTextFlags;
using platform::Rect;

TEST(TextFlagsTest, BitsFollowTheDeclaredOrder) {
  EXPECT_EQ((FXTextFlags{FXTextFlag::WordWrap}).Bits(), 0x0001);
  EXPECT_EQ((FXTextFlags{FXTextFlag::Auto, FXTextFlag::TrimPath}).Bits(), 0x8080);
  FXTextFlags f{FXTextFlag::Center};
  f.Include(FXTextFlag::NoClip);
  f.Exclude(FXTextFlag::Center);
  EXPECT_EQ(f, FXTextFlags{FXTextFlag::NoClip});
}

TEST(WrappedTextTopTest, PlacesTheLines) {
  struct Case {
    Rect rect;
    int text_height;
    FXTextFlags flags;
    int top;
  };
  // Centred text starts at the top edge plus half the spare height: 10 + (100 - 20) / 2 = 50. Text
  // taller than the box starts above it: (50 - 80) / 2 = -15.
  const Case cases[] = {
      {{0, 0, 100, 100}, 20, {FXTextFlag::VerticalCenter}, 40},  // one 20-pixel line in a box of 100
      {{0, 10, 100, 110}, 20, {FXTextFlag::VerticalCenter}, 50},
      {{0, 0, 100, 100}, 20, {}, 0},
      {{0, 0, 100, 100}, 20, {FXTextFlag::Top}, 0},
      {{0, 5, 100, 105}, 30, {FXTextFlag::Bottom}, 75},
      {{0, 0, 100, 25}, 20, {FXTextFlag::VerticalCenter}, 2},  // 2.5 rounds to even
      {{0, 0, 100, 27}, 20, {FXTextFlag::VerticalCenter}, 4},  // 3.5 rounds to even
      {{0, 0, 100, 50}, 80, {FXTextFlag::VerticalCenter}, -15},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lyra::WrappedTextTop(c.rect, c.text_height, c.flags), c.top) << c.rect.Top;
}

TEST(WrapsTextTest, AutoWrapsOnlyTextWiderThanTheRectangle) {
  const Rect r{0, 0, 100, 20};
  EXPECT_TRUE(lyra::WrapsText(10, r, {FXTextFlag::WordWrap}));
  EXPECT_TRUE(lyra::WrapsText(101, r, {FXTextFlag::Auto}));
  // Text exactly as wide as the rectangle still fits.
  EXPECT_FALSE(lyra::WrapsText(100, r, {FXTextFlag::Auto}));
  EXPECT_FALSE(lyra::WrapsText(500, r, {}));
}

}  // namespace
