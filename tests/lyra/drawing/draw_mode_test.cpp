#include "lyra/drawing/draw_mode.h"

#include <gtest/gtest.h>

#include "orb/picture_layout.h"

namespace {

using orb::TDrawMode;
using platform::Rect;

struct ModeCase {
  const char* name;
  Rect rect;
  int gw;
  int gh;
  TDrawMode mode;
  Rect expected;
};

class DrawModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(DrawModeTest, PlacesThePicture) {
  const ModeCase c = GetParam();
  std::vector<Rect> rects;
  lyra::GetDrawModeRects(c.rect, c.gw, c.gh, c.mode, rects);
  // The modes in this table give a single rectangle; Tile gives many and has its own test.
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0], c.expected);
  std::vector<Rect> orb_rects;
  orb::GetDrawModeRects(c.rect, c.gw, c.gh, c.mode, orb_rects);
  EXPECT_EQ(orb_rects, rects) << "without inflation both copies agree";
}

// In a square, a wide picture is limited by the width and a tall one by the height, so each table
// pair reaches both branches.
const Rect kSquare{0, 0, 200, 200};

// CenterFit doubles 100x50 to 200x100 and centres it, leaving 50 above and below. CenterFill needs
// a factor of 4, giving 400x200, and half of the 200 excess hangs out on the left; Center3Fill
// puts only a third there, 66 after truncation. Fit and Fill scale likewise but stay at the top
// left. For the 3x1 picture the height is 100 / 3 = 33, so the bottom is 10 + 33 = 43.
INSTANTIATE_TEST_SUITE_P(
    Modes,
    DrawModeTest,
    testing::Values(ModeCase{"CenterFitWide", kSquare, 100, 50, TDrawMode::CenterFit, {0, 50, 200, 150}},
                    ModeCase{"CenterFitTall", kSquare, 50, 100, TDrawMode::CenterFit, {50, 0, 150, 200}},
                    ModeCase{"CenterFillWide", kSquare, 100, 50, TDrawMode::CenterFill, {-100, 0, 300, 200}},
                    ModeCase{"Center3FillWide", kSquare, 100, 50, TDrawMode::Center3Fill, {-66, 0, 334, 200}},
                    ModeCase{"FillWideScalesToHeight", kSquare, 100, 50, TDrawMode::Fill, {0, 0, 400, 200}},
                    ModeCase{"FillTallKeepsWidth", kSquare, 50, 100, TDrawMode::Fill, {0, 0, 200, 400}},
                    ModeCase{"FitWideKeepsWidth", kSquare, 100, 50, TDrawMode::Fit, {0, 0, 200, 100}},
                    ModeCase{"FitTallScalesToHeight", kSquare, 50, 100, TDrawMode::Fit, {0, 0, 100, 200}},
                    ModeCase{"FitTruncatesHeight", Rect{10, 10, 110, 110}, 3, 1, TDrawMode::Fit, {10, 10, 110, 43}},
                    ModeCase{"Stretch", Rect{5, 6, 7, 8}, 100, 50, TDrawMode::Stretch, {5, 6, 7, 8}},
                    ModeCase{"CenterOddIsOneNarrower", kSquare, 51, 20, TDrawMode::Center, {75, 90, 125, 110}},
                    ModeCase{"Normal", Rect{3, 4, 10, 10}, 40, 30, TDrawMode::Normal, {3, 4, 43, 34}}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST(DrawModeTilesTest, CoverTheRectangleFromItsTopLeft) {
  std::vector<Rect> rects;
  lyra::GetDrawModeRects(Rect{10, 20, 35, 40}, 10, 15, TDrawMode::Tile, rects);
  // The area is 25x20 and a tile 10x15, so three columns and two rows are needed, listed row by
  // row. The last ones reach to 40 and 50, past the edges at 35 and 40, and are not clipped.
  const std::vector<Rect> expected = {{10, 20, 20, 35}, {20, 20, 30, 35}, {30, 20, 40, 35},
                                      {10, 35, 20, 50}, {20, 35, 30, 50}, {30, 35, 40, 50}};
  EXPECT_EQ(rects, expected);
}

// The framework copy lays out in the full rectangle and deflates the result; the utility copy deflates the
// rectangle first.
TEST(DrawModeInflationTest, TheTwoCopiesDeflateAtDifferentTimes) {
  std::vector<Rect> lyra_rects;
  std::vector<Rect> orb_rects;
  lyra::GetDrawModeRects(kSquare, 100, 50, TDrawMode::CenterFit, lyra_rects, 10);
  orb::GetDrawModeRects(kSquare, 100, 50, TDrawMode::CenterFit, orb_rects, 10);
  // The layout 0, 50, 200, 150 loses 10 on each side and becomes 180x80, no longer 2:1. The orb
  // copy fits into a square of 180 instead, which gives 180x90 starting at 10 + 45 = 55 and keeps
  // the proportions.
  EXPECT_EQ(lyra_rects, std::vector<Rect>{Rect(10, 60, 190, 140)});
  EXPECT_EQ(orb_rects, std::vector<Rect>{Rect(10, 55, 190, 145)});
}

TEST(DrawModeEmptyPictureTest, LeavesTheOutputAlone) {
  // A marker entry, so that clearing the vector or appending to it would both show.
  const std::vector<Rect> before = {{1, 2, 3, 4}};
  for (auto [gw, gh] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-5, -5}}) {
    for (TDrawMode mode : {TDrawMode::Fill, TDrawMode::Fit, TDrawMode::Tile, TDrawMode::CenterFit}) {
      std::vector<Rect> rects = before;
      lyra::GetDrawModeRects(kSquare, gw, gh, mode, rects);
      EXPECT_EQ(rects, before);
      orb::GetDrawModeRects(kSquare, gw, gh, mode, rects, 3);
      EXPECT_EQ(rects, before);
    }
  }
}

}  // namespace

namespace {

// The layout needs only a width and a height, so drawing is left empty.
class FakeGraphic : public platform::Graphic {
 public:
  FakeGraphic(int w, int h) : w_(w), h_(h) {}
  int Width() const override { return w_; }
  int Height() const override { return h_; }
  void Draw(platform::Canvas&, const platform::Rect&) const override {}

 private:
  int w_;
  int h_;
};

TEST(DrawModeGraphicTest, TakesTheGraphicsSize) {
  const FakeGraphic picture(100, 50);
  std::vector<Rect> rects;
  lyra::GetDrawModeRects(kSquare, &picture, TDrawMode::CenterFill, rects);
  EXPECT_EQ(rects, std::vector<Rect>{Rect(-100, 0, 300, 200)});
  orb::GetDrawModeRects(kSquare, &picture, TDrawMode::Normal, rects, 5);
  // Inflation moves the corner to 5, 5, but Normal keeps the picture's own 100x50.
  EXPECT_EQ(rects, std::vector<Rect>{Rect(5, 5, 105, 55)});
  // Neither call resets the vector, so the previous result has to survive both.
  lyra::GetDrawModeRects(kSquare, nullptr, TDrawMode::Fit, rects);
  orb::GetDrawModeRects(kSquare, nullptr, TDrawMode::Fit, rects);
  EXPECT_EQ(rects, std::vector<Rect>{Rect(5, 5, 105, 55)}) << "no graphic, no change";
}

}  // namespace
