#include "lyra/control_test_support_win.h"

#include "lyra/controls/scrollbar_win.h"

namespace control_test {
namespace {

using lyra::FXDarkSetting;
using lyra::FXOrientation;
using lyra::FXScrollbar;

// A 12 x 225 bar on a form, counting its events.
struct BarFixture {
  std::unique_ptr<platform::Form> form = MakeForm();
  FXScrollbar* bar = nullptr;
  int changes = 0;
  int value_changes = 0;

  BarFixture() {
    bar = new FXScrollbar(form.get());
    bar->SetBounds(10, 10, 12, 225);
    bar->SetParent(form.get());
    bar->OnChange = [this](FXScrollbar&) { ++changes; };
    bar->OnChangeValue = [this](FXScrollbar&) { ++value_changes; };
  }
  HWND Hwnd() const { return bar->WindowHandle(); }
  // Handled at once, without taking anything from the queue: while the bar holds the mouse capture, a
  // mouse message there would come from the display's real pointer, not from the test.
  void Send(UINT msg, WPARAM keys, int x, int y) { SendMessageW(Hwnd(), msg, keys, MAKELPARAM(x, y)); }
};

TEST(ScrollbarWinTest, PositionRequestsClampAndAlwaysNotify) {
  BarFixture f;
  f.bar->SetPosition(150);
  EXPECT_EQ(f.bar->Position(), 100);
  EXPECT_EQ(f.value_changes, 1);
  // 150 differs from the stored 100: asked again, it notifies again.
  f.bar->SetPosition(150);
  EXPECT_EQ(f.value_changes, 2);
  f.bar->SetPosition(100);
  EXPECT_EQ(f.value_changes, 2);
  EXPECT_EQ(f.changes, 0);

  f.bar->SetMin(200);
  EXPECT_EQ(f.bar->Max(), 200);
  EXPECT_EQ(f.bar->Position(), 200);
  EXPECT_EQ(f.value_changes, 2);
  EXPECT_EQ(f.bar->GetPercentage(), 0.0);
}

TEST(ScrollbarWinTest, PlusAtMaxStaysButReportsBothEvents) {
  BarFixture f;
  f.bar->SetPosition(100);
  f.value_changes = 0;
  SendMessageW(f.Hwnd(), WM_CHAR, L'+', 0);
  EXPECT_EQ(f.bar->Position(), 100);
  EXPECT_EQ(f.value_changes, 1);
  EXPECT_EQ(f.changes, 1);
  f.bar->SetSmallChange(10);
  SendMessageW(f.Hwnd(), WM_CHAR, L'-', 0);
  EXPECT_EQ(f.bar->Position(), 90);
  EXPECT_EQ(f.changes, 2);
}

TEST(ScrollbarWinTest, OrientationExchangesTheSides) {
  BarFixture f;
  f.bar->SetOrientation(FXOrientation::Horizontal);
  EXPECT_EQ(f.bar->Width(), 225);
  EXPECT_EQ(f.bar->Height(), 12);
  EXPECT_EQ(f.bar->Button2(), (TRect{213, 0, 225, 12}));
  EXPECT_EQ(f.bar->SliderRect().Left, 15);
}

// A form that builds a horizontal bar during its own construction; the range is set after the position.
class FormBuildingABar : public platform::Form {
 public:
  FormBuildingABar(std::int64_t position, std::int64_t max) : platform::Form(nullptr) {
    SetBorderStyle(platform::BorderStyle::None);
    SetBounds(40, 40, 320, 220);
    bar = new FXScrollbar(this);
    bar->SetOrientation(FXOrientation::Horizontal);
    bar->SetPosition(position);
    bar->SetMax(max);
    bar->SetParent(this);
  }
  FXScrollbar* bar = nullptr;
};

TEST(ScrollbarWinTest, ABarBuiltWithItsFormTakesWhatItsSettersAskedFor) {
  struct Case {
    const char* name;
    std::int64_t position;
    std::int64_t max;
    std::int64_t shown;
  };
  const Case cases[] = {{"range after the position", 150, 200, 150}, {"position beyond the range", 150, 50, 50}};
  for (const Case& c : cases) {
    std::unique_ptr<FormBuildingABar> form(platform::BuildForm<FormBuildingABar>(c.position, c.max));
    form->Show();
    EXPECT_EQ(form->bar->Width(), 225) << c.name;
    EXPECT_EQ(form->bar->Height(), 12) << c.name;
    EXPECT_EQ(form->bar->Button2(), (TRect{213, 0, 225, 12})) << c.name;
    EXPECT_EQ(form->bar->Position(), c.shown) << c.name;
  }
}

TEST(ScrollbarWinTest, DraggingTheThumbFollowsTheMouse) {
  BarFixture f;
  // Track 225 long, thumb 40: the mouse at y = 20 + 185 * k stands for k of the range.
  const int thumb_middle = f.bar->SliderRect().Top + 20;
  f.Send(WM_MOUSEMOVE, 0, 6, thumb_middle);
  f.Send(WM_LBUTTONDOWN, MK_LBUTTON, 6, thumb_middle);
  EXPECT_TRUE(f.bar->Dragging());
  struct Step {
    int y;
    std::int64_t position;
  };
  const Step steps[] = {{113, 50}, {205, 100}, {400, 100}, {-50, 0}, {57, 20}};
  for (const Step& s : steps) {
    f.Send(WM_MOUSEMOVE, MK_LBUTTON, 6, s.y);
    EXPECT_EQ(f.bar->Position(), s.position) << s.y;
  }
  const int changes = f.changes;
  EXPECT_GE(changes, 5);
  f.Send(WM_LBUTTONUP, 0, 6, 57);
  EXPECT_FALSE(f.bar->Dragging());
  f.Send(WM_MOUSEMOVE, 0, 6, 150);
  EXPECT_EQ(f.bar->Position(), 20);
  EXPECT_EQ(f.changes, changes);
}

TEST(ScrollbarWinTest, ArrowButtonStepsAtOnceAndDoesNotDrag) {
  BarFixture f;
  f.bar->SetSmallChange(7);
  f.Send(WM_MOUSEMOVE, 0, 6, 220);
  f.Send(WM_LBUTTONDOWN, MK_LBUTTON, 6, 220);
  EXPECT_EQ(f.bar->Position(), 7);
  EXPECT_FALSE(f.bar->Dragging());
  f.Send(WM_LBUTTONUP, 0, 6, 220);
  f.Send(WM_MOUSEMOVE, 0, 6, 5);
  f.Send(WM_LBUTTONDOWN, MK_LBUTTON, 6, 5);
  f.Send(WM_LBUTTONUP, 0, 6, 5);
  EXPECT_EQ(f.bar->Position(), 0);
  EXPECT_EQ(f.changes, 2);
}

TEST(ScrollbarWinTest, HeldArrowButtonRepeatsUntilReleased) {
  BarFixture f;
  f.Send(WM_MOUSEMOVE, 0, 6, 220);
  f.Send(WM_LBUTTONDOWN, MK_LBUTTON, 6, 220);
  EXPECT_EQ(f.bar->Position(), 1);
  // The pump leaves the display's input alone: while the bar holds the capture, a mouse message from the
  // real pointer would move the press off the button.
  ASSERT_TRUE(PumpUntil([&] { return f.bar->Position() >= 4; }));
  f.Send(WM_LBUTTONUP, 0, 6, 220);
  const std::int64_t released = f.bar->Position();
  EXPECT_EQ(f.changes, released);
  // Several repeat intervals later the released button has not stepped again.
  const ULONGLONG until = GetTickCount64() + 300;
  PumpUntil([&] { return GetTickCount64() >= until; });
  EXPECT_EQ(f.bar->Position(), released);
}

TEST(ScrollbarWinTest, WithoutButtonsTheThumbCannotBeDragged) {
  BarFixture f;
  f.bar->SetEnableButtons(false);
  f.Send(WM_MOUSEMOVE, 0, 6, 20);
  f.Send(WM_LBUTTONDOWN, MK_LBUTTON, 6, 20);
  f.Send(WM_MOUSEMOVE, MK_LBUTTON, 6, 150);
  EXPECT_FALSE(f.bar->Dragging());
  EXPECT_EQ(f.bar->Position(), 0);
  f.Send(WM_LBUTTONUP, 0, 6, 150);
}

struct ThemeCase {
  const char* name;
  bool dark;
  TColor thumb;
};

class ScrollbarPixelsTest : public testing::TestWithParam<ThemeCase> {};

TEST_P(ScrollbarPixelsTest, ThinAtRestAndExpandedOnHover) {
  const ThemeCase& c = GetParam();
  ForcedTheme theme(c.dark);
  BarFixture f;
  const lyra::FXCompleteColorSet& colors = lyra::ThemeManager().SystemColor();
  ASSERT_TRUE(f.bar->Minimised());
  platform::Bitmap& front = f.bar->FrontBuffer();
  // At rest the track is the background, and the thin thumb sits in the right half (x 6..8 of 3..8).
  EXPECT_EQ(Hex(PixelOf(front, 6, 120)), Hex(colors.BackGround));
  EXPECT_EQ(Hex(PixelOf(front, 7, 35)), Hex(c.thumb));
  EXPECT_EQ(Hex(PixelOf(front, 4, 35)), Hex(colors.BackGround));
  EXPECT_EQ(Hex(WindowPixel(f.Hwnd(), 7, 35)), Hex(c.thumb));

  f.Send(WM_MOUSEMOVE, 0, 6, 120);
  EXPECT_FALSE(f.bar->Minimised());
  // The frame of the expansion's last step is drawn by the time its value shows.
  ASSERT_TRUE(PumpUntil([&] { return f.bar->ExpandValue() == 255; }));
  platform::Bitmap& expanded = f.bar->FrontBuffer();
  EXPECT_EQ(Hex(PixelOf(expanded, 6, 120)), Hex(colors.BackGroundInterior));
  EXPECT_EQ(Hex(PixelOf(expanded, 4, 35)), Hex(c.thumb));
  // The up arrow: its tip row is empty at the sides and filled in the middle near its base.
  EXPECT_EQ(Hex(PixelOf(expanded, 6, 9)), Hex(c.thumb));
  EXPECT_NE(Hex(PixelOf(expanded, 2, 5)), Hex(c.thumb));

  PostMessageW(f.Hwnd(), WM_MOUSELEAVE, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return f.bar->Minimised() && f.bar->ExpandValue() == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Themes,
                         ScrollbarPixelsTest,
                         testing::Values(ThemeCase{"Light", false, lyra::RGBColor(0xB0, 0xB0, 0xB0)},
                                         ThemeCase{"Dark", true, lyra::RGBColor(0x76, 0x76, 0x76)}),
                         [](const testing::TestParamInfo<ThemeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace control_test
