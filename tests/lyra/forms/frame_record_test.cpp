/*
 * Checks the bookkeeping kept for a drawn frame: a serial that tells frames apart across records,
 * an optional solid colour, and whether the window currently shows exactly that frame. A separate
 * key compares the sources of a background by value and order.
 */
#include "lyra/forms/frame_record.h"

#include <gtest/gtest.h>

namespace lyra {
namespace {

TEST(FrameRecordTest, EveryNewFrameHasASerialNoOtherRecordHad) {
  FXFrameRecord a;
  FXFrameRecord b;
  EXPECT_NE(a.Serial(), b.Serial());
  const FXFrameSerial first = a.Serial();
  a.NewFrame(std::nullopt);
  EXPECT_NE(a.Serial(), first);
  EXPECT_NE(a.Serial(), b.Serial());
  b.NewFrame(std::nullopt);
  // Both records have now had one new frame. If each counted for itself, their serials could meet
  // here, so the numbering has to be shared.
  EXPECT_NE(a.Serial(), b.Serial());
}

TEST(FrameRecordTest, ASolidFrameKeepsItsColourUntilTheNextFrame) {
  FXFrameRecord r;
  EXPECT_EQ(r.SolidColor(), std::nullopt);
  r.NewFrame(TColor{0x123456});
  EXPECT_EQ(r.SolidColor(), TColor{0x123456});
  r.NewFrame(std::nullopt);
  EXPECT_EQ(r.SolidColor(), std::nullopt);
}

TEST(FrameRecordTest, TheWindowShowsTheFrameOnlyAfterAPlainPresentOfIt) {
  FXFrameRecord r;
  EXPECT_FALSE(r.PresentedPlain());
  r.Presented(true);
  EXPECT_TRUE(r.PresentedPlain());
  // A new frame is not on the window yet.
  r.NewFrame(std::nullopt);
  EXPECT_FALSE(r.PresentedPlain());
  r.Presented(true);
  EXPECT_TRUE(r.PresentedPlain());
  // Blended or with a focus line, the window shows more than the frame.
  r.Presented(false);
  EXPECT_FALSE(r.PresentedPlain());
  r.Presented(true);
  // The frame was on the window a moment ago, so this shows that losing the window alone clears
  // the state.
  r.WindowLost();
  EXPECT_FALSE(r.PresentedPlain());
}

TEST(FrameRecordTest, BackgroundKeysAreEqualOnlyForTheSameSourcesInTheSameOrder) {
  const auto key = [](std::initializer_list<std::int64_t> values, const TRect& rect) {
    FXBackgroundKey k;
    for (std::int64_t v : values)
      k.Add(v);
    k.Add(rect);
    return k;
  };
  const TRect rect{1, 2, 30, 40};
  EXPECT_EQ(key({7, 8}, rect), key({7, 8}, rect));
  EXPECT_NE(key({7, 8}, rect), key({8, 7}, rect));
  EXPECT_NE(key({7, 8}, rect), key({7, 8, 9}, rect));
  // The rectangles differ only in the bottom edge, 40 against 41, which must be enough to separate
  // the keys.
  EXPECT_NE(key({7, 8}, rect), key({7, 8}, TRect{1, 2, 30, 41}));
  FXBackgroundKey k = key({7}, rect);
  EXPECT_FALSE(k.Empty());
  k.Clear();
  EXPECT_TRUE(k.Empty());
  EXPECT_EQ(k, FXBackgroundKey{});
}

}  // namespace
}  // namespace lyra
