#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "lyra/drawing/icon_select.h"
#include "platform/bitmap_win.h"
#include "platform/canvas_win.h"

namespace lyra {
namespace {

constexpr int kSize = 48;
constexpr platform::ColorRef kWhite = 0xFFFFFF;

// The pixels the icon painted on a white square, drawn in black.
std::vector<bool> Painted(const FXIconSelect& icon) {
  platform::Bitmap bitmap(kSize, kSize);
  platform::Canvas& canvas = bitmap.GetCanvas();
  canvas.Brush().SetColor(kWhite);
  canvas.FillRect({0, 0, kSize, kSize});
  canvas.Font().SetColor(0);  // the solid brush stays: glyphs must not paint their background
  icon.DrawIcon(canvas, {0, 0, kSize, kSize});
  std::vector<bool> painted;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x)
      painted.push_back(canvas.Pixel(x, y) != kWhite);
  }
  return painted;
}

std::unique_ptr<FXIconSelect> Glyphs(const std::wstring& text) {
  auto icon = std::make_unique<FXIconSelect>();
  icon->SetSelectSegoe(text);
  icon->SetTo(FXIconType::SegoeIcon, true);
  return icon;
}

// Latin letters stand in for icon glyphs: Wine has no icon font and falls back to one that has them. Both are
// narrow, so the height bounds the fitted font and each alone is drawn at the size the pair uses.
TEST(IconSelectDrawWinTest, SeveralGlyphsStackInOnePlace) {
  const std::vector<bool> bar = Painted(*Glyphs(L"|"));
  const std::vector<bool> dot = Painted(*Glyphs(L"."));
  const std::vector<bool> both = Painted(*Glyphs(L"|."));
  int bar_pixels = 0;
  int dot_pixels = 0;
  for (size_t i = 0; i < both.size(); ++i) {
    bar_pixels += bar[i];
    dot_pixels += dot[i];
    EXPECT_EQ(both[i], bar[i] || dot[i]) << "pixel " << i % kSize << "," << i / kSize;
  }
  EXPECT_GT(bar_pixels, 0);
  EXPECT_GT(dot_pixels, 0);
}

TEST(IconSelectDrawWinTest, TheCanvasFontIsRestored) {
  platform::Bitmap bitmap(kSize, kSize);
  platform::Canvas& canvas = bitmap.GetCanvas();
  canvas.Font().SetName(L"Tahoma");
  canvas.Font().SetHeight(-11);
  Glyphs(L"A")->DrawIcon(canvas, {0, 0, kSize, kSize});
  EXPECT_EQ(canvas.Font().Name(), L"Tahoma");
  EXPECT_EQ(canvas.Font().Height(), -11);
  EXPECT_EQ(canvas.Brush().Style(), platform::BrushStyle::Solid);
}

TEST(IconSelectDrawWinTest, ImageListAndNoneDrawNothing) {
  const auto list = Glyphs(L"|");
  list->SetIconType(FXIconType::ImageList);
  const auto none = Glyphs(L"|");
  none->SetEnabled(false);
  for (const FXIconSelect* icon : {list.get(), none.get()}) {
    const std::vector<bool> painted = Painted(*icon);
    EXPECT_EQ(std::count(painted.begin(), painted.end(), true), 0);
  }
}

class RecordingGraphic : public platform::Graphic {
 public:
  RecordingGraphic(int w, int h) : w_(w), h_(h) {}
  int Width() const override { return w_; }
  int Height() const override { return h_; }
  void Draw(platform::Canvas&, const platform::Rect& rect) const override { drawn.push_back(rect); }
  mutable std::vector<platform::Rect> drawn;

 private:
  int w_, h_;
};

TEST(IconSelectDrawWinTest, PicturesAndBitmapsAreFittedAndCentred) {
  platform::Bitmap target(200, 200);
  auto picture = std::make_shared<RecordingGraphic>(100, 50);
  auto bitmap = std::make_shared<RecordingGraphic>(20, 40);
  FXIconSelect icon;
  icon.SetSelectPicture(picture);
  icon.SetSelectBitmap(bitmap);
  icon.SetTo(FXIconType::Image, true);
  icon.DrawIcon(target.GetCanvas(), {0, 0, 200, 200});
  icon.SetIconType(FXIconType::BitMap);
  icon.DrawIcon(target.GetCanvas(), {0, 0, 200, 200});
  EXPECT_EQ(picture->drawn, (std::vector<platform::Rect>{{0, 50, 200, 150}}));
  EXPECT_EQ(bitmap->drawn, (std::vector<platform::Rect>{{50, 0, 150, 200}}));
  icon.SetSelectBitmap(std::make_shared<RecordingGraphic>(0, 0));  // empty: nothing to draw
  icon.DrawIcon(target.GetCanvas(), {0, 0, 200, 200});
  EXPECT_EQ(bitmap->drawn.size(), 1u);
}

}  // namespace
}  // namespace lyra
