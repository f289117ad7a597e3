// The button on a real window: its pixels per kind and theme, hover and press through the mouse, the
// cross-fade reaching its end colour, clicks (toggle, modal result, link, drop-down, state display) and
// the cross-fade outliving its button. Tests that move the pointer carry "Focus" in their name: the pointer,
// like the keyboard focus, is one for the whole display, so they run alone.

#include "lyra/control_test_support_win.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "lyra/controls/button_win.h"
#include "support/pointer_win.h"

namespace control_test {
namespace {

using lyra::FXButton;
using lyra::FXButtonKind;
using lyra::FXControlState;
using lyra::FXDarkSetting;
using lyra::FXDetailType;

// A visible-state test starts here: one button of 140 x 35 on a fresh form. The theme mode is set
// on the shared theme manager before form and button are made, so each fixture states its own
// theme and does not depend on the test that ran before.
struct ButtonFixture {
  explicit ButtonFixture(bool dark, FXButtonKind kind = FXButtonKind::Normal) {
    lyra::ThemeManager().SetDarkThemeMode(dark ? FXDarkSetting::ForceDark : FXDarkSetting::ForceLight);
    form = MakeForm();
    button = new FXButton(form.get());
    button->SetBounds(20, 20, 140, 35);
    button->SetButtonKind(kind);
    button->SetParent(form.get());
  }
  // Reads the button's own buffer, in coordinates relative to the button. Tests that care about
  // what reached the screen use WindowPixel on the handle instead.
  TColor At(int x, int y) { return PixelOf(button->FrontBuffer(), x, y); }
  HWND Handle() { return button->WindowHandle(); }

  std::unique_ptr<platform::Form> form;
  // Not deleted by the fixture: the form was passed to its constructor as the owner. The pointer
  // must not be used once the form is gone.
  FXButton* button = nullptr;
};

// The border field is the expectation, not a setting: the kind alone decides whether the button
// has one.
struct KindCase {
  const char* name;
  bool dark;
  FXButtonKind kind;
  bool border;
};

class ButtonKindPixels : public testing::TestWithParam<KindCase> {};

// Samples a few telling points of the resting button: its fill, a corner, the top edge and the
// caption. The expected colours come from the button's own palette, so this test checks where
// colours are used, and ThemeColoursMatchTheDefaultPalette checks fixed values.
TEST_P(ButtonKindPixels, FillInTheStateColourAndBorderByKind) {
  const KindCase& c = GetParam();
  ButtonFixture f(c.dark, c.kind);
  const lyra::FXColorStateSet& colors = f.button->ButtonColors();
  const TColor bg = f.button->DrawColors().BackGround;
  EXPECT_EQ(f.button->BorderWidth(), c.border ? 1.0f : 0.0f);
  // Left of the caption, in the fill.
  EXPECT_EQ(Hex(f.At(20, 17)), Hex(colors.BackgroundNone));
  // The same point is read from the window as well, so a correct buffer that was never shown does
  // not pass.
  EXPECT_EQ(Hex(WindowPixel(f.Handle(), 20, 17)), Hex(colors.BackgroundNone));
  // The rounded corner shows the background behind the transparent button.
  EXPECT_EQ(Hex(f.At(0, 0)), Hex(bg));
  // Just inside the edge: the border, or the fill right up to it.
  if (c.border) {
    // Only a difference from the fill is required, so the border's exact colour is left open here.
    EXPECT_NE(Hex(f.At(70, 1)), Hex(colors.BackgroundNone));
  } else {
    EXPECT_EQ(Hex(f.At(70, 1)), Hex(colors.BackgroundNone));
  }
  // The caption is drawn in the foreground colour somewhere in its middle row band.
  bool caption_seen = false;
  // The position of the glyphs depends on the font, so a block of 60 x 15 pixels is searched and
  // one hit is enough. The tolerance of 24 accepts pixels that are close to the foreground colour
  // but not equal to it.
  for (int x = 40; x < 100 && !caption_seen; ++x) {
    for (int y = 10; y < 25 && !caption_seen; ++y)
      caption_seen = Near(f.At(x, y), colors.ForeGroundNone, 24);
  }
  EXPECT_TRUE(caption_seen);
}

INSTANTIATE_TEST_SUITE_P(Kinds,
                         ButtonKindPixels,
                         testing::Values(KindCase{"LightNormal", false, FXButtonKind::Normal, true},
                                         KindCase{"LightAccent", false, FXButtonKind::Accent, true},
                                         KindCase{"LightLink", false, FXButtonKind::Link, false},
                                         KindCase{"LightFlat", false, FXButtonKind::Flat, false},
                                         KindCase{"LightDropdown", false, FXButtonKind::Dropdown, true},
                                         KindCase{"DarkNormal", true, FXButtonKind::Normal, true},
                                         KindCase{"DarkAccent", true, FXButtonKind::Accent, true},
                                         KindCase{"DarkLink", true, FXButtonKind::Link, false},
                                         KindCase{"DarkFlat", true, FXButtonKind::Flat, false},
                                         KindCase{"DarkToggle", true, FXButtonKind::Toggle, true}),
                         [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// Uses literal colours, so a palette that changed along with the drawing would still be noticed.
TEST(ButtonWinTest, ThemeColoursMatchTheDefaultPalette) {
  struct Case {
    bool dark;
    FXButtonKind kind;
    TColor none;
  };
  // The theme's accent is whatever the prefix holds; the grey kinds do not depend on it.
  const Case cases[] = {{false, FXButtonKind::Normal, lyra::RGBColor(0xFF, 0xFF, 0xFF)},
                        {true, FXButtonKind::Normal, lyra::RGBColor(0x26, 0x26, 0x26)},
                        {false, FXButtonKind::Flat, lyra::RGBColor(0xF3, 0xF3, 0xF3)},
                        {true, FXButtonKind::Flat, lyra::RGBColor(0x20, 0x20, 0x20)}};
  for (const Case& c : cases) {
    ButtonFixture f(c.dark, c.kind);
    EXPECT_EQ(Hex(f.At(20, 17)), Hex(c.none)) << c.dark << " " << static_cast<int>(c.kind);
  }
}

// One button is taken through both details in turn. Each pixel is read straight after the setter
// with no pumping in between, so the setters must have redrawn the buffer by the time they return.
TEST(ButtonWinTest, UnderlineLeavesAnAccentBandAndOutlineInsetsTheFill) {
  for (const bool dark : {false, true}) {
    ButtonFixture f(dark, FXButtonKind::Flat);
    const lyra::FXColorStateSet& colors = f.button->ButtonColors();
    f.button->SetDetail(FXDetailType::Underline);
    // The button is 35 high, so rows 33 and 32 lie just above its last row, 34. Both must show the
    // accent, which makes the band at least two pixels thick.
    EXPECT_EQ(Hex(f.At(70, 33)), Hex(colors.Accent));
    EXPECT_EQ(Hex(f.At(70, 32)), Hex(colors.Accent));
    EXPECT_EQ(Hex(f.At(20, 17)), Hex(colors.BackgroundNone));

    // Changing the kind changes the palette, so the fill below is compared with a fresh call to
    // ButtonColors.
    f.button->SetButtonKind(FXButtonKind::Accent);
    f.button->SetDetail(FXDetailType::Outline);
    const TColor interior = f.button->DrawColors().BackGroundInterior;
    // From the top edge inwards, the outline look passes through three colours: the background at
    // row 0, the interior colour at row 3 and the button's fill at row 17.
    EXPECT_EQ(Hex(f.At(70, 3)), Hex(interior));
    EXPECT_EQ(Hex(f.At(20, 17)), Hex(f.button->ButtonColors().BackgroundNone));
    EXPECT_EQ(Hex(f.At(70, 0)), Hex(f.button->DrawColors().BackGround));
  }
}

// Equal red, green and blue prove that the fill is grey; the last comparison also proves that it
// is the grey of the accent and not some other one.
TEST(ButtonWinTest, DisabledAccentButtonIsGrey) {
  ButtonFixture f(false, FXButtonKind::Accent);
  f.button->SetEnabled(false);
  const TColor fill = f.At(20, 17);
  EXPECT_EQ(lyra::RedOf(fill), lyra::GreenOf(fill));
  EXPECT_EQ(lyra::GreenOf(fill), lyra::BlueOf(fill));
  EXPECT_EQ(Hex(fill), Hex(lyra::GrayscaleColor(lyra::ThemeManager().SystemColor().Accent)));
}

// The unchecked colour is kept first so that the test fails if the toggle already shows the accent
// before it is checked.
TEST(ButtonWinTest, CheckedToggleTurnsAccent) {
  ButtonFixture f(false, FXButtonKind::Toggle);
  const TColor unchecked = f.At(20, 17);
  f.button->SetChecked(true);
  EXPECT_NE(Hex(f.At(20, 17)), Hex(unchecked));
  EXPECT_EQ(Hex(f.At(20, 17)), Hex(lyra::ThemeManager().SystemColor().Accent));
}

// Hover and press by mouse messages; each state's fade must end on that state's colour.
TEST(ButtonWinTest, MouseFocusHoverAndPressFadeToTheirColours) {
  for (const bool dark : {false, true}) {
    ButtonFixture f(dark);
    // The point (20, 17) lies in the fill left of the caption, the same spot that the messages
    // name and the pixel checks read. Mouse messages carry client coordinates, while the pointer
    // is placed in screen coordinates, hence the conversion.
    const POINT centre = [&] {
      POINT p{20, 17};
      ClientToScreen(f.Handle(), &p);
      return p;
    }();
    const testing_support::PointerAt pointer(centre);
    const lyra::FXColorStateSet& colors = f.button->ButtonColors();
    struct Step {
      UINT message;
      WPARAM keys;
      FXControlState state;
      TColor fill;
    };
    // Each step starts from the state the previous one left, so the order matters. Releasing leads
    // back to Hover and not to None, since the pointer is still over the button.
    const Step steps[] = {{WM_MOUSEMOVE, 0, FXControlState::Hover, colors.BackgroundHover},
                          {WM_LBUTTONDOWN, MK_LBUTTON, FXControlState::Press, colors.BackgroundPress},
                          {WM_LBUTTONUP, 0, FXControlState::Hover, colors.BackgroundHover}};
    for (const Step& s : steps) {
      PostMessageW(f.Handle(), s.message, s.keys, MAKELPARAM(20, 17));
      // The messages are posted, so they take effect only while pumping. State, end of the fade
      // and pixel are awaited together: the state can change before the fade has finished, and the
      // buffer may still hold a blended colour.
      ASSERT_TRUE(PumpUntil([&] {
        return f.button->InteractionState() == s.state && !f.button->AnimationRunning() && f.At(20, 17) == s.fill;
      })) << "state "
          << static_cast<int>(s.state) << " shows " << Hex(f.At(20, 17)) << " not " << Hex(s.fill);
      // 255 is the end of the fade, so it must have run its full course and not merely stopped on
      // a similar colour.
      EXPECT_EQ(f.button->AnimationPosition(), 255);
      EXPECT_EQ(Hex(WindowPixel(f.Handle(), 20, 17)), Hex(s.fill));
    }
  }
}

// Goes the whole way from posted mouse messages to the form's result, where
// BeforeModalResultCanKeepTheFormsResult calls Click directly.
TEST(ButtonWinTest, MouseFocusClickSetsTheFormsModalResult) {
  ButtonFixture f(false, FXButtonKind::Accent);
  POINT p{20, 17};
  ClientToScreen(f.Handle(), &p);
  const testing_support::PointerAt pointer(p);
  f.button->SetModalResult(6);
  int clicks = 0;
  f.button->OnClick = [&](platform::Control&) { ++clicks; };
  PostMessageW(f.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 17));
  PostMessageW(f.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 17));
  PostMessageW(f.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(20, 17));
  // Nothing has been clicked until the queue is pumped. The form's result is read only after the
  // handler has been seen to run.
  ASSERT_TRUE(PumpUntil([&] { return clicks == 1; }));
  EXPECT_EQ(f.form->ModalResult(), 6);
}

TEST(ButtonWinTest, BeforeModalResultCanKeepTheFormsResult) {
  struct Case {
    bool send;
    int expected;
  };
  const Case cases[] = {{true, 2}, {false, 7}};
  for (const Case& c : cases) {
    ButtonFixture f(false);
    // The form starts with a result of its own, so a button that leaves it alone shows as 7 and
    // one that writes shows as 2.
    f.form->SetModalResult(7);
    f.button->SetModalResult(2);
    int clicks = 0;
    // The handler's answer goes back through the reference. Refusing holds back only the modal
    // result: OnClick is still expected once in both cases.
    f.button->OnBeforeModalResult = [&](platform::Control&, bool& send) { send = c.send; };
    f.button->OnClick = [&](platform::Control&) { ++clicks; };
    f.button->Click();
    EXPECT_EQ(f.form->ModalResult(), c.expected);
    EXPECT_EQ(clicks, 1);
  }
}

// The space bar presses on key down, clicks on the character message and lets go on key up without
// a second click. Return, character 13, clicks without entering the press state, and a letter does
// nothing.
TEST(ButtonWinTest, KeysPressAndClick) {
  ButtonFixture f(false);
  int clicks = 0;
  f.button->OnClick = [&](platform::Control&) { ++clicks; };
  struct Step {
    UINT message;
    WPARAM key;
    FXControlState state;
    int clicks;
  };
  // The steps form one sequence on one button, and clicks is the running total after each step,
  // not the number that the step adds.
  const Step steps[] = {{WM_KEYDOWN, VK_SPACE, FXControlState::Press, 0}, {WM_CHAR, L' ', FXControlState::Press, 1},
                        {WM_KEYUP, VK_SPACE, FXControlState::None, 1},    {WM_KEYDOWN, 'A', FXControlState::None, 1},
                        {WM_CHAR, L'a', FXControlState::None, 1},         {WM_CHAR, 13, FXControlState::None, 2}};
  for (const Step& s : steps) {
    // Sent straight to the window, so a key-down message does not bring a character message with
    // it; the table has to supply both.
    SendMessageW(f.Handle(), s.message, s.key, 0);
    EXPECT_EQ(f.button->InteractionState(), s.state) << s.message << " " << s.key;
    EXPECT_EQ(clicks, s.clicks) << s.message << " " << s.key;
  }
}

TEST(ButtonWinTest, ToggleKindsFlipOnClickUnlessAutomaticCheckIsOff) {
  struct Case {
    FXButtonKind kind;
    bool automatic;
    bool checked_after;
  };
  const Case cases[] = {{FXButtonKind::Toggle, true, true},
                        {FXButtonKind::FlatToggle, true, true},
                        {FXButtonKind::Toggle, false, false},
                        {FXButtonKind::Normal, true, false}};
  for (const Case& c : cases) {
    ButtonFixture f(false, c.kind);
    f.button->SetAutomaticCheck(c.automatic);
    int checks = 0;
    f.button->OnCheck = [&](platform::Control&) { ++checks; };
    f.button->Click();
    EXPECT_EQ(f.button->Checked(), c.checked_after);
    // OnCheck is expected once for a toggle even when automatic checking is off and the state
    // stays as it was. A normal button does not raise it.
    EXPECT_EQ(checks, c.kind == FXButtonKind::Normal ? 0 : 1);
  }
}

// Buttons under the same parent answer for each other. While none is checked each returns its own
// tag, 1 and 2; once the second is checked, the first returns 2 as well.
TEST(ButtonWinTest, CheckedTagOfAGroup) {
  ButtonFixture f(false, FXButtonKind::Toggle);
  f.button->SetTag(1);
  auto* second = new FXButton(f.form.get());
  second->SetButtonKind(FXButtonKind::Toggle);
  second->SetTag(2);
  second->SetParent(f.form.get());
  EXPECT_EQ(f.button->GetCheckedTag(), 1);
  EXPECT_EQ(second->GetCheckedTag(), 2);
  second->SetChecked(true);
  EXPECT_EQ(f.button->GetCheckedTag(), 2);
  // This button is given no parent, so it has no group to search and returns its own tag, although
  // the second button is still checked.
  auto* loose = new FXButton(f.form.get());
  loose->SetTag(9);
  EXPECT_EQ(loose->GetCheckedTag(), 9);
}

TEST(ButtonWinTest, LinkOpensOnlyWebAndMailAddresses) {
  struct Case {
    const wchar_t* url;
    bool opened;
  };
  const Case cases[] = {{L"https://example.org/help", true},
                        {L"mailto:help@example.org", true},
                        {L"C:\\Windows\\System32\\calc.exe", false},
                        {L"", false}};
  for (const Case& c : cases) {
    ButtonFixture f(false, FXButtonKind::Link);
    std::wstring launched;
    int events = 0;
    // The launcher is replaced by a recorder, so the test starts no browser or mail program and
    // can see exactly which address was handed on.
    f.button->LinkLauncher = [&](const std::wstring& url) { launched = url; };
    f.button->OnOpenLink = [&](platform::Control&) { ++events; };
    f.button->SetHyperLinkURL(c.url);
    f.button->Click();
    EXPECT_EQ(launched, c.opened ? std::wstring(c.url) : std::wstring());
    // OnOpenLink reports the click, not the launch: it is raised once for refused addresses too.
    EXPECT_EQ(events, 1);
    EXPECT_EQ(f.button->GetCursor(), platform::Cursor::Hand);
  }
}

// Stands in for a real menu and records where it was asked to open and how often.
class RecordingMenu : public lyra::IFXPopupMenu {
 public:
  void PopupAtPoint(int X, int Y) override {
    x = X;
    y = Y;
    ++shown;
  }
  std::weak_ptr<void> Lifetime() const { return alive_; }
  int x = 0, y = 0, shown = 0;

 private:
  // Exists only to be destroyed with the menu. The weak pointer from Lifetime expires at that
  // moment, so whoever keeps a plain pointer to the menu can tell whether it still exists.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

TEST(ButtonWinTest, DropdownShowsItsMenuBelowTheButton) {
  ButtonFixture f(false, FXButtonKind::Dropdown);
  int events = 0;
  f.button->OnDropDown = [&](platform::Control&) { ++events; };
  // With no menu attached the click still raises the event, so the total is 2 after the second
  // click below.
  f.button->Click();
  EXPECT_EQ(events, 1);

  RecordingMenu menu;
  f.button->SetDropDown(&menu, menu.Lifetime());
  f.button->Click();
  // The menu opens at the button's left edge, 5 below its height of 35. PopupAtPoint takes screen
  // coordinates, so the client point (0, 40) is converted before comparing.
  POINT expected{0, 35 + 5};
  ClientToScreen(f.Handle(), &expected);
  EXPECT_EQ(menu.shown, 1);
  EXPECT_EQ(menu.x, expected.x);
  EXPECT_EQ(menu.y, expected.y);
  EXPECT_EQ(events, 2);
}

TEST(ButtonWinTest, StateTextShowsAndRevertsByItself) {
  ButtonFixture f(false);
  f.button->SetText(L"Copy");
  f.button->SetStateText(L"Success");
  f.button->SetStateDuration(200);
  f.button->SetAutoStateToggle(true);
  f.button->Click();
  EXPECT_TRUE(f.button->StateEnabled());
  // The way back depends on messages being handled, so the state cannot end between the click and
  // this pump.
  ASSERT_TRUE(PumpUntil([&] { return !f.button->StateEnabled(); }));
  // The state text is shown in place of the caption but does not overwrite it.
  EXPECT_EQ(f.button->Text(), L"Copy");

  // Without a duration each click flips the state.
  f.button->SetStateDuration(0);
  f.button->Click();
  EXPECT_TRUE(f.button->StateEnabled());
  f.button->Click();
  EXPECT_FALSE(f.button->StateEnabled());
}

TEST(ButtonWinTest, StateTextChangesTheCaptionLayout) {
  ButtonFixture f(false);
  // The icon is needed for the widths to differ: without one the text rectangle is the whole
  // caption area, whatever the text.
  f.button->Image().SetIconType(lyra::FXIconType::SegoeIcon);
  f.button->SetText(L"Go");
  const int short_width = f.button->TheTextRect().Width();
  f.button->SetStateText(L"A much longer state caption");
  // A duration of zero keeps the state on until it is switched off, so the width can be measured
  // without racing a timer.
  f.button->SetStateDuration(0);
  f.button->SetStateEnabled(true);
  EXPECT_GT(f.button->TheTextRect().Width(), short_width);
  f.button->SetStateEnabled(false);
  EXPECT_EQ(f.button->TheTextRect().Width(), short_width);
}

TEST(ButtonWinTest, RepeatWhenPressedClicksWhileHeld) {
  ButtonFixture f(false);
  f.button->SetRepeatWhenPressed(true);
  int clicks = 0;
  f.button->OnClick = [&](platform::Control&) { ++clicks; };
  // Sending instead of posting means the press is in force when the next line checks it. The
  // clicks that follow can then come only from the repeat while pumping.
  SendMessageW(f.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 17));
  SendMessageW(f.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 17));
  ASSERT_EQ(f.button->InteractionState(), FXControlState::Press);
  // The pump leaves the display's input alone: while the button holds the capture, a mouse message from
  // the real pointer would end the press.
  ASSERT_TRUE(PumpUntil([&] { return clicks >= 3; }));
  ASSERT_EQ(f.button->InteractionState(), FXControlState::Press);
  SendMessageW(f.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(20, 17));
  // Counted after the release, so a click caused by the release itself is not mistaken for a late
  // repeat.
  const int after_release = clicks;
  // The timer is off: a later pump adds nothing.
  const ULONGLONG until = GetTickCount64() + 300;
  PumpUntil([&] { return GetTickCount64() >= until; });
  EXPECT_EQ(clicks, after_release);
}

TEST(ButtonWinTest, DropdownChevronSinksWhilePressed) {
  ButtonFixture f(false, FXButtonKind::Dropdown);
  // ArrowOffset is compared only once the fade has ended, since it may still be on its way while
  // the animation runs.
  const auto settle = [&] { return PumpUntil([&] { return !f.button->AnimationRunning(); }); };
  f.button->SetInteractionState(FXControlState::Hover);
  ASSERT_TRUE(settle());
  EXPECT_EQ(f.button->ArrowOffset(), 0);
  // Pressing must move the chevron by at least one pixel, and going back to Hover must bring it to
  // 0 again. The exact distance is left open because it depends on the font.
  f.button->SetInteractionState(FXControlState::Press);
  ASSERT_TRUE(settle());
  // An eighth of the caption line height.
  EXPECT_GE(f.button->ArrowOffset(), 1);
  f.button->SetInteractionState(FXControlState::Hover);
  ASSERT_TRUE(settle());
  EXPECT_EQ(f.button->ArrowOffset(), 0);
}

// No pumping takes place here: state and pixel must both be final when SetInteractionState
// returns.
TEST(ButtonWinTest, WithoutAnimationStatesSwitchAtOnce) {
  ButtonFixture f(true);
  f.button->SetAnimation(false);
  f.button->SetInteractionState(FXControlState::Hover);
  EXPECT_FALSE(f.button->AnimationRunning());
  EXPECT_EQ(Hex(f.At(20, 17)), Hex(f.button->ButtonColors().BackgroundHover));
}

TEST(ButtonWinTest, ScalingGrowsIconLineAndMargin) {
  struct Case {
    int m, d;
    int margin;
    float scale, line;
  };
  const Case cases[] = {{2, 1, 6, 2.5f, 6.0f}, {3, 2, 4, 1.875f, 4.5f}};
  for (const Case& c : cases) {
    ButtonFixture f(false);
    f.button->SetMargin(3);
    f.button->ChangeScale(c.m, c.d, false);
    EXPECT_EQ(f.button->Margin(), c.margin);
    EXPECT_FLOAT_EQ(f.button->ImageScale(), c.scale);
    EXPECT_FLOAT_EQ(f.button->LineWidth(), c.line);
    EXPECT_FLOAT_EQ(f.button->BorderWidth(), static_cast<float>(c.m) / static_cast<float>(c.d));
  }
}

TEST(ButtonWinTest, FadeOutlivesItsButtonHarmlessly) {
  // Twenty buttons on one form: a form takes seconds to free under Wine, a button does not.
  ButtonFixture f(false, FXButtonKind::Dropdown);
  // The kinds alternate so that buttons with and without a chevron are both destroyed. They share
  // five positions, which does no harm because each is deleted before the next is made.
  for (int i = 0; i < 20; ++i) {
    auto* button = new FXButton(f.form.get());
    button->SetBounds(20, 60 + (i % 5) * 40, 140, 35);
    button->SetButtonKind(i % 2 == 1 ? FXButtonKind::Dropdown : FXButtonKind::Normal);
    button->SetParent(f.form.get());
    button->SetInteractionState(FXControlState::Hover);
    // Makes sure the deletion below really falls into a running fade; otherwise the test would
    // pass without testing anything.
    ASSERT_TRUE(button->AnimationRunning());
    delete button;
  }
  // The fades that were still running deliver into nothing; pumping lets them finish.
  const ULONGLONG until = GetTickCount64() + 200;
  EXPECT_TRUE(PumpUntil([&] { return GetTickCount64() >= until; }));
}

// A form of every kind and look in one theme. With LYRA_SHOWCASE_HOLD_MS set, it stays on screen that long,
// for screenshots.
class ButtonShowcase : public testing::TestWithParam<bool> {};

// Draws twelve variants on one form and compares each fill on the window itself. Besides checking
// colours, it is the place to look at the kinds side by side.
TEST_P(ButtonShowcase, EveryKindDrawsItsFill) {
  const bool dark = GetParam();
  lyra::ThemeManager().SetDarkThemeMode(dark ? FXDarkSetting::ForceDark : FXDarkSetting::ForceLight);
  std::unique_ptr<platform::Form> form(platform::BuildForm<platform::Form>(nullptr));
  form->SetBorderStyle(platform::BorderStyle::None);
  form->SetBounds(0, 0, 520, 300);
  form->SetColor(lyra::ThemeManager().SystemColor().BackGround);
  form->Show();
  struct Item {
    const wchar_t* caption;
    FXButtonKind kind;
    FXDetailType detail;
    lyra::FXDrawLayout icon;
    bool has_icon;
    bool enabled;
    int height;
  };
  const Item items[] = {
      {L"Normal", FXButtonKind::Normal, FXDetailType::None, lyra::FXDrawLayout::Left, false, true, 35},
      {L"Accent", FXButtonKind::Accent, FXDetailType::None, lyra::FXDrawLayout::Left, false, true, 35},
      {L"Toggle", FXButtonKind::Toggle, FXDetailType::None, lyra::FXDrawLayout::Left, false, true, 35},
      {L"Flat toggle", FXButtonKind::FlatToggle, FXDetailType::None, lyra::FXDrawLayout::Left, false, true, 35},
      {L"Drop-down", FXButtonKind::Dropdown, FXDetailType::None, lyra::FXDrawLayout::Left, false, true, 35},
      {L"Link", FXButtonKind::Link, FXDetailType::None, lyra::FXDrawLayout::Left, false, true, 35},
      {L"Flat", FXButtonKind::Flat, FXDetailType::None, lyra::FXDrawLayout::Left, false, true, 35},
      {L"Underline", FXButtonKind::Normal, FXDetailType::Underline, lyra::FXDrawLayout::Left, false, true, 35},
      {L"Outline", FXButtonKind::Flat, FXDetailType::Outline, lyra::FXDrawLayout::Left, false, true, 35},
      {L"Disabled", FXButtonKind::Accent, FXDetailType::None, lyra::FXDrawLayout::Left, false, false, 35},
      {L"Icon left", FXButtonKind::Normal, FXDetailType::None, lyra::FXDrawLayout::Left, true, true, 35},
      {L"Icon on top", FXButtonKind::Accent, FXDetailType::None, lyra::FXDrawLayout::Top, true, true, 70},
  };
  std::vector<FXButton*> buttons;
  int i = 0;
  for (const Item& item : items) {
    auto* b = new FXButton(form.get());
    // A grid of three columns, 165 apart, and rows 55 apart. The last item, number 11, lands at
    // (350, 185) and ends at (500, 255), inside the 520 x 300 form. It is the only one 70 high,
    // and no row follows for it to overlap.
    b->SetBounds(20 + (i % 3) * 165, 20 + (i / 3) * 55, 150, item.height);
    b->SetText(item.caption);
    b->SetButtonKind(item.kind);
    b->SetDetail(item.detail);
    // Only the plain toggle is shown checked; the flat toggle keeps its unchecked look.
    b->SetChecked(item.kind == FXButtonKind::Toggle);
    if (item.has_icon) {
      b->Image().SetIconType(lyra::FXIconType::SegoeIcon);
      b->SetImageLayout(item.icon);
    }
    b->SetParent(form.get());
    b->SetEnabled(item.enabled);
    buttons.push_back(b);
    ++i;
  }
  // All buttons are in place before this single repaint. The loop below reads window pixels, which
  // are meaningful only once the form has been drawn.
  ASSERT_TRUE(RepaintAndWait(form->WindowHandle()));
  // The point (8, 17) lies in the fill near the left edge, clear of icon and caption. Each button
  // is compared with the palette it reports itself, so the checked toggle and the disabled button
  // need no special case.
  for (FXButton* b : buttons)
    EXPECT_EQ(Hex(WindowPixel(b->WindowHandle(), 8, 17)), Hex(b->ButtonColors().BackgroundNone))
        << Hex(b->ButtonColors().BackgroundNone);

  if (const char* hold = std::getenv("LYRA_SHOWCASE_HOLD_MS")) {
    // The value is read as a decimal number of milliseconds. Text that is not a number gives 0, so
    // the form is not held.
    const ULONGLONG until = GetTickCount64() + std::strtoul(hold, nullptr, 10);
    PumpUntil([&] { return GetTickCount64() >= until; });
  }
}

INSTANTIATE_TEST_SUITE_P(Themes,
                         ButtonShowcase,
                         testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace control_test
