// An opaque control that only moves keeps its frame and its children theirs; the window shows them at the
// new place right after the move, before the message loop runs, also the parts that lay outside the parent
// before (a page entering from the right edge). While the system moves the window, what it shows is the
// picture before the move or the one after it, never a mixture.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "lyra/control_test_support_win.h"

namespace control_test {
namespace {

constexpr TColor kWhite = lyra::RGBColor(255, 255, 255);
constexpr TColor kGreen = lyra::RGBColor(20, 180, 60);
constexpr TColor kRed = lyra::RGBColor(200, 30, 40);

struct Placement {
  const char* name;
  int container_left;  // of the 200 pixels wide container on the 320 pixels wide form
};

// A container that looks at what the window shows once the system has moved its window.
class WatchedPage : public TestContainer {
 public:
  using TestContainer::TestContainer;
  std::function<void()> OnMoved;

 protected:
  void Moved() override {
    if (OnMoved)
      OnMoved();
  }
};

class ControlMoveWinTest : public ::testing::TestWithParam<Placement> {};

// A page that enters its container from the right, step by step, with an opaque box and a transparent label
// that both start outside the container: after each step (nothing pumped) every pixel of the container is
// the page's, the box's or the label's, each where it stands; no frame is drawn again. What lay beside the
// container on the form, or beyond the window's edge, never shows.
TEST_P(ControlMoveWinTest, WhatAMoveUncoversShowsTheFramesAtOnce) {
  auto form = MakeForm();
  const int x = GetParam().container_left;
  const TRect area = TRect::FromSize(x, 0, 200, 150);
  auto* container = new TestContainer(form.get(), form.get(), area, kWhite);
  auto* page = new WatchedPage(form.get(), container, TRect::FromSize(150, 0, 200, 150), kGreen);
  auto* box = new TestControl(form.get(), page, TRect::FromSize(60, 10, 50, 50), false, kRed);
  auto* label = new TestControl(form.get(), page, TRect::FromSize(120, 70, 50, 50), true);
  ASSERT_TRUE(RepaintAndWait(form->WindowHandle()));
  const int paints = page->paints + box->paints + label->paints;
  platform::Bitmap before = testing_support::WindowCopy(form->WindowHandle(), area);
  std::vector<platform::Bitmap> moving;
  page->OnMoved = [&] { moving.push_back(testing_support::WindowCopy(form->WindowHandle(), area)); };

  for (int left = 130; left >= 0; left -= 20) {
    moving.clear();
    page->SetLeft(left);
    SCOPED_TRACE(left);
    platform::Bitmap after = testing_support::WindowCopy(form->WindowHandle(), area);
    const int visible_box = std::max(0, std::min(200, left + 110) - std::max(0, left + 60)) * 50;
    EXPECT_EQ(CountPixels(after, kRed), visible_box);
    // The page's colour shows through the label; the container's white only left of the page.
    EXPECT_EQ(CountPixels(after, kGreen), (200 - left) * 150 - visible_box);
    EXPECT_EQ(CountPixels(after, kWhite), left * 150);
    ASSERT_FALSE(moving.empty());
    for (const platform::Bitmap& shown : moving)
      EXPECT_TRUE(shown.SamePixels(before) || shown.SamePixels(after));
    before = std::move(after);
  }
  EXPECT_EQ(page->paints + box->paints + label->paints, paints);
}

INSTANTIATE_TEST_SUITE_P(Placements,
                         ControlMoveWinTest,
                         ::testing::Values(Placement{"BesideTheForm", 0}, Placement{"AtTheWindowsEdge", 120}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace control_test
