/*
 * Checks the rules for choosing the wallpaper file, noticing stale images, placing a piece of the
 * desktop and picking the tint's alpha. The rules work on their arguments alone; even the file
 * check is passed in, so the disk and the running Windows version play no part.
 */
#include "lyra/controls/blur_material_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct WallpaperCase {
  const char* what;
  float version;
  int index;
  bool force_main;
  bool numbered_exists;
  const wchar_t* file;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the struct's
// raw bytes.
void PrintTo(const WallpaperCase& c, std::ostream* os) {
  *os << c.what;
}

class WallpaperFileTest : public testing::TestWithParam<WallpaperCase> {};

TEST_P(WallpaperFileTest, PicksTheTranscodedFile) {
  const WallpaperCase& c = GetParam();
  // The callback ignores the path it is asked about, so a case fixes the answer but does not check
  // the question.
  const std::wstring file = lyra::WallpaperFileName(L"C:\\AppData", c.version, c.index, c.force_main,
                                                    [&](const std::wstring&) { return c.numbered_exists; });
  EXPECT_EQ(file, std::wstring(L"C:\\AppData\\Microsoft\\Windows\\Themes\\") + c.file);
}

// Version 6.1 takes the .jpg name although a numbered copy exists; 6.2 and 10.0 take the copy
// unless it is missing or the main file is forced. The index is padded to three digits, not
// counting the sign: 7 gives 007, -5 gives -005.
INSTANTIATE_TEST_SUITE_P(
    Files,
    WallpaperFileTest,
    testing::Values(WallpaperCase{"Windows 7", 6.1f, 999, false, true, L"TranscodedWallpaper.jpg"},
                    WallpaperCase{"Windows 10, numbered copy", 10.0f, 999, false, true, L"Transcoded_999"},
                    WallpaperCase{"three digits", 6.2f, 7, false, true, L"Transcoded_007"},
                    WallpaperCase{"negative index", 10.0f, -5, false, true, L"Transcoded_-005"},
                    WallpaperCase{"four digits", 10.0f, 1234, false, true, L"Transcoded_1234"},
                    WallpaperCase{"no numbered copy", 10.0f, 0, false, false, L"TranscodedWallpaper"},
                    WallpaperCase{"forced main", 10.0f, 0, true, true, L"TranscodedWallpaper"}));

TEST(BlurMaterialRulesTest, ImagesGoStaleByStampAndByTheSecond) {
  EXPECT_TRUE(lyra::WallpaperImagesStale(false, -1, -1)) << "never built";
  EXPECT_FALSE(lyra::WallpaperImagesStale(true, 4096, 4096)) << "a new wallpaper of the same size goes unnoticed";
  EXPECT_TRUE(lyra::WallpaperImagesStale(true, 4096, 4100));
  EXPECT_TRUE(lyra::WallpaperImagesStale(true, 4096, -1)) << "the file went away";
  EXPECT_TRUE(lyra::ScreenshotStale(false, 0));
  EXPECT_FALSE(lyra::ScreenshotStale(true, 0.2));
  EXPECT_FALSE(lyra::ScreenshotStale(true, 1.0)) << "more than one whole second";
  EXPECT_TRUE(lyra::ScreenshotStale(true, 1.01));
}

// The corner is subtracted from each edge: -1200 - (-1280) = 80 and -30 - (-100) = 70.
TEST(BlurMaterialRulesTest, PieceIsShiftedByTheDesktopCorner) {
  EXPECT_EQ(lyra::BlurPieceRect({100, 50, 300, 250}, {0, 0}), (platform::Rect{100, 50, 300, 250}));
  EXPECT_EQ(lyra::BlurPieceRect({100, 50, 300, 250}, {-1280, 0}), (platform::Rect{1380, 50, 1580, 250}));
  EXPECT_EQ(lyra::BlurPieceRect({-1200, -30, -1000, 70}, {-1280, -100}), (platform::Rect{80, 70, 280, 170}));
}

TEST(BlurMaterialRulesTest, TintIsWhiteOpacityInLightAndDarkOpacityInDark) {
  EXPECT_EQ(lyra::BlurTintAlpha(false, 75, 200), 200);
  EXPECT_EQ(lyra::BlurTintAlpha(true, 75, 200), 75);
  // 256 + 75 = 331 does not fit a byte, and 331 - 256 leaves 75.
  EXPECT_EQ(lyra::BlurTintAlpha(true, 256 + 75, 200), 75) << "the low byte";
}

}  // namespace
