/*
 * Exercises margins around a rectangle, a point reached through virtual accessors, and an icon
 * choice that keeps its assets per kind. The margins and the icon report edits through an OnChange
 * callback, which the tests replace with a counter, so they check how often an edit fires as well
 * as what it stores. All three share Assign, which copies between objects of one class and throws
 * EAssignError for a foreign one. Setup must not reach the counter, so it runs before the callback
 * is installed or is followed by a reset.
 */
#include "lyra/core/classes.h"

#include <gtest/gtest.h>

#include <limits>

#include "lyra/drawing/icon_select.h"

namespace lyra {
namespace {

using platform::Rect;

// Around counts on all four sides, horizontal on left and right, vertical on top and bottom. The
// tables fill this struct by position, so the field order must stay as it is.
struct SideValuesSetup {
  int left, top, right, bottom, around, horizontal, vertical;
};

// Goes through the setters, so with OnChange already set every value that differs would fire.
// Callers that count install their callback afterwards.
void Load(FXSideValues& v, const SideValuesSetup& s) {
  v.SetLeft(s.left);
  v.SetTop(s.top);
  v.SetRight(s.right);
  v.SetBottom(s.bottom);
  v.SetAround(s.around);
  v.SetHorizontal(s.horizontal);
  v.SetVertical(s.vertical);
}

// Despite the name, the inflated rectangle is the smaller one: its sides move inwards, and those
// of the expanded one move outwards.
struct RectCase {
  SideValuesSetup values;
  Rect rect;
  Rect inflated;
  Rect expanded;
};

class SideValuesRectTest : public testing::TestWithParam<RectCase> {};

TEST_P(SideValuesRectTest, EachSideMovesByItsAbsoluteValue) {
  FXSideValues values;
  Load(values, GetParam().values);
  EXPECT_EQ(values.RectangleInflate(GetParam().rect), GetParam().inflated);
  EXPECT_EQ(values.RectangleExpand(GetParam().rect), GetParam().expanded);
}

// In the first case left and right move by 10 + 20 = 30 and top and bottom by 10, so 0, 0, 100, 50
// shrinks to 30, 10, 70, 40. In the fourth the four sides differ: 1+5+6 = 12, 2+5+7 = 14, 3+5+6 =
// 14 and 4+5+7 = 16.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    SideValuesRectTest,
    testing::Values(RectCase{{0, 0, 0, 0, 10, 20, 0}, {0, 0, 100, 50}, {30, 10, 70, 40}, {-30, -10, 130, 60}},
                    RectCase{{0, 0, 0, 0, 0, 0, 0}, {5, 6, 7, 8}, {5, 6, 7, 8}, {5, 6, 7, 8}},
                    RectCase{{1, 2, 3, 4, 0, 0, 0}, {0, 0, 100, 100}, {1, 2, 97, 96}, {-1, -2, 103, 104}},
                    RectCase{{1, 2, 3, 4, 5, 6, 7}, {0, 0, 100, 100}, {12, 14, 86, 84}, {-12, -14, 114, 116}},
                    // Margins wider than the rectangle give an inverted rectangle, not a clamped one.
                    RectCase{{0, 0, 0, 0, 30, 0, 0}, {0, 0, 40, 40}, {30, 30, 10, 10}, {-30, -30, 70, 70}}));

TEST(SideValuesTest, AbsoluteValuesCountSharedPartsPerSideOrOnce) {
  FXSideValues values;
  Load(values, {1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(values.AbsoluteLeft(), 12);
  EXPECT_EQ(values.AbsoluteTop(), 14);
  EXPECT_EQ(values.AbsoluteRight(), 14);
  EXPECT_EQ(values.AbsoluteBottom(), 16);
  // The total counts around and horizontal once: 1 + 3 + 5 + 6 = 15, not the 12 + 14 = 26 that
  // adding the two sides would give. The vertical total is 2 + 4 + 5 + 7 = 18 in the same way.
  EXPECT_EQ(values.AbsoluteHorizontal(), 15);
  EXPECT_EQ(values.AbsoluteVertical(), 18);
}

TEST(SideValuesTest, SettersFireOnlyOnChange) {
  FXSideValues values;
  int changes = 0;
  values.OnChange = [&] { ++changes; };
  // A new object holds 0 already, so this is no change.
  values.SetLeft(0);
  EXPECT_EQ(changes, 0);
  values.SetLeft(4);
  values.SetLeft(4);
  // Negative values are stored as given, without clamping.
  values.SetVertical(-2);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(values.Left(), 4);
  EXPECT_EQ(values.Vertical(), -2);
}

struct ScaleCase {
  int value;
  double scaling;
  int scaled;
};

class SideValuesScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(SideValuesScaleTest, TruncatesEveryValueAndFiresOnce) {
  FXSideValues values;
  const int v = GetParam().value;
  Load(values, {v, v, v, v, v, v, v});
  int changes = 0;
  values.OnChange = [&] { ++changes; };
  // All seven values are rewritten under a single notification, and the 1.0 case shows that it
  // fires even when no value ends up different.
  values.ScaleChanged(GetParam().scaling);
  EXPECT_EQ(changes, 1);
  for (int got : {values.Left(), values.Top(), values.Right(), values.Bottom(), values.Around(), values.Horizontal(),
                  values.Vertical()}) {
    EXPECT_EQ(got, GetParam().scaled);
  }
}

// Truncation goes towards zero: 5 * 1.5 = 7.5 becomes 7 and -7.5 becomes -7. A product beyond the
// int range stops at the largest int instead of overflowing.
INSTANTIATE_TEST_SUITE_P(Cases,
                         SideValuesScaleTest,
                         testing::Values(ScaleCase{5, 1.5, 7},
                                         ScaleCase{3, 1.5, 4},
                                         ScaleCase{-5, 1.5, -7},
                                         ScaleCase{10, 1.25, 12},
                                         ScaleCase{7, 1.0, 7},
                                         ScaleCase{9, 0.5, 4},
                                         ScaleCase{std::numeric_limits<int>::max(), 2.0,
                                                   std::numeric_limits<int>::max()}));

TEST(SideValuesTest, AssignCopiesAllSevenAndFiresTheDestination) {
  FXSideValues source;
  Load(source, {1, 2, 3, 4, 5, 6, 7});
  FXSideValues dest;
  int changes = 0;
  dest.OnChange = [&] { ++changes; };
  dest.Assign(source);
  EXPECT_EQ(changes, 1);
  // The margins 1 to 7 all enter the sides of this rectangle, so a value left out of the copy
  // would shift at least one of them.
  EXPECT_EQ(dest.RectangleInflate({0, 0, 100, 100}), source.RectangleInflate({0, 0, 100, 100}));
  EXPECT_EQ(dest.AbsoluteHorizontal(), source.AbsoluteHorizontal());
  EXPECT_EQ(dest.AbsoluteVertical(), source.AbsoluteVertical());
}

TEST(SideValuesTest, ForeignClassesCannotBeAssigned) {
  FXSideValues values;
  FXIconSelect icon;
  EXPECT_THROW(values.Assign(icon), EAssignError);
  EXPECT_THROW(icon.Assign(values), EAssignError);
}

// A point over two plain integers, recording the order of writes.
class RecordingPoint : public FXPointGeneric {
 public:
  int GetX() const override { return x; }
  int GetY() const override { return y; }
  void SetX(int v) override {
    x = v;
    writes += "X";
  }
  void SetY(int v) override {
    y = v;
    writes += "Y";
  }
  std::string ClassName() const override { return "RecordingPoint"; }
  int x = 0;
  int y = 0;
  std::string writes;
};

TEST(PointGenericTest, PointGoesThroughTheAccessorsXFirst) {
  RecordingPoint point;
  // SetPoint writes through the overrides, X before Y, so an override that reacts to a write of X
  // still sees the old Y.
  point.SetPoint({3, 4});
  EXPECT_EQ(point.writes, "XY");
  EXPECT_EQ(point.GetPoint(), (platform::Point{3, 4}));
}

TEST(PointGenericTest, AssignCopiesXThenYAndRefusesForeignClasses) {
  RecordingPoint a;
  // The fields are set directly here; only the writes that Assign makes on b are of interest.
  a.x = 10;
  a.y = 20;
  RecordingPoint b;
  b.Assign(a);
  EXPECT_EQ(b.GetPoint(), (platform::Point{10, 20}));
  EXPECT_EQ(b.writes, "XY");
  FXSideValues foreign;
  EXPECT_THROW(b.Assign(foreign), EAssignError);
}

// Reports a size and paints nothing, which is enough where a test only asks whether a graphic is
// held.
class SolidGraphic : public platform::Graphic {
 public:
  SolidGraphic(int w, int h) : w_(w), h_(h) {}
  int Width() const override { return w_; }
  int Height() const override { return h_; }
  void Draw(platform::Canvas&, const platform::Rect&) const override {}

 private:
  int w_, h_;
};

class IconSelectTest : public testing::Test {
 protected:
  IconSelectTest() {
    icon.OnChange = [this] { ++changes; };
  }
  FXIconSelect icon;
  int changes = 0;
};

TEST_F(IconSelectTest, StartsDisabledWithTheSettingsGlyph) {
  // While disabled, the object reports None but already remembers SegoeIcon, which the first
  // enabling brings out.
  EXPECT_FALSE(icon.Enabled());
  EXPECT_EQ(icon.IconType(), FXIconType::None);
  EXPECT_EQ(icon.SelectSegoe(), std::wstring(1, wchar_t{0xE734}));
  EXPECT_EQ(icon.SelectImageIndex(), 0);
  icon.SetEnabled(true);  // the remembered kind
  EXPECT_EQ(icon.IconType(), FXIconType::SegoeIcon);
  EXPECT_EQ(changes, 1);
}

TEST_F(IconSelectTest, DisablingRemembersTheKind) {
  // SetTo changes the kind and the enabled state together and fires once for both.
  icon.SetTo(FXIconType::ImageList, true);
  EXPECT_EQ(changes, 1);
  icon.SetEnabled(false);
  EXPECT_EQ(icon.IconType(), FXIconType::None);
  // Disabling twice must not overwrite the remembered kind with None, or the enabling below would
  // have nothing to restore.
  icon.SetEnabled(false);
  EXPECT_EQ(changes, 2);
  icon.SetEnabled(true);
  EXPECT_EQ(icon.IconType(), FXIconType::ImageList);
  EXPECT_EQ(changes, 3);
  icon.SetIconType(FXIconType::ImageList);
  EXPECT_EQ(changes, 3);
}

// Holds the notifications expected from each of the four asset setters while the given kind is
// selected. A setter counts only if its asset is the one in use, so under None all four stay
// silent.
struct AssetCase {
  FXIconType kind;
  int picture_changes, bitmap_changes, glyph_changes, index_changes;
};

class IconSelectAssetTest : public IconSelectTest, public testing::WithParamInterface<AssetCase> {};

TEST_P(IconSelectAssetTest, ASetterFiresOnlyForItsOwnKind) {
  icon.SetIconType(GetParam().kind);
  // Selecting the kind may itself have fired, so the counter restarts here and again before each
  // further setter.
  changes = 0;
  icon.SetSelectPicture(std::make_shared<SolidGraphic>(4, 4));
  EXPECT_EQ(changes, GetParam().picture_changes);
  changes = 0;
  icon.SetSelectBitmap(std::make_shared<SolidGraphic>(4, 4));
  EXPECT_EQ(changes, GetParam().bitmap_changes);
  changes = 0;
  icon.SetSelectSegoe(L"\xE710\xE711");
  EXPECT_EQ(changes, GetParam().glyph_changes);
  changes = 0;
  icon.SetSelectImageIndex(3);
  EXPECT_EQ(changes, GetParam().index_changes);
  // The values are stored under every kind, even where their setters stayed silent, so they are
  // there when the kind is selected later.
  EXPECT_EQ(icon.SelectImageIndex(), 3);
  EXPECT_EQ(icon.SelectSegoe(), L"\xE710\xE711");
}

INSTANTIATE_TEST_SUITE_P(Kinds,
                         IconSelectAssetTest,
                         testing::Values(AssetCase{FXIconType::None, 0, 0, 0, 0},
                                         AssetCase{FXIconType::Image, 1, 0, 0, 0},
                                         AssetCase{FXIconType::BitMap, 0, 1, 0, 0},
                                         AssetCase{FXIconType::ImageList, 0, 0, 0, 1},
                                         AssetCase{FXIconType::SegoeIcon, 0, 0, 1, 0}));

TEST_F(IconSelectTest, FreeUnusedAssetsKeepsOnlyTheSelectedKindsGraphic) {
  icon.SetSelectPicture(std::make_shared<SolidGraphic>(4, 4));
  icon.SetSelectBitmap(std::make_shared<SolidGraphic>(4, 4));
  icon.SetIconType(FXIconType::Image);
  // With Image selected the bitmap is dropped and the picture stays; the second call, under a
  // glyph kind, drops the picture too.
  icon.FreeUnusedAssets();
  EXPECT_TRUE(HoldsGraphic(icon.SelectPicture()));
  EXPECT_FALSE(icon.SelectBitmap());
  icon.SetIconType(FXIconType::SegoeIcon);
  icon.FreeUnusedAssets();
  EXPECT_FALSE(icon.SelectPicture());
  // A slot emptied this way can be filled again, even while its kind is not selected.
  icon.SetSelectBitmap(std::make_shared<SolidGraphic>(2, 2));
  EXPECT_TRUE(HoldsGraphic(icon.SelectBitmap()));
}

TEST_F(IconSelectTest, AssignCopiesTheSelectionAndFiresTheDestination) {
  FXIconSelect source;
  source.SetSelectSegoe(L"\xE700");
  source.SetSelectImageIndex(5);
  source.SetSelectBitmap(std::make_shared<SolidGraphic>(3, 3));
  source.SetTo(FXIconType::BitMap, true);
  icon.Assign(source);
  // Glyph, index, bitmap and kind arrive under one notification, not one each.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(icon.IconType(), FXIconType::BitMap);
  EXPECT_EQ(icon.SelectSegoe(), L"\xE700");
  EXPECT_EQ(icon.SelectImageIndex(), 5);
  EXPECT_EQ(icon.SelectBitmap(), source.SelectBitmap());
}

}  // namespace
}  // namespace lyra
