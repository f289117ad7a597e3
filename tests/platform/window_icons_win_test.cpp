/*
 * Checks the icons a form's window hands out, their pixel sizes and their lifetime. For the size
 * checks a form subclass reports a chosen monitor density, so the 96 and 144 dpi runs do not
 * depend on the real display. The icons are read back from the window and their bitmaps measured
 * against the sizes expected for that density. The cases cover a window made by asking for its
 * handle, one made by showing the form, a change of density, the form's deletion, and forms that
 * must carry no icon.
 */
#include "platform/window_icons_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/application_win.h"
#include "platform/form_win.h"
#include "support/icon_size_win.h"

namespace {

using testing_support::IconBitmapSize;
using testing_support::SameSize;
using testing_support::WindowIcon;

// A form on a monitor of the density given.
class FormOnMonitor : public platform::Form {
 public:
  FormOnMonitor(platform::Component* owner, int dpi) : platform::Form(owner), dpi_(dpi) {}

 protected:
  // Keeps its value after a WM_DPICHANGED too, so the sizes expected after the change can only
  // come from the density in the message.
  int MonitorPixelsPerInch() const override { return dpi_; }

 private:
  int dpi_;
};

struct Sizes {
  SIZE big;
  SIZE small_icon;
};

// A width of 0 in the result is what the tests take as the sign of an icon that is gone.
Sizes IconsOf(HWND window) {
  return {IconBitmapSize(WindowIcon(window, ICON_BIG)), IconBitmapSize(WindowIcon(window, ICON_SMALL))};
}

TEST(WindowIconsTest, TheSizesFollowTheDensity) {
  const SIZE big96 = platform::BigIconSize(96);
  const SIZE small96 = platform::SmallIconSize(96);
  ASSERT_GT(big96.cx, 0);
  ASSERT_GT(small96.cx, 0);
  EXPECT_GT(big96.cx, small96.cx);
  // The function is missing on older Windows, so it is looked up at run time and the scaling is
  // checked only where it exists. A big icon of 32 at 96 dpi, for example, must be 48 at 144.
  if (GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")) {
    EXPECT_EQ(platform::BigIconSize(144).cx, MulDiv(big96.cx, 144, 96));
    EXPECT_EQ(platform::SmallIconSize(144).cy, MulDiv(small96.cy, 144, 96));
  }
}

// The shell's big and small icon at the density of the form's monitor, and after a change of density at
// the new one; the icons given up on the way are destroyed.
TEST(WindowIconsTest, ATopLevelFormCarriesTheProgramsIconAtItsDensity) {
  for (const int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    platform::Application app;
    auto* form = platform::BuildForm<FormOnMonitor>(nullptr, dpi);
    form->SetIconResource(platform::kProgramIconResource);
    HWND window = form->Handle();
    const Sizes at_start = IconsOf(window);
    EXPECT_TRUE(SameSize(at_start.big, platform::BigIconSize(dpi))) << at_start.big.cx << " x " << at_start.big.cy;
    EXPECT_TRUE(SameSize(at_start.small_icon, platform::SmallIconSize(dpi)))
        << at_start.small_icon.cx << " x " << at_start.small_icon.cy;

    // Taken before the message: afterwards the window gives out its new icon, and the old handle
    // could not be asked for any more.
    const HICON first_big = WindowIcon(window, ICON_BIG);
    // The 96 run moves up to 120 and the 144 run moves down to 96, so growing and shrinking are
    // both covered.
    const int moved_to = dpi == 96 ? 120 : 96;
    RECT suggested{};
    // WM_DPICHANGED carries a suggested window rectangle in its LPARAM. The present one is passed,
    // so the message itself asks for no move or resize.
    GetWindowRect(window, &suggested);
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(moved_to, moved_to), reinterpret_cast<LPARAM>(&suggested));
    const Sizes moved = IconsOf(window);
    EXPECT_TRUE(SameSize(moved.big, platform::BigIconSize(moved_to))) << moved.big.cx;
    EXPECT_TRUE(SameSize(moved.small_icon, platform::SmallIconSize(moved_to))) << moved.small_icon.cx;
    EXPECT_EQ(IconBitmapSize(first_big).cx, 0) << "the icon of the first density is destroyed";

    const HICON last_big = WindowIcon(window, ICON_BIG);
    const HICON last_small = WindowIcon(window, ICON_SMALL);
    // There must be an icon to destroy, or the size of 0 after the deletion would prove nothing.
    ASSERT_NE(last_big, nullptr);
    delete form;
    EXPECT_EQ(IconBitmapSize(last_big).cx, 0) << "the form's icons go with it";
    EXPECT_EQ(IconBitmapSize(last_small).cx, 0);
  }
}

// A form whose window is made by showing it paints its first frame before the shell's icons, which cost
// more to hand over than a small frame; once shown it has both at its density. Its first-frame work runs once.
class FirstFrameForm : public FormOnMonitor {
 public:
  using FormOnMonitor::FormOnMonitor;
  int first_frames = 0;
  bool painted_at_first_frame = false;
  HICON big_at_first_frame = nullptr;

 protected:
  void FirstFrameShown() override {
    ++first_frames;
    // GetUpdateRect returns zero when nothing is waiting to be painted, so this is true only for a
    // visible window whose painting is done.
    painted_at_first_frame = IsWindowVisible(WindowHandle()) && !GetUpdateRect(WindowHandle(), nullptr, FALSE);
    big_at_first_frame = WindowIcon(WindowHandle(), ICON_BIG);
  }
};

TEST(WindowIconsTest, AFormMadeByShowingItTakesItsIconsRightAfterItsFirstFrame) {
  for (const int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    platform::Application app;
    auto* form = platform::BuildForm<FirstFrameForm>(nullptr, dpi);
    form->SetBorderStyle(platform::BorderStyle::None);
    form->SetBounds(40, 40, 160, 100);
    form->SetIconResource(platform::kProgramIconResource);
    // The setters above must not have made the window already, or Show would not be what makes it.
    ASSERT_FALSE(form->HandleAllocated());
    form->Show();
    EXPECT_EQ(form->first_frames, 1);
    EXPECT_TRUE(form->painted_at_first_frame);
    EXPECT_EQ(form->big_at_first_frame, nullptr);
    const Sizes shown = IconsOf(form->WindowHandle());
    EXPECT_TRUE(SameSize(shown.big, platform::BigIconSize(dpi))) << shown.big.cx << " x " << shown.big.cy;
    EXPECT_TRUE(SameSize(shown.small_icon, platform::SmallIconSize(dpi))) << shown.small_icon.cx;
    // Hiding and showing again must neither repeat the first-frame work nor lose the icon.
    form->Hide();
    form->Show();
    EXPECT_EQ(form->first_frames, 1) << "a window shows its first frame once";
    EXPECT_NE(WindowIcon(form->WindowHandle(), ICON_BIG), nullptr);
    delete form;
  }
}

TEST(WindowIconsTest, WithoutAResourceOrAsAChildAFormSetsNoIcon) {
  platform::Application app;
  auto* plain = platform::BuildForm<platform::Form>(nullptr);
  EXPECT_EQ(WindowIcon(plain->Handle(), ICON_BIG), nullptr);
  // A resource the program does not have leaves the system's icon too.
  plain->SetIconResource(4711);
  EXPECT_EQ(WindowIcon(plain->Handle(), ICON_BIG), nullptr);
  plain->SetIconResource(platform::kProgramIconResource);
  EXPECT_NE(WindowIcon(plain->Handle(), ICON_BIG), nullptr);
  // Resource 0 takes the icons away again from a window that already has them.
  plain->SetIconResource(0);
  EXPECT_EQ(WindowIcon(plain->Handle(), ICON_BIG), nullptr);
  EXPECT_EQ(WindowIcon(plain->Handle(), ICON_SMALL), nullptr);

  auto* child = platform::BuildForm<platform::Form>(plain);
  // The parent is set before the handle is first asked for here, and the valid resource makes sure
  // that being a child is the reason for the missing icon.
  child->SetParent(plain);
  child->SetIconResource(platform::kProgramIconResource);
  EXPECT_EQ(WindowIcon(child->Handle(), ICON_BIG), nullptr) << "a child window has no place in the shell";
  delete plain;
}

}  // namespace
