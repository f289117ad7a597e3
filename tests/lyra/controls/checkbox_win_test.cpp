// The check box on real windows: its states cycling by click and by keyboard, the order of its events, the
// check-mark animation, and its pixels in both themes.

#include "lyra/control_test_support_win.h"

#include <cmath>
#include <string>
#include <vector>

#include "lyra/animation/animation_timing.h"
#include "lyra/controls/checkbox_win.h"

namespace control_test {
namespace {

using lyra::FXCheckBox;
using lyra::FXCheckBoxState;
using lyra::FXDarkSetting;

// Adds up the absolute differences of the three channels, so it runs from 0 for equal colours to
// 765 between black and white. It only ranks pixels by closeness in the search below; the pass or
// fail checks use Near with its own tolerance.
int ColourDistance(TColor a, TColor b) {
  return std::abs(lyra::RedOf(a) - lyra::RedOf(b)) + std::abs(lyra::GreenOf(a) - lyra::GreenOf(b)) +
         std::abs(lyra::BlueOf(a) - lyra::BlueOf(b));
}

// The form is passed both as owner and as parent, and no test deletes the returned pointer. The
// box is 30 high, which is why the mouse messages in these tests use y 15, its middle.
FXCheckBox* MakeCheckBox(platform::Form& form, int left = 10, int top = 10) {
  auto* box = new FXCheckBox(&form);
  box->SetBounds(left, top, 180, 30);
  box->SetParent(&form);
  return box;
}

// Every event as "<name>:<state>".
struct EventLog {
  // Filled in firing order. Tests compare the whole vector, so an extra, missing or swapped event
  // fails as surely as a wrong state.
  std::vector<std::string> events;
  void Watch(FXCheckBox& box) {
    // Reads the state when an event fires, not when Watch is called, so each entry tells whether
    // the event came before or after the change. It holds the box by reference, and the handlers
    // hold this log's address: do not move or copy the log after Watch.
    const auto state = [&box] { return std::to_string(static_cast<int>(box.State())); };
    box.OnClick = [this, state](platform::Control&) { events.push_back("click:" + state()); };
    box.OnChangeValue = [this, state](platform::Component&) { events.push_back("value:" + state()); };
    box.OnChange = [this, state](platform::Component&) { events.push_back("change:" + state()); };
  }
};

// SendMessageW returns only after the window procedure has handled the message, so the effects of
// the click can be checked at once, with no pumping. The coordinates are relative to the box's
// client area, not to the form.
void ClickAt(HWND hwnd, int x, int y) {
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

TEST(CheckBoxWinTest, ClickFiresOnClickBeforeTheStateChanges) {
  auto form = MakeForm();
  FXCheckBox* box = MakeCheckBox(*form);
  EventLog log;
  log.Watch(*box);
  // OnClick still sees the old state 1, while both change events already see 0. Handlers that read
  // the state in OnClick depend on this order.
  ClickAt(box->WindowHandle(), 10, 15);
  // 1 = Unchecked, 0 = Checked.
  EXPECT_EQ(log.events, (std::vector<std::string>{"click:1", "value:0", "change:0"}));
  EXPECT_TRUE(box->Checked());
}

// One row of the cycling test. The states are those expected after each toggle; the starting
// state, Unchecked, is not listed, and the length of the list is also the number of toggles made.
struct CycleCase {
  const char* name;
  bool allow_grayed;
  bool by_key;
  std::vector<FXCheckBoxState> states;
};

class CheckBoxCycleWinTest : public testing::TestWithParam<CycleCase> {};

TEST_P(CheckBoxCycleWinTest, StatesCycle) {
  const CycleCase& c = GetParam();
  auto form = MakeForm();
  FXCheckBox* box = MakeCheckBox(*form);
  // Set before the counter is attached, so that only the toggles themselves can be counted.
  box->SetAllowGrayed(c.allow_grayed);
  int changes = 0;
  box->OnChange = [&](platform::Component&) { ++changes; };
  for (size_t i = 0; i < c.states.size(); ++i) {
    if (c.by_key) {
      // Delivered straight to the window procedure, so neither focus nor a message loop is needed.
      // VK_SPACE can serve as the character because both have the value 32.
      SendMessageW(box->WindowHandle(), WM_CHAR, VK_SPACE, 0);
    } else {
      ClickAt(box->WindowHandle(), 60, 15);
    }
    EXPECT_EQ(box->State(), c.states[i]) << "toggle " << i;
  }
  // Exactly one OnChange for each toggle: the four steps of ThreeStatesByClick must give 4,
  // whichever state each step enters.
  EXPECT_EQ(changes, static_cast<int>(c.states.size()));
}

// With grayed allowed the order is Unchecked, Checked, Grayed and back to Unchecked; without it
// Grayed is skipped. Each list runs at least until the box is Unchecked again, so the wrap-around
// is covered too.
INSTANTIATE_TEST_SUITE_P(
    Cycles,
    CheckBoxCycleWinTest,
    testing::Values(CycleCase{"TwoStatesByClick",
                              false,
                              false,
                              {FXCheckBoxState::Checked, FXCheckBoxState::Unchecked, FXCheckBoxState::Checked}},
                    CycleCase{"ThreeStatesByClick",
                              true,
                              false,
                              {FXCheckBoxState::Checked, FXCheckBoxState::Grayed, FXCheckBoxState::Unchecked,
                               FXCheckBoxState::Checked}},
                    CycleCase{"TwoStatesBySpace",
                              false,
                              true,
                              {FXCheckBoxState::Checked, FXCheckBoxState::Unchecked, FXCheckBoxState::Checked}},
                    CycleCase{"ThreeStatesBySpace",
                              true,
                              true,
                              {FXCheckBoxState::Checked, FXCheckBoxState::Grayed, FXCheckBoxState::Unchecked}}),
    [](const testing::TestParamInfo<CycleCase>& info) { return info.param.name; });

// The space bar typed on the keyboard reaches the focused box through the message loop.
TEST(CheckBoxWinTest, FocusedBoxTogglesOnTheSpaceBar) {
  auto form = MakeForm();
  FXCheckBox* box = MakeCheckBox(*form);
  // SendInput feeds the system's input stream, not a given window, so the form must be in front
  // and the box focused before any key is sent. The assertion on the focus stops the test before
  // keys could go elsewhere.
  SetForegroundWindow(form->WindowHandle());
  box->SetFocus();
  ASSERT_TRUE(box->Focused());
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_SPACE;
  // The second entry releases the key. Without it the space bar would stay down for the system
  // after the test.
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  // Two rounds, each waiting for its own state before the next pair of keys is sent, so the second
  // press must undo the first. SendInput returns how many events it inserted, and anything but 2
  // ends the test.
  for (FXCheckBoxState expected : {FXCheckBoxState::Checked, FXCheckBoxState::Unchecked}) {
    ASSERT_EQ(SendInput(2, keys, sizeof(INPUT)), 2u);
    EXPECT_TRUE(PumpInputUntil([&] { return box->State() == expected; })) << static_cast<int>(expected);
  }
}

// WM_CHAR carries a character code; the tab, escape and return key constants equal their control
// characters 9, 27 and 13, so they can be sent in the same way as the letters.
TEST(CheckBoxWinTest, OtherCharactersDoNotToggle) {
  auto form = MakeForm();
  FXCheckBox* box = MakeCheckBox(*form);
  // Enter among them: it is the form's default button's, as on Windows.
  for (WPARAM key : {WPARAM('a'), WPARAM('x'), WPARAM(VK_TAB), WPARAM(VK_ESCAPE), WPARAM(VK_RETURN)})
    SendMessageW(box->WindowHandle(), WM_CHAR, key, 0);
  EXPECT_EQ(box->State(), FXCheckBoxState::Unchecked);
}

TEST(CheckBoxWinTest, ClickOnADisabledBoxFiresOnClickOnly) {
  auto form = MakeForm();
  FXCheckBox* box = MakeCheckBox(*form);
  EventLog log;
  log.Watch(*box);
  box->SetEnabled(false);
  // Called directly, since Windows sends no mouse input to a disabled window. OnClick fires even
  // so, but the toggle behind it does not happen, and neither change event follows.
  box->Click();
  EXPECT_EQ(log.events, (std::vector<std::string>{"click:1"}));
  EXPECT_EQ(box->State(), FXCheckBoxState::Unchecked);
}

TEST(CheckBoxWinTest, CheckedOnAGrayedBoxChecksItWithoutAnimation) {
  auto form = MakeForm();
  FXCheckBox* box = MakeCheckBox(*form);
  box->SetAllowGrayed(true);
  box->SetState(FXCheckBoxState::Grayed);
  // Grayed counts as checked here. SetChecked(true) therefore has real work to do although
  // Checked() is already true: an early return on that comparison would leave the box grayed.
  EXPECT_TRUE(box->Checked());
  box->SetChecked(true);
  EXPECT_EQ(box->State(), FXCheckBoxState::Checked);
  // Animation is on by default, yet this change must skip it and stand at 100, the finished mark,
  // at once.
  EXPECT_FALSE(box->Animating());
  EXPECT_EQ(box->AnimationStatus(), 100);
  box->SetChecked(false);
  EXPECT_EQ(box->State(), FXCheckBoxState::Unchecked);
}

TEST(CheckBoxWinTest, TurningAllowGrayedOffUnchecksQuietly) {
  auto form = MakeForm();
  FXCheckBox* box = MakeCheckBox(*form);
  box->SetAllowGrayed(true);
  box->SetState(FXCheckBoxState::Grayed);
  // Attached only after the box is grayed, so the log would hold nothing but events raised by
  // SetAllowGrayed. The state does change there, from Grayed to Unchecked, without any of the
  // three events.
  EventLog log;
  log.Watch(*box);
  box->SetAllowGrayed(false);
  EXPECT_EQ(box->State(), FXCheckBoxState::Unchecked);
  EXPECT_TRUE(log.events.empty());
}

TEST(CheckBoxWinTest, CheckingAnimatesTheMarkToTheEnd) {
  auto form = MakeForm();
  FXCheckBox* box = MakeCheckBox(*form);
  std::vector<int> statuses;
  // Records the progress at every paint of the buffer, which turns the animation into a list of
  // numbers that can be checked after it has ended.
  box->OnPaintBuffer = [&](platform::Component&) { statuses.push_back(box->AnimationStatus()); };
  box->SetState(FXCheckBoxState::Checked);
  EXPECT_TRUE(box->Animating());
  ASSERT_TRUE(PumpUntil([&] { return !box->Animating(); }));
  ASSERT_GE(statuses.size(), 2u);
  EXPECT_EQ(statuses.front(), 0);
  EXPECT_EQ(statuses.back(), 100);
  // Starting at 0, ending at 100 and rising by 5 each time allows exactly 21 paints. A skipped
  // frame shows as a difference of 10, and a repeated paint as 0, so any additional redraw during
  // the animation fails here.
  for (size_t i = 1; i < statuses.size(); ++i)
    EXPECT_EQ(statuses[i] - statuses[i - 1], 5) << "frame " << i;
}

TEST(CheckBoxWinTest, WithoutAnimationCheckingShowsTheMarkAtOnce) {
  auto form = MakeForm();
  FXCheckBox* box = MakeCheckBox(*form);
  // Must come before SetState, which otherwise starts the animation. The mark is then complete
  // when SetState returns, without pumping.
  box->SetAnimationEnabled(false);
  box->SetState(FXCheckBoxState::Checked);
  EXPECT_FALSE(box->Animating());
  EXPECT_EQ(box->AnimationStatus(), 100);
}

TEST(CheckBoxWinTest, ScalingScalesSpacingAndIconFont) {
  auto form = MakeForm();
  FXCheckBox* box = MakeCheckBox(*form);
  // Taken before scaling, because the expected height is derived from it. A height of -21, for
  // example, would give -31.5 and round to the even -32.
  const int font_height = box->IconFont().Height();
  // A factor of 3/2 takes the default spacing of 6 to 9. The image scale is expected at 2.25,
  // which is 1.5 times 1.5, not at 1.5 like the other two.
  box->ChangeScale(3, 2, false);
  EXPECT_EQ(box->TextSpacing(), 9);
  EXPECT_EQ(box->IconFont().Height(), lyra::RoundHalfEven(font_height * 1.5));
  EXPECT_FLOAT_EQ(box->ImageScale(), 2.25f);
}

TEST(CheckBoxWinTest, ALargerIconFontWidensTheBox) {
  auto form = MakeForm();
  FXCheckBox* box = MakeCheckBox(*form);
  const int narrow = box->IconRect().Width();
  // The height is changed on a local font and reaches the box through SetIconFont, which must also
  // recompute the layout: the box gets wider, and the caption still starts one text spacing to the
  // right of it.
  platform::Font font = box->IconFont();
  font.SetHeight(-40);
  box->SetIconFont(font);
  EXPECT_EQ(box->IconFont().Height(), -40);
  EXPECT_GT(box->IconRect().Width(), narrow);
  EXPECT_EQ(box->TextRect().Left, box->IconRect().Right + box->TextSpacing());
}

TEST(CheckBoxWinTest, HandPointerOnlyOverTheBox) {
  auto form = MakeForm();
  FXCheckBox* box = MakeCheckBox(*form);
  const struct {
    bool automatic;
    int x;
    platform::Cursor cursor;
  } cases[] = {
      {true, 5, platform::Cursor::Hand}, {true, 120, platform::Cursor::Default}, {false, 5, platform::Cursor::Default}};
  for (const auto& c : cases) {
    // With the automatic pointer on, x 5 lies over the box and x 120 over the caption; the third
    // case repeats x 5 with it off. The cursor is reset before every move so that the hand from
    // the first case cannot carry over into the next.
    box->SetAutomaticCursorPointer(c.automatic);
    box->SetCursor(platform::Cursor::Default);
    SendMessageW(box->WindowHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(c.x, 15));
    EXPECT_EQ(box->GetCursor(), c.cursor) << c.automatic << " at " << c.x;
  }
}

TEST(CheckBoxWinTest, NewCheckBoxHasItsDefaults) {
  auto form = MakeForm();
  // Built without MakeCheckBox, which sets bounds of its own: width and height must come from the
  // constructor here. Each row gives a name for the failure message, the actual value and the
  // expected one.
  auto* box = new FXCheckBox(form.get());
  EXPECT_TRUE(HoldsDefaults({
      {"Width", box->Width(), 180},
      {"Height", box->Height(), 30},
      {"Text", box->Text(), L"Fluent Checkbox"},
      {"TextSpacing", box->TextSpacing(), 6},
      {"TabStop", box->TabStop(), true},
      {"Transparent", box->Transparent(), true},
      {"WordWrap", box->WordWrap(), true},
      {"AnimationEnabled", box->AnimationEnabled(), true},
      {"AutomaticCursorPointer", box->AutomaticCursorPointer(), false},
      {"AllowGrayed", box->AllowGrayed(), false},
      {"AutoFocusLine", box->AutoFocusLine(), true},
      {"State", box->State(), FXCheckBoxState::Unchecked},
      {"Layout", box->Layout(), lyra::FXDrawLayout::Left},
      {"IconFont.Name", box->IconFont().Name(), lyra::ThemeManager().IconFont()},
      {"IconFont.Size", box->IconFont().Size(), 16},
  }));
}

// The theme to force and the two colours it must yield. They are compared exactly with the box's
// own properties and then, within a tolerance, with the drawn pixels.
struct PixelCase {
  const char* name;
  bool dark;
  TColor background;
  TColor foreground;
};

class CheckBoxPixelTest : public testing::TestWithParam<PixelCase> {};

// The box lies over a magenta control, so the mark, drawn in the theme's background, shows whatever glyphs
// the icon font has; the caption is drawn in the theme's foreground.
TEST_P(CheckBoxPixelTest, MarkAndCaptionInTheThemesColours) {
  const PixelCase& c = GetParam();
  // Declared before the form, so the theme is already forced when the controls are built and stays
  // so until they are gone.
  ForcedTheme theme(c.dark);
  auto form = MakeForm();
  const TColor magenta = lyra::RGBColor(255, 0, 255);
  // Covers 300 by 100 pixels, more than the whole box, which ends at x 190 and y 40. Whatever the
  // transparent box leaves undrawn is therefore magenta and cannot pass for the theme's
  // background.
  new TestControl(form.get(), form.get(), TRect::FromSize(0, 0, 300, 100), false, magenta);
  FXCheckBox* box = MakeCheckBox(*form);
  box->SetAnimationEnabled(false);
  EXPECT_EQ(box->Background(), c.background);
  EXPECT_EQ(box->DrawColors().ForeGround, c.foreground);
  // Unchecked: no mark.
  const std::vector<lyra::FXLine> mark = lyra::CheckMarkStrokes(box->IconRect(), 100);
  ASSERT_EQ(mark.size(), 2u);
  // Integer division drops half pixels, so this point may lie slightly beside the stroke's true
  // middle. The search further down makes up for that.
  const auto mid = [](const lyra::FXLine& l) {
    return lyra::TPoint{(l.Point1.X + l.Point2.X) / 2, (l.Point1.Y + l.Point2.Y) / 2};
  };
  const lyra::TPoint first = mid(mark[0]);
  const lyra::TPoint second = mid(mark[1]);
  EXPECT_FALSE(Near(PixelOf(box->FrontBuffer(), first.X, first.Y), c.background, 40));
  // Without animation a checked box is one glyph, no strokes.
  box->SetState(FXCheckBoxState::Checked);
  EXPECT_FALSE(Near(PixelOf(box->FrontBuffer(), second.X, second.Y), c.background, 40));
  // Back to Unchecked before animation is switched on, so that the next SetState is a real change
  // and runs the animation that ends in strokes.
  box->SetState(FXCheckBoxState::Unchecked);
  box->SetAnimationEnabled(true);
  box->SetState(FXCheckBoxState::Checked);
  ASSERT_TRUE(PumpUntil([&] { return !box->Animating(); }));
  for (const lyra::TPoint& mid_point : {first, second}) {
    // The strokes are 1.8 pixels wide and anti-aliased over the filled box: the pixel of the three by three
    // around the midpoint that the stroke covers most.
    lyra::TPoint p = mid_point;
    // Looks at nine pixels and keeps the one closest to the background colour, starting from the
    // midpoint itself. The strict comparison means that a tie does not move the point.
    for (int y = mid_point.Y - 1; y <= mid_point.Y + 1; ++y) {
      for (int x = mid_point.X - 1; x <= mid_point.X + 1; ++x) {
        if (ColourDistance(PixelOf(box->FrontBuffer(), x, y), c.background) <
            ColourDistance(PixelOf(box->FrontBuffer(), p.X, p.Y), c.background))
          p = {x, y};
      }
    }
    const TColor pixel = PixelOf(box->FrontBuffer(), p.X, p.Y);
    EXPECT_TRUE(Near(pixel, c.background, 40)) << p.X << "," << p.Y << " " << Hex(pixel);
    // Tolerance 0: the window must show exactly what the front buffer holds, so this checks the
    // copying to the screen and not the drawing.
    EXPECT_TRUE(Near(WindowPixel(box->WindowHandle(), p.X, p.Y), pixel, 0)) << p.X << "," << p.Y;
  }
  // Grayed with animation: the dash through the middle.
  box->SetAllowGrayed(true);
  box->SetState(FXCheckBoxState::Grayed);
  // The dash is horizontal, so the Y of either end serves for its middle. Nothing is pumped after
  // the state is set: the dash must be in the buffer already.
  const lyra::FXLine dash = lyra::GrayedDash(box->IconRect());
  EXPECT_TRUE(Near(PixelOf(box->FrontBuffer(), (dash.Point1.X + dash.Point2.X) / 2, dash.Point1.Y), c.background, 40));
  // Somewhere in the caption lies the foreground.
  int caption = 0;
  // Counts pixels instead of testing fixed places, since the letters' shapes depend on the font.
  // Smoothed edges blend into what lies below, so only pixels within 30 of the foreground count,
  // and more than 20 of them are enough.
  const TRect text = box->TextRect();
  for (int y = text.Top; y < text.Bottom; ++y)
    for (int x = text.Left; x < text.Right; ++x)
      caption += Near(PixelOf(box->FrontBuffer(), x, y), c.foreground, 30) ? 1 : 0;
  EXPECT_GT(caption, 20);
}

INSTANTIATE_TEST_SUITE_P(Themes,
                         CheckBoxPixelTest,
                         testing::Values(PixelCase{"Light", false, 15987699, 1776410},
                                         PixelCase{"Dark", true, 2105376, 16777215}),
                         [](const testing::TestParamInfo<PixelCase>& info) { return info.param.name; });

// The mark's strokes, drawn in the theme's background, lie on the box's fill: beside each stroke the box
// shows the accent, not what lies below the box (a magenta control here).
TEST(CheckBoxWinTest, TheMarksStrokesLieOnTheFilledBox) {
  ForcedTheme theme(false);
  auto form = MakeForm();
  const TColor magenta = lyra::RGBColor(255, 0, 255);
  new TestControl(form.get(), form.get(), TRect::FromSize(0, 0, 300, 100), false, magenta);
  FXCheckBox* box = MakeCheckBox(*form);
  box->SetState(FXCheckBoxState::Checked);
  ASSERT_TRUE(PumpUntil([&] { return !box->Animating(); }));
  // The colour for a box that is neither hovered nor pressed, which fits because this test sends
  // no mouse messages.
  const TColor accent = box->IconAccentColors().None;
  platform::Bitmap& front = box->FrontBuffer();
  for (const lyra::FXLine& stroke : lyra::CheckMarkStrokes(box->IconRect(), 100)) {
    // Dividing by 2.0 keeps the half pixels; rounding happens only when a pixel is read. The
    // unsearched midpoint gets a tolerance of 60, where the test above picks the best of nine
    // pixels and allows 40.
    const double mx = (stroke.Point1.X + stroke.Point2.X) / 2.0;
    const double my = (stroke.Point1.Y + stroke.Point2.Y) / 2.0;
    const double dx = stroke.Point2.X - stroke.Point1.X;
    const double dy = stroke.Point2.Y - stroke.Point1.Y;
    const double length = std::hypot(dx, dy);
    EXPECT_TRUE(Near(PixelOf(front, static_cast<int>(std::lround(mx)), static_cast<int>(std::lround(my))),
                     box->Background(), 60));
    // Three pixels off the stroke on either side.
    for (const int side : {-3, 3}) {
      // Steps along the unit normal (-dy, dx) / length. For a stroke running 3 right and 4 down
      // the length is 5, and side 3 moves the point by -2.4 and 1.8. Three pixels clear the
      // stroke, which reaches only about 0.9 from its middle line. The stroke must have a length
      // above zero, or the division fails.
      const int x = static_cast<int>(std::lround(mx - dy / length * side));
      const int y = static_cast<int>(std::lround(my + dx / length * side));
      const TColor pixel = PixelOf(front, x, y);
      EXPECT_TRUE(Near(pixel, accent, 40)) << x << "," << y << " " << Hex(pixel) << " want " << Hex(accent);
    }
  }
}

TEST(CheckBoxWinTest, DisabledBoxIsGrey) {
  auto form = MakeForm();
  FXCheckBox* box = MakeCheckBox(*form);
  // Disabling swaps both the caption's colour and the accent for one grey. The hover and press
  // shades are derived from that grey, 25 brighter and 25 darker, and not from the theme's accent.
  box->SetEnabled(false);
  EXPECT_EQ(box->DrawColors().ForeGround, 8421504u);
  EXPECT_EQ(box->IconAccentColors().None, 8421504u);
  EXPECT_EQ(box->IconAccentColors().Hover, lyra::AdjustColorBrightness(8421504, 25));
  EXPECT_EQ(box->IconAccentColors().Press, lyra::AdjustColorBrightness(8421504, -25));
}

}  // namespace
}  // namespace control_test
