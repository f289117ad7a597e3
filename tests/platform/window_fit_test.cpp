#include "platform/window_fit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace platform {
// Found by argument-dependent lookup when a check prints a rectangle or a size.
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}
inline std::ostream& operator<<(std::ostream& os, const WindowSize& s) {
  return os << s.Width << " x " << s.Height;
}
}  // namespace platform

namespace {

using platform::Rect;
using platform::WindowExtents;
using platform::WindowSize;

// The wizard as it is built: a 734 x 461 client area for 96 dpi inside a frame of the system's metrics.
constexpr WindowExtents kWizard{6, 42, 734, 461};

struct FitCase {
  std::string name;
  WindowExtents window;
  int laid_out_for;
  int monitor_dpi;
  Rect work_area;
  int expected_dpi;
};

class FittingPixelsPerInchTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittingPixelsPerInchTest, TakesTheLargestDensityAtWhichTheWindowFits) {
  const FitCase& c = GetParam();
  const int dpi = platform::FittingPixelsPerInch(c.window, c.laid_out_for, c.monitor_dpi, c.work_area);
  EXPECT_EQ(dpi, c.expected_dpi);
  if (c.work_area.IsEmpty() || dpi <= platform::kSmallestFittingPixelsPerInch)
    return;
  // A fitted density: the window lies in the area, and one more dot per inch would not.
  const WindowSize size = platform::ScaledWindowSize(c.window, c.laid_out_for, dpi);
  EXPECT_LE(size.Width, c.work_area.Width()) << size;
  EXPECT_LE(size.Height, c.work_area.Height()) << size;
  if (dpi < c.monitor_dpi) {
    const WindowSize larger = platform::ScaledWindowSize(c.window, c.laid_out_for, dpi + 1);
    EXPECT_TRUE(larger.Width > c.work_area.Width() || larger.Height > c.work_area.Height()) << larger;
  }
}

INSTANTIATE_TEST_SUITE_P(
    WorkAreas,
    FittingPixelsPerInchTest,
    ::testing::Values(
        // 42 + round(461 x 157 / 96) = 796 fits 800; at 158 it is 801. The height decides, not the width.
        FitCase{"Wizard192On1280x800", kWizard, 96, 192, Rect::FromSize(0, 0, 1280, 800), 157},
        FitCase{"Wizard120On1024x600", {6, 34, 734, 461}, 96, 120, Rect::FromSize(0, 0, 1024, 600), 117},
        FitCase{"Wizard144FitsOn1280x800", kWizard, 96, 144, Rect::FromSize(0, 0, 1280, 800), 144},
        FitCase{"Wizard96FitsOn1024x600", kWizard, 96, 96, Rect::FromSize(0, 0, 1024, 600), 96},
        // A taskbar of 40 pixels at the bottom takes its part of the height.
        FitCase{"TaskbarTakesPartOfTheHeight", kWizard, 96, 144, Rect::FromSize(0, 0, 1280, 720), 141},
        // A narrow, tall monitor: the width decides.
        FitCase{"PortraitMonitorWidthDecides", kWizard, 96, 192, Rect::FromSize(0, 0, 900, 1600), 116},
        // Exactly as large as the area: it fits.
        FitCase{"ExactlyTheAreaFits", {0, 0, 734, 461}, 96, 192, Rect::FromSize(-1468, 0, 1468, 922), 192},
        FitCase{"OnePixelShortScalesDown", {0, 0, 734, 461}, 96, 192, Rect::FromSize(0, 0, 1468, 921), 191},
        // A form already laid out for 144 (moved to a monitor of 192) scales from its own density.
        FitCase{"FromALaidOutDensity", {6, 42, 1101, 692}, 144, 192, Rect::FromSize(0, 0, 1280, 800), 157},
        // Not below the smallest readable density, and never above the monitor's own.
        FitCase{"TinyAreaStopsAtTheSmallest", kWizard, 96, 96, Rect::FromSize(0, 0, 400, 300), 72},
        FitCase{"LowMonitorDensityIsTheFloor", kWizard, 96, 60, Rect::FromSize(0, 0, 300, 200), 60},
        // Nothing known of the area: the monitor's density.
        FitCase{"EmptyAreaKeepsTheMonitors", kWizard, 96, 192, Rect{}, 192}),
    [](const auto& info) { return info.param.name; });

TEST(ScaledWindowSizeTest, ScalesTheClientAreaAndKeepsTheFrame) {
  // 461 x 1.25 = 576.25, 734 x 1.25 = 917.5: halves round up, as the system's MulDiv.
  EXPECT_EQ(platform::ScaledWindowSize({6, 34, 734, 461}, 96, 120), (WindowSize{6 + 918, 34 + 576}));
  EXPECT_EQ(platform::ScaledWindowSize({6, 34, 918, 576}, 120, 96), (WindowSize{6 + 734, 34 + 461}));
  EXPECT_EQ(platform::ScaledWindowSize({6, 34, 734, 461}, 96, 96), (WindowSize{740, 495}));
}

struct PlaceCase {
  std::string name;
  Rect window;
  Rect work_area;
  Rect expected;
};

class KeepInsideWorkAreaTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(KeepInsideWorkAreaTest, MovesTheWindowIntoTheArea) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(platform::KeepInsideWorkArea(c.window, c.work_area), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Places,
    KeepInsideWorkAreaTest,
    ::testing::Values(PlaceCase{"InsideStays", Rect::FromSize(100, 50, 740, 495), Rect::FromSize(0, 0, 1280, 800),
                                Rect::FromSize(100, 50, 740, 495)},
                      // The place the centred wizard took at 192 dpi before: title bar above the screen.
                      PlaceCase{"AboveAndLeftMovesIn", Rect::FromSize(-97, -82, 1000, 700),
                                Rect::FromSize(0, 0, 1280, 800), Rect::FromSize(0, 0, 1000, 700)},
                      PlaceCase{"BelowAndRightMovesIn", Rect::FromSize(900, 500, 740, 495),
                                Rect::FromSize(0, 0, 1280, 800), Rect::FromSize(540, 305, 740, 495)},
                      // Larger than the area: the left and top edges (title bar, system menu) stay reachable.
                      PlaceCase{"LargerKeepsTheTopLeftCorner", Rect::FromSize(-7, -7, 1294, 814),
                                Rect::FromSize(0, 0, 1280, 800), Rect::FromSize(0, 0, 1294, 814)},
                      // A second monitor left of the primary one, with its taskbar at the top.
                      PlaceCase{"MonitorLeftOfThePrimary", Rect::FromSize(-300, 0, 740, 495), Rect{-1024, 40, 0, 768},
                                Rect::FromSize(-740, 40, 740, 495)},
                      PlaceCase{"EmptyAreaLeavesItBe", Rect::FromSize(-97, -82, 1474, 964), Rect{},
                                Rect::FromSize(-97, -82, 1474, 964)}),
    [](const auto& info) { return info.param.name; });

}  // namespace
