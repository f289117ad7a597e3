/*
 * Runs real dialogs modally and inspects them from inside their own modal loop.
 * TestDialog::Execute blocks until the dialog closes, so a timer started just before it waits for
 * the window to be visible, copies what it shows into a Seen and then performs the test's action:
 * a posted click, a posted key or a direct modal result. Assertions about the dialog's look
 * therefore work on the copied values after Execute has returned. The density tests put a form
 * with a chosen monitor density under the dialog, and the showcase test adds image views in both
 * themes. The theme manager outlives a single test, so tests that depend on a theme force one
 * first.
 */
#include "lyra/forms/dialogs_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "lyra/controls/button_win.h"
#include "lyra/controls/image_view_win.h"
#include "lyra/controls/text_box_win.h"
#include "lyra/drawing/graphics_win.h"
#include "lyra/forms/control_layout.h"
#include "lyra/forms/dialog_form_win.h"
#include "lyra/forms/panels_win.h"
#include "lyra/theme/theme_manager.h"
#include "platform/application_win.h"
#include "platform/timer_win.h"
#include "platform/window_icons_win.h"
#include "support/icon_size_win.h"
#include "support/pixels_win.h"

namespace lyra {
namespace {

// Values copied out of a footer button, so that they can be compared after the dialog has closed.
struct SeenButton {
  std::wstring caption;
  int left = 0;
  FXButtonKind kind = FXButtonKind::Normal;
  bool is_default = false;
  bool cancel = false;
  int modal_result = 0;
};

// What the dialog showed, taken while it was on screen.
struct Seen {
  // Doubles as a latch: once it is set, the timer neither observes nor acts again.
  bool taken = false;
  std::vector<SeenButton> buttons;  // footer order, rightmost first
  platform::Rect prompt;
  platform::Rect title;
  FXDialogUnits units;
  int client_width = 0;
  int footer_width = 0;
  platform::Rect bounds;
  TColor text_color = 0;
  TColor form_color = 0;
  int pixels_per_inch = 0;
  int client_height = 0;
  int footer_height = 0;
  int titlebar_height = 0;
  int footer_bottom = 0;
  int title_font_height = 0;
  int text_font_height = 0;
  int button_font_height = 0;
  platform::Rect button;  // the rightmost footer button
  // How high the title and the message run at their boxes' widths, against how high the boxes are.
  int title_needed = 0;
  // Both needed heights come from NeededHeight; a text counts as whole when its needed height is
  // at most the height of its box.
  int text_needed = 0;
};

// How high the box's text runs, laid out as the box draws it.
int NeededHeight(FXCustomTextBox& box) {
  // The bitmap is there for its canvas: measuring needs a device with the box's font, not a
  // surface of the text's size.
  platform::Bitmap bitmap(1, 1);
  platform::Canvas& canvas = bitmap.GetCanvas();
  canvas.Font().Assign(box.TextFont());
  TRect used;
  // Passing the box's own rectangle, margin and flags makes the wrapping match, so `used` can be
  // compared with the height of the box.
  MeasureTextRect(canvas, box.TextRect(), box.Text(), used, box.InnerMargin(), box.TextFlags());
  return used.Height();
}

// A dialog form on a monitor of the given density.
class DialogFormOnMonitor : public FXDialogForm {
 public:
  DialogFormOnMonitor(platform::Component* owner, int dpi) : FXDialogForm(owner), dpi_(dpi) {}

 protected:
  // Lets one machine test several densities: the dialog form is given this value instead of the
  // density of the display.
  int MonitorPixelsPerInch() const override { return dpi_; }

 private:
  int dpi_;
};

// Compares each channel with a tolerance of 6, so an expected 100 accepts 94 to 106. Rounding in
// stretched pictures stays within that, a different colour does not.
bool Near(const platform::Bitmap& bitmap, int x, int y, TColor expected) {
  const testing_support::Rgb p = testing_support::At(bitmap, x, y);
  return std::abs(p.r - RedOf(expected)) <= 6 && std::abs(p.g - GreenOf(expected)) <= 6 &&
         std::abs(p.b - BlueOf(expected)) <= 6;
}

// Opens up the dialog's inner controls (Form, Prompt, MainPrompt, ButtonFooter) to the tests. Each
// Execute... method blocks until the dialog is closed and returns its modal result; they differ in
// the action they hand to ExecuteAndThen.
class TestDialog : public FXDialog {
 public:
  using FXDialog::FXDialog;

  // The density of the monitor the dialog opens on; 0 for the display's own.
  int monitor_dpi = 0;

  // Shows the dialog, looks at it once it is on screen, then clicks the button with that caption.
  // `hold_ms` keeps it on screen that long first (for screenshots).
  int ExecuteAndClick(const std::wstring& caption, Seen& seen, ULONGLONG hold_ms = 0) {
    // The caption is captured by value because the lambda runs later, from the timer. If no button
    // has that caption nothing is posted, and the tick limit in ExecuteAndThen ends the dialog
    // with -1.
    return ExecuteAndThen(seen, hold_ms, [this, caption] {
      for (platform::Control* child : ButtonFooter->ControlList()) {
        auto* button = dynamic_cast<FXButton*>(child);
        if (!button || button->Text() != caption)
          continue;
        // Mouse messages carry client coordinates, so the middle of a button 80 by 30 is (40, 15)
        // wherever the button sits in the footer.
        const LPARAM at = MAKELPARAM(button->Width() / 2, button->Height() / 2);
        // Posted rather than sent, so the modal loop handles the click after the timer handler has
        // returned, as it would real input.
        PostMessageW(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(button->Handle(), WM_LBUTTONUP, 0, at);
      }
    });
  }

  // The same with a key pressed on the window that has the keyboard focus.
  int ExecuteAndPress(WORD key, Seen& seen) {
    return ExecuteAndThen(seen, 0, [key] {
      // Reads the focus at the moment of the action, so the key lands wherever the dialog itself
      // put the focus.
      HWND focus = GetFocus();
      PostMessageW(focus, WM_KEYDOWN, key, 1);
      // The character equals the virtual key code for the keys used here: 13 for Enter and 27 for
      // Escape.
      PostMessageW(focus, WM_CHAR, key == VK_RETURN ? L'\r' : key, 1);
      // A key release has bits 30 and 31 set (the key was down, and is now going up) with a repeat
      // count of 1 in the low word.
      PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
    });
  }

  // Looks at the dialog's window once it is on screen, then closes it with Ok.
  int ExecuteAndLook(const std::function<void(HWND)>& look) {
    // ExecuteAndThen needs a Seen for its latch; the observations in it are dropped here.
    Seen seen;
    return ExecuteAndThen(seen, 0, [this, look] {
      look(Form->WindowHandle());
      // Closes without any button or key, so the result does not depend on input handling.
      Form->SetModalResult(platform::mrOk);
    });
  }

  // Moves the focus to the window that `where` picks in the shown dialog, then sends Escape to the
  // window that has the focus, as the keyboard would.
  int ExecuteAndEscapeFrom(const std::function<HWND(TestDialog&)>& where, bool& focus_moved) {
    Seen seen;
    // focus_moved may be captured by reference because ExecuteAndThen does not return before the
    // dialog has closed.
    return ExecuteAndThen(seen, 0, [this, where, &focus_moved] {
      HWND target = where(*this);
      SetFocus(target);
      // Records whether the focus really arrived. Without this a refused SetFocus would go
      // unnoticed and the Escape would test another window than the case names.
      focus_moved = target != nullptr && GetFocus() == target;
      HWND focus = GetFocus();
      PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 1);
      PostMessageW(focus, WM_KEYUP, VK_ESCAPE, 0xC0000001);
    });
  }

  // These accessors go through Form and the dialog's controls, so they are meant for an action
  // that runs while the dialog is shown.
  HWND FormWindow() const { return Form->WindowHandle(); }
  HWND MessageWindow() const { return Prompt->Handle(); }
  HWND ButtonWindow(const std::wstring& caption) const {
    for (platform::Control* child : ButtonFooter->ControlList()) {
      if (auto* button = dynamic_cast<FXButton*>(child); button && button->Text() == caption)
        return button->Handle();
    }
    // A null window makes ExecuteAndEscapeFrom report focus_moved as false, so a misspelt caption
    // fails the test.
    return nullptr;
  }

  // The caption of the button that has the keyboard focus, taken while the dialog was shown.
  std::wstring focused_caption;

 protected:
  FXDialogForm* CreateDialogForm(platform::Form* Owner) override {
    // Zero keeps the dialog's own form, so tests without a density run the normal path.
    if (monitor_dpi == 0)
      return FXDialog::CreateDialogForm(Owner);
    return new DialogFormOnMonitor(Owner, monitor_dpi);
  }

 private:
  // The core of all Execute... methods. The timer handler passes through stages: wait for the
  // form, wait for a visible window, wait out hold_ms, then observe and act once. It captures
  // locals by reference, which holds because Execute blocks in this frame and the timer is
  // destroyed with it.
  int ExecuteAndThen(Seen& seen, ULONGLONG hold_ms, std::function<void()> act) {
    platform::Timer timer;
    timer.SetInterval(30);
    int ticks = 0;
    ULONGLONG shown_at = 0;
    timer.OnTimer = [&] {
      // The first ticks can come before Execute has made the form; they are not counted towards
      // the limit.
      if (!Form)
        return;
      // At 30 ms a tick, 600 ticks are about 18 seconds; a hold of 3000 ms adds 100 ticks. The
      // count goes on after the action, so a dialog that ignores it is closed too, with -1, which
      // matches no result the tests expect.
      if (++ticks > 600 + static_cast<int>(hold_ms / 30)) {  // guards against an action that never arrives
        timer.SetEnabled(false);
        Form->SetModalResult(-1);
        return;
      }
      if (seen.taken || !Form->HandleAllocated() || !IsWindowVisible(Form->WindowHandle()))
        return;
      // The hold counts from the first tick that finds the window visible, not from the call. With
      // a hold of 0 the same tick goes on to observe.
      if (shown_at == 0)
        shown_at = GetTickCount64();
      if (GetTickCount64() < shown_at + hold_ms)
        return;
      // Set before the work below, so that a tick arriving while Observe or the action handles
      // messages returns early instead of starting again.
      seen.taken = true;
      // Must come before act(), which may close the dialog or move the focus.
      Observe(seen);
      // Stays empty when the focus is on something other than an FXButton.
      if (auto* focused = dynamic_cast<FXButton*>(platform::WinControl::FromHandle(GetFocus())))
        focused_caption = focused->Text();
      act();
    };
    // Started before Execute, since no code after that call runs until the dialog has closed.
    timer.SetEnabled(true);
    return Execute();
  }

  // Copies everything while the controls still exist. It expects a visible dialog, after layout
  // and scaling are done.
  void Observe(Seen& seen) {
    for (platform::Control* child : ButtonFooter->ControlList()) {
      if (auto* b = dynamic_cast<FXButton*>(child)) {
        seen.buttons.push_back({b->Text(), b->Left(), b->ButtonKind(), b->Default(), b->Cancel(), b->ModalResult()});
      }
    }
    // Children come in the footer's own order, so sorting by descending left edge makes index 0
    // the rightmost button for the tests.
    std::sort(seen.buttons.begin(), seen.buttons.end(),
              [](const SeenButton& a, const SeenButton& b) { return a.left > b.left; });
    seen.prompt = Prompt->BoundsRect();
    seen.title = MainPrompt->BoundsRect();
    seen.units = DialogUnits;
    seen.client_width = Form->ClientWidth();
    seen.footer_width = ButtonFooter->Width();
    seen.bounds = Form->BoundsRect();
    seen.text_color = FTextFont.Color();
    seen.form_color = FFormColor;
    seen.pixels_per_inch = Form->PixelsPerInch();
    seen.client_height = Form->ClientHeight();
    seen.footer_height = ButtonFooter->Height();
    seen.titlebar_height = Form->GetTitlebarHeight();
    seen.footer_bottom = ButtonFooter->Top() + ButtonFooter->Height();
    seen.title_font_height = MainPrompt->TextFont().Height();
    seen.text_font_height = Prompt->TextFont().Height();
    for (platform::Control* child : ButtonFooter->ControlList()) {
      // Finds the control behind buttons[0] by its left edge. front() is reached only when the
      // child is a button, and then the loop above has stored at least that one.
      if (auto* b = dynamic_cast<FXButton*>(child); b && b->Left() == seen.buttons.front().left) {
        seen.button = b->BoundsRect();
        seen.button_font_height = b->TextFont().Height();
      }
    }
    seen.title_needed = NeededHeight(*MainPrompt);
    seen.text_needed = NeededHeight(*Prompt);
  }
};

// SetButtons is not called, so this also fixes the default button set: Ok alone.
TEST(FXDialogWinTest, OkOnlyShowsOneAccentButtonReturningOk) {
  platform::Application app;
  TestDialog dialog;
  dialog.SetTitle(L"Error");
  dialog.SetText(L"The install report is missing.");
  Seen seen;
  EXPECT_EQ(dialog.ExecuteAndClick(L"Ok", seen), platform::mrOk);
  ASSERT_TRUE(seen.taken);
  ASSERT_EQ(seen.buttons.size(), 1u);
  EXPECT_EQ(seen.buttons[0].caption, L"Ok");
  EXPECT_EQ(seen.buttons[0].kind, FXButtonKind::Accent);
  EXPECT_TRUE(seen.buttons[0].is_default);
  EXPECT_EQ(seen.footer_width, seen.client_width);
}

TEST(FXDialogWinTest, YesNoCancelOrderDefaultAndCancel) {
  platform::Application app;
  TestDialog dialog;
  dialog.SetTitle(L"Question");
  dialog.SetText(L"Remove it?");
  dialog.SetButtons(ButtonSet({TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}));
  Seen seen;
  // Clicks No although Yes is the accent button, so the result proves that the clicked button
  // decided.
  EXPECT_EQ(dialog.ExecuteAndClick(L"No", seen), platform::mrNo);
  ASSERT_EQ(seen.buttons.size(), 3u);
  // Index 0 is the rightmost button, so on screen the row reads Cancel, No, Yes from left to
  // right.
  EXPECT_EQ(seen.buttons[0].caption, L"Yes");
  EXPECT_EQ(seen.buttons[1].caption, L"No");
  EXPECT_EQ(seen.buttons[2].caption, L"Cancel");
  EXPECT_EQ(seen.buttons[0].kind, FXButtonKind::Accent);
  EXPECT_EQ(seen.buttons[1].kind, FXButtonKind::Normal);
  EXPECT_TRUE(seen.buttons[2].cancel);
  EXPECT_FALSE(seen.buttons[0].cancel);
  EXPECT_EQ(seen.buttons[2].modal_result, platform::mrCancel);
  EXPECT_GE(seen.buttons[2].left, 0) << "the form grew so that the leftmost button fits";
}

TEST(FXDialogWinTest, OkAndAllAreBothDefaultAndAccent) {
  platform::Application app;
  TestDialog dialog;
  dialog.SetText(L"Apply to all?");
  dialog.SetButtons(ButtonSet({TMsgDlgBtn::mbOK, TMsgDlgBtn::mbAll}));
  Seen seen;
  EXPECT_EQ(dialog.ExecuteAndClick(L"All", seen), 12);
  ASSERT_EQ(seen.buttons.size(), 2u);
  // The default mark is not exclusive: both buttons must have it, whichever of them was clicked.
  for (const SeenButton& b : seen.buttons) {
    EXPECT_TRUE(b.is_default) << std::string(b.caption.begin(), b.caption.end());
    EXPECT_EQ(b.kind, FXButtonKind::Accent);
  }
}

TEST(FXDialogWinTest, MessageWidthFollowsItsLength) {
  struct Case {
    size_t length;
    // The widest the message may be, counted in multiples of the dialog's horizontal unit.
    int max_chars;
  };
  for (const Case c : {Case{40, 40}, Case{200, 65}}) {
    platform::Application app;
    TestDialog dialog;
    dialog.SetTitle(L"Help");
    std::wstring text;
    // Appends five characters at a time and then cuts to the exact length: 8 words give 40 and 40
    // words give 200, so both cases end on a whole word.
    while (text.size() < c.length)
      text += L"word ";
    text.resize(c.length);
    dialog.SetText(text);
    Seen seen;
    EXPECT_EQ(dialog.ExecuteAndClick(L"Ok", seen), platform::mrOk);
    // Stops here if the units were not filled in, because the width and margin checks below would
    // then be comparisons with 0.
    ASSERT_GT(seen.units.X, 0);
    // With a horizontal unit of 6 pixels the short text may take 240 pixels and the long one 390.
    EXPECT_LE(seen.prompt.Width(), MulDiv(c.max_chars, seen.units.X, 1)) << c.length;
    EXPECT_GE(seen.prompt.Width(), seen.title.Width());
    // Six units halved: a unit of 6 pixels puts the message 18 pixels from the left edge.
    EXPECT_EQ(seen.prompt.Left, MulDiv(6, seen.units.X, 2));
    if (c.length > 80) {
      EXPECT_GE(seen.prompt.Height(), 2 * seen.units.Y) << "a long text wraps";
    } else {
      EXPECT_LT(seen.prompt.Height(), 2 * seen.units.Y) << "a short text stays on one line";
    }
    // The client area holds the message with the left margin repeated on its right side.
    EXPECT_GE(seen.client_width, 2 * seen.prompt.Left + seen.prompt.Width());
  }
}

TEST(FXDialogWinTest, TextColourFollowsTheFormColour) {
  for (const bool dark : {false, true}) {
    // Set before the dialog is built, so that it picks its colours from this theme.
    ThemeManager().SetDarkThemeMode(dark ? FXDarkSetting::ForceDark : FXDarkSetting::ForceLight);
    platform::Application app;
    TestDialog dialog;
    dialog.SetTitle(L"Help");
    dialog.SetText(L"Some text");
    Seen seen;
    EXPECT_EQ(dialog.ExecuteAndClick(L"Ok", seen), platform::mrOk);
    // The average of the channels decides between light and dark at 155: a grey of 32 counts as
    // dark and needs white text, a grey of 243 counts as light and needs black.
    const int mean = (RedOf(seen.form_color) + GreenOf(seen.form_color) + BlueOf(seen.form_color)) / 3;
    EXPECT_EQ(mean <= 155, dark) << "the theme's form colour";
    EXPECT_EQ(seen.text_color, dark ? RGBColor(255, 255, 255) : RGBColor(0, 0, 0));
  }
  // The setting belongs to the process-wide manager, so the loop's last value, dark, must not leak
  // into later tests.
  ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceLight);
}

TEST(FXDialogWinTest, WithoutParentTheDialogCentresOverTheMainForm) {
  platform::Application app;
  auto* main = app.CreateForm<platform::Form>();
  // These bounds put the form's centre at (450, 330). The screen-centred case relies on that
  // differing from the middle of the screen.
  main->SetBounds(100, 80, 700, 500);
  main->Show();
  for (const bool screen_center : {false, true}) {
    TestDialog dialog;
    dialog.SetText(L"Centred");
    dialog.SetScreenCenter(screen_center);
    Seen seen;
    EXPECT_EQ(dialog.ExecuteAndClick(L"Ok", seen), platform::mrOk);
    // Worked out from the size the dialog really had, since that follows from its text and
    // buttons.
    const platform::Point over_main = CenterOver(main->BoundsRect(), seen.bounds.Width(), seen.bounds.Height());
    if (screen_center) {
      EXPECT_NE(seen.bounds.TopLeft(), over_main);
    } else {
      EXPECT_EQ(seen.bounds.TopLeft(), over_main);
    }
  }
}

TEST(FXDialogWinFocusTest, KeyboardStartsOnTheDefaultButtonAndEscapeCancels) {
  struct Case {
    TMsgDlgButtons buttons;
    WORD key;
    const wchar_t* focused;
    int result;
  };
  // Enter acts through the focused default button. The last row separates the two roles: the focus
  // is on Yes, yet Escape must return the result of Cancel.
  const Case cases[] = {
      {ButtonBit(TMsgDlgBtn::mbOK), VK_RETURN, L"Ok", platform::mrOk},
      {ButtonSet({TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}), VK_RETURN, L"Yes", platform::mrYes},
      {ButtonSet({TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}), VK_ESCAPE, L"Yes", platform::mrCancel},
  };
  for (const Case& c : cases) {
    platform::Application app;
    TestDialog dialog;
    dialog.SetText(L"Keyboard");
    dialog.SetButtons(c.buttons);
    Seen seen;
    EXPECT_EQ(dialog.ExecuteAndPress(c.key, seen), c.result) << c.buttons;
    EXPECT_EQ(dialog.focused_caption, c.focused) << c.buttons;
  }
}

// Escape closes the dialog with the cancel result wherever its focus is, as a message box does: through
// the Cancel button where there is one, else as closing its window does.
TEST(FXDialogWinFocusTest, EscapeClosesWithTheCancelResultWhereverTheFocusIs) {
  struct Case {
    const char* name;
    TMsgDlgButtons buttons;
    // A function rather than a handle, because the windows exist only while the dialog is shown;
    // the timer calls it then.
    std::function<HWND(TestDialog&)> where;
  };
  const TMsgDlgButtons ok = ButtonBit(TMsgDlgBtn::mbOK);
  const TMsgDlgButtons yes_no_cancel = ButtonSet({TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel});
  const Case cases[] = {
      {"Ok only, on its button", ok, [](TestDialog& d) { return d.ButtonWindow(L"Ok"); }},
      {"Ok only, on the window", ok, [](TestDialog& d) { return d.FormWindow(); }},
      {"Ok only, on the message", ok, [](TestDialog& d) { return d.MessageWindow(); }},
      {"Yes No Cancel, on No", yes_no_cancel, [](TestDialog& d) { return d.ButtonWindow(L"No"); }},
      {"Yes No Cancel, on the window", yes_no_cancel, [](TestDialog& d) { return d.FormWindow(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Application app;
    TestDialog dialog;
    dialog.SetTitle(L"Error");
    dialog.SetText(L"Escape");
    dialog.SetButtons(c.buttons);
    bool focus_moved = false;
    EXPECT_EQ(dialog.ExecuteAndEscapeFrom(c.where, focus_moved), platform::mrCancel);
    // Confirms the precondition of the case: the Escape started from the window its name promises.
    EXPECT_TRUE(focus_moved);
  }
}

// The shell knows the dialog: its title is the window's text, and it carries the program's icon, big and
// small, at the sizes of the density it opens on.
TEST(FXDialogWinTest, TheWindowHasTheTitleAsTextAndTheProgramsIconAtItsDensity) {
  using testing_support::IconBitmapSize;
  using testing_support::SameSize;
  using testing_support::WindowIcon;
  for (const int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    platform::Application app;
    TestDialog dialog;
    dialog.monitor_dpi = dpi;
    dialog.SetTitle(L"Help");
    dialog.SetText(L"Uninstaller switches");
    // Tells a look that never ran from one that read empty values.
    bool looked = false;
    std::wstring text;
    SIZE big{}, small_icon{};
    // Runs inside the modal loop while the window still exists, so the text and the icon sizes are
    // copied out to locals for the checks afterwards.
    EXPECT_EQ(dialog.ExecuteAndLook([&](HWND window) {
      looked = true;
      wchar_t buffer[64] = {};
      GetWindowTextW(window, buffer, 64);
      text = buffer;
      big = IconBitmapSize(WindowIcon(window, ICON_BIG));
      small_icon = IconBitmapSize(WindowIcon(window, ICON_SMALL));
    }),
              platform::mrOk);
    // Without the look the sizes would still be zero, and the checks below would report misleading
    // differences.
    ASSERT_TRUE(looked);
    EXPECT_EQ(text, L"Help");
    EXPECT_TRUE(SameSize(big, platform::BigIconSize(dpi))) << big.cx << " x " << big.cy;
    EXPECT_TRUE(SameSize(small_icon, platform::SmallIconSize(dpi))) << small_icon.cx << " x " << small_icon.cy;
  }
}

// Built for 96 pixels per inch, the dialog scales to the monitor it opens on before it is shown: its
// sizes, margins and fonts, with its texts whole.
TEST(FXDialogWinTest, ScalesToTheDensityOfItsMonitor) {
  const std::wstring text =
      L"The uninstaller could not remove every file. Close the programs that use them, restart your computer "
      L"and try again.";
  // Each call builds its own application and dialog, so nothing already scaled carries over to the
  // next density. The checks inside are EXPECTs because ASSERT cannot be used in a function that
  // returns a value.
  auto show = [&](int dpi) {
    platform::Application app;
    TestDialog dialog;
    dialog.monitor_dpi = dpi;
    dialog.SetTitle(L"Error");
    dialog.SetText(text);
    Seen seen;
    EXPECT_EQ(dialog.ExecuteAndClick(L"Ok", seen), platform::mrOk) << dpi;
    EXPECT_TRUE(seen.taken) << dpi;
    return seen;
  };
  const Seen at96 = show(96);
  // All expectations below are derived from this run, so it has to be unscaled.
  ASSERT_EQ(at96.pixels_per_inch, 96);
  EXPECT_EQ(at96.footer_bottom, at96.client_height);
  for (const int dpi : {120, 144}) {
    const Seen seen = show(dpi);
    ASSERT_TRUE(seen.taken);
    EXPECT_EQ(seen.pixels_per_inch, dpi);
    // MulDiv rounds to the nearest integer: 33 at 120 dpi is 41.25 and gives 41, and 10 is 12.5
    // and gives 13.
    auto scaled = [dpi](int v) { return MulDiv(v, dpi, 96); };
    // Font heights round half to even, as every font the framework scales.
    const float scaling = static_cast<float>(dpi) / 96.0f;
    // Kept apart from scaled() because of the ties: a height of 10 at 120 dpi is 12.5, which gives
    // 12 here but 13 there.
    EXPECT_EQ(seen.text_font_height, ScaleFontHeight(at96.text_font_height, scaling)) << dpi;
    EXPECT_EQ(seen.title_font_height, ScaleFontHeight(at96.title_font_height, scaling)) << dpi;
    EXPECT_EQ(seen.button_font_height, ScaleFontHeight(at96.button_font_height, scaling)) << dpi;
    EXPECT_EQ(seen.titlebar_height, scaled(at96.titlebar_height)) << dpi;
    EXPECT_EQ(seen.prompt.Left, scaled(at96.prompt.Left)) << dpi;
    EXPECT_EQ(seen.title.Top, scaled(at96.title.Top)) << dpi;
    EXPECT_EQ(seen.client_width, scaled(at96.client_width)) << dpi;
    EXPECT_EQ(seen.footer_width, seen.client_width) << dpi;
    // A height from two scaled edges: within a pixel.
    EXPECT_NEAR(seen.footer_height, at96.footer_height * dpi / 96.0, 1.0) << dpi;
    // Edges at 3 and 10 scale to 4 and 13 at 120 dpi, so the size becomes 9 where 7 * 1.25 is
    // 8.75; hence the tolerance.
    EXPECT_NEAR(seen.button.Width(), at96.button.Width() * dpi / 96.0, 1.0) << dpi;
    EXPECT_NEAR(seen.button.Height(), at96.button.Height() * dpi / 96.0, 1.0) << dpi;
    // The texts are whole, and the message ends above the footer, which ends the client area.
    EXPECT_EQ(seen.footer_bottom, seen.client_height) << dpi;
    // A measurement of 0 would satisfy the comparisons below without proving anything.
    EXPECT_GT(seen.text_needed, 0) << dpi;
    EXPECT_LE(seen.title_needed, seen.title.Height()) << dpi;
    EXPECT_LE(seen.text_needed, seen.prompt.Height()) << dpi;
    EXPECT_LE(seen.prompt.Bottom, seen.client_height - seen.footer_height) << dpi;
  }
}

ULONGLONG ShowcaseHoldMs() {
  // Unset or not a number both give 0, which means no waiting.
  const char* hold = std::getenv("LYRA_SHOWCASE_HOLD_MS");
  return hold ? std::strtoull(hold, nullptr, 10) : 0;
}

// A diagonal gradient from the accent colour to the background, as a stand-in cover picture.
platform::Bitmap Gradient(int width, int height, TColor from, TColor to) {
  platform::Bitmap bitmap(width, height, platform::PixelFormat::Bits24);
  for (int y = 0; y < height; ++y) {
    // The pointer is fetched anew for each row, so the loop relies on nothing about row padding or
    // the order of rows in memory. Within a row a pixel takes three bytes: blue, green, red.
    uint8_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < width; ++x, row += 3) {
      // Runs from 0 in the top left corner to just under 255: for 300 by 600 the last pixel gives
      // 255 * 898 / 900 = 254.
      const int t = 255 * (x + y) / (width + height);
      row[0] = static_cast<uint8_t>((BlueOf(from) * (255 - t) + BlueOf(to) * t) / 255);
      row[1] = static_cast<uint8_t>((GreenOf(from) * (255 - t) + GreenOf(to) * t) / 255);
      row[2] = static_cast<uint8_t>((RedOf(from) * (255 - t) + RedOf(to) * t) / 255);
    }
  }
  return bitmap;
}

// Image views and a help dialog over a framework form in one theme. With LYRA_SHOWCASE_HOLD_MS set, each
// stage stays on screen that long, for screenshots.
class DialogShowcase : public testing::TestWithParam<bool> {};

TEST_P(DialogShowcase, ImageViewsAndAHelpDialogOverTheirForm) {
  const bool dark = GetParam();
  ThemeManager().SetDarkThemeMode(dark ? FXDarkSetting::ForceDark : FXDarkSetting::ForceLight);
  platform::Application app;
  auto* form = app.CreateForm<FXForm>();
  form->SetBounds(40, 40, 734, 500);
  const platform::Bitmap cover = Gradient(300, 600, ThemeManager().SystemColor().Accent, form->Color());
  auto* image = new FXImageView(form);
  image->SetParent(form);
  image->SetBounds(8, 40, 225, 433);
  image->SetDrawMode(TDrawMode::Stretch);
  image->SetPicture(&cover);
  // The same cover with opacity and mirroring set; the pixel checks below read the other view.
  auto* logo = new FXImageView(form);
  logo->SetParent(form);
  logo->SetBounds(260, 60, 80, 70);
  logo->SetOpacity(128);
  logo->SetFlipX(true);
  logo->SetPicture(&cover);
  form->Show();
  const ULONGLONG hold = ShowcaseHoldMs();
  // With no hold the loop body does not run at all. Otherwise messages are pumped so that the form
  // keeps painting while it is shown.
  const ULONGLONG until = GetTickCount64() + hold;
  while (GetTickCount64() < until)
    app.HandleMessage();
  image->InvalidateControl();
  // Asserted so that the pixel read below lies inside a buffer of the expected size.
  ASSERT_EQ(image->Buffer().Width(), 225);
  // The view shrinks 300 by 600 to 225 by 433, so (2, 2) comes from about (3, 3) of the cover,
  // where t is 1 of 255: well within the tolerance of Near.
  EXPECT_TRUE(Near(image->Buffer(), 2, 2, ThemeManager().SystemColor().Accent)) << "the cover starts at the accent";

  TestDialog dialog(form);
  dialog.SetTitle(L"Help");
  // Carriage returns alone separate the lines, with an empty line after the heading and a break at
  // the end.
  dialog.SetText(L"Uninstaller switches:\r\r-help -> Shows this information\r-silent -> Uninstalls without a window\r");
  Seen seen;
  EXPECT_EQ(dialog.ExecuteAndClick(L"Ok", seen, hold), platform::mrOk);
  EXPECT_EQ(seen.buttons.size(), 1u);
}

// The generator turns the parameter into the test name's suffix, so a failure names its theme.
INSTANTIATE_TEST_SUITE_P(Themes, DialogShowcase, testing::Values(false, true), [](const auto& info) {
  return std::string(info.param ? "Dark" : "Light");
});

}  // namespace
}  // namespace lyra
