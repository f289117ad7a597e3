/*
 * Creates real framework forms inside a test application, acts on them through their setters and
 * through Windows messages, and then reads the outcome back from the form and from the window
 * system. Small probe classes owned by the form record the theme updates, messages and scalings
 * that reach them, so a test can compare a whole history instead of a final state. The fixture
 * tests share one process-wide theme manager, which teardown puts back to light because later
 * tests expect light colours at the start. Steps that finish over time, such as the overlay fade,
 * need the message queue pumped before they can be checked.
 */
#include "lyra/forms/themed_form_win.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "lyra/form_test_support_win.h"
#include "lyra/forms/controls_win.h"
#include "lyra/forms/smoke_overlay_win.h"
#include "lyra/forms/title_bar_layout.h"
#include "lyra/forms/title_bar_panel_win.h"
#include "lyra/theme/theme_manager.h"
#include "platform/application_win.h"
#include "platform/panel_win.h"

namespace lyra {
namespace {

using form_test::PumpUntil;
using form_test::ReadLayered;
using platform::Rect;

// In both greys the three bytes are equal (0xF3 is 243, 0x20 is 32), so channel order cannot
// affect a comparison, and the transition test can read brightness from the lowest byte alone.
constexpr TColor kLightBack = 15987699;  // #F3F3F3
constexpr TColor kDarkBack = 2105376;    // #202020

// Records what the form reports and what reaches it; the handlers are set while the form is being built.
class RecordingForm : public FXForm {
 public:
  explicit RecordingForm(platform::Component* owner) : FXForm(owner) {
    SetBounds(100, 50, 734, 500);
    SetCaption(L"Recording form");
    // The handler has to be in place by the end of the constructor, because the theme is first
    // applied while the form is being built and that update must be recorded too. Set after
    // CreateForm, it would miss the first AppTheme entry that several tests expect.
    OnThemeChange = [this](platform::Component*, FXThemeType kind, bool, TColor) { kinds.push_back(kind); };
  }
  std::vector<FXThemeType> kinds;
};

// A framework component owned by the form, counting its theme updates.
class ThemeProbe : public platform::Component, public IFXComponent {
 public:
  // Tests create the probe with a plain new and never delete it; passing the form as owner is what
  // ties it to the form and lets theme updates find it.
  explicit ThemeProbe(platform::Component* owner) : platform::Component(owner) {}
  // Stores the flag as received, so the vector's size gives the number of updates and its values
  // show which kind of update each one was.
  void UpdateTheme(bool children) override { updates.push_back(children); }
  std::vector<bool> updates;
};

// A windowed child that keeps the framework messages it receives.
class MessageProbe : public platform::Panel {
 public:
  // The form serves as both owner and parent: the owner governs lifetime, while the parent makes
  // this a child window that broadcasts can reach.
  explicit MessageProbe(platform::WinControl* parent) : platform::Panel(parent) { SetParent(parent); }
  struct Received {
    UINT msg;
    WPARAM wparam;
    LPARAM lparam;
  };
  std::vector<Received> received;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wparam, LPARAM lparam) override {
    // Ordinary window messages are left out, so tests can check every recorded entry against the
    // framework's own parameter convention. The message still goes on to the base class, which
    // keeps the panel working normally.
    if (IsFrameworkMessage(msg))
      received.push_back({msg, wparam, lparam});
    return platform::Panel::WndProc(msg, wparam, lparam);
  }
};

class FXFormWinTest : public testing::Test {
 protected:
  // Runs before app_ is destroyed, so forms that still exist take part in this last switch.
  // Without it, a test that forces dark would change the starting colours of the next one.
  void TearDown() override { ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceLight); }
  platform::Application app_;
};

TEST_F(FXFormWinTest, BuildAppliesThemeFontMicaAndCreatesOneTitleBarPanel) {
  auto* form = app_.CreateForm<RecordingForm>();
  EXPECT_EQ(form->Font().Name(), L"Segoe UI");
  EXPECT_EQ(form->Font().Height(), 22);
  EXPECT_TRUE(form->MicaEffect());
  const auto layered = ReadLayered(form->Handle());
  EXPECT_TRUE(layered.layered);
  EXPECT_TRUE(layered.flags & LWA_ALPHA);
  EXPECT_EQ(layered.alpha, kMicaAlpha);
  EXPECT_EQ(form->Color(), kLightBack);
  EXPECT_EQ(form->CustomTitleBar().Colors, TitleBarColorsFor(kLightBack, ThemeManager().SystemColor().ForeGround));
  ASSERT_NE(form->TitleBarPanel(), nullptr);
  EXPECT_EQ(form->TitleBarPanel()->Owner(), form);
  // Building creates the panel but leaves it hidden and the custom title bar off; both are
  // switched on by the first Show.
  EXPECT_FALSE(form->TitleBarPanel()->Visible());
  EXPECT_FALSE(form->CustomTitleBar().Enabled);
  // The first update starts from no colour at all.
  EXPECT_EQ(form->kinds, std::vector<FXThemeType>{FXThemeType::AppTheme});
  // Turning the effect off must remove the layered style itself, not merely raise the alpha to
  // opaque.
  form->SetMicaEffect(false);
  EXPECT_FALSE(ReadLayered(form->Handle()).layered);
}

class FormWithOwnPanel : public FXForm {
 public:
  // The panel is created in the constructor, so it already exists when the build step decides
  // whether the form needs a default one.
  explicit FormWithOwnPanel(platform::Component* owner) : FXForm(owner), own(new FXTitleBarPanel(this)) {
    own->SetParent(this);
    own->SetHeight(40);
  }
  FXTitleBarPanel* own;
};

TEST_F(FXFormWinTest, AFormThatBringsItsPanelKeepsIt) {
  auto* form = app_.CreateForm<FormWithOwnPanel>();
  EXPECT_EQ(form->TitleBarPanel(), form->own);
  int panels = 0;
  // Comparing pointers shows which panel the form uses, but not whether a second one was created
  // beside it; counting the panels among the controls does.
  for (platform::Control* c : form->ControlList())
    panels += dynamic_cast<FXTitleBarPanel*>(c) != nullptr;
  EXPECT_EQ(panels, 1);
  form->Show();
  // The height comes from the form's own panel, 40, and not from kTitleBarHeight, and the custom
  // title bar settings must agree with it.
  EXPECT_EQ(form->GetTitlebarHeight(), 40);
  EXPECT_EQ(form->CustomTitleBar().Height, 40);
}

TEST_F(FXFormWinTest, AFreedTitleBarPanelGivesTheCaptionBackToTheSystem) {
  auto* form = app_.CreateForm<RecordingForm>();
  form->Show();
  ASSERT_TRUE(form->CustomTitleBar().Enabled);
  // The panel is deleted directly, without telling the form first. The form has to notice and
  // clear both of its references, the TitleBarPanel pointer and the Control in the title bar
  // settings, or later calls would use freed memory.
  delete form->TitleBarPanel();
  EXPECT_EQ(form->TitleBarPanel(), nullptr);
  EXPECT_EQ(form->CustomTitleBar().Control, nullptr);
  EXPECT_FALSE(form->CustomTitleBar().Enabled);
  EXPECT_EQ(form->GetTitlebarHeight(), 0);
  const Rect window = form_test::ScreenRect(form->WindowHandle());
  const Rect client = form_test::ClientScreenRect(form->WindowHandle());
  // A gap of at least one caption height between the window's top and the client's top shows that
  // the system caption is drawn again.
  EXPECT_GE(client.Top - window.Top, GetSystemMetrics(SM_CYCAPTION));
  // A theme update and a full-screen round trip both deal with the title bar, so they must also
  // work when no panel is left.
  form->UpdateTheme(true);
  form->SetFullScreen(true);
  form->SetFullScreen(false);
  EXPECT_EQ(form->GetBorderStyle(), platform::BorderStyle::Sizeable);
}

TEST_F(FXFormWinTest, FirstShowPutsTheTitleBarInTheCaptionStrip) {
  auto* form = app_.CreateForm<RecordingForm>();
  // A top-aligned panel shows how the title bar affects layout: it starts below the strip at
  // first, and moves up to 0 once title bar alignment is disabled.
  auto* top = new platform::Panel(form);
  top->SetParent(form);
  top->SetAlign(platform::Align::Top);
  top->SetHeight(50);
  form->Show();
  const FXTitleBarPanel* panel = form->TitleBarPanel();
  ASSERT_TRUE(form->CustomTitleBar().Enabled);
  EXPECT_TRUE(panel->Visible());
  EXPECT_EQ(panel->BoundsRect(), Rect::FromSize(0, 0, form->ClientWidth(), kTitleBarHeight));
  EXPECT_EQ(form->GetTitlebarHeight(), kTitleBarHeight);
  // The client area reaches up to the frame's top edge: no system caption is left above the panel.
  const Rect window = form_test::ScreenRect(form->WindowHandle());
  const Rect client = form_test::ClientScreenRect(form->WindowHandle());
  EXPECT_LT(client.Top - window.Top, GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(top->Top(), kTitleBarHeight);
  form->SetDisableTitlebarAlign(true);
  EXPECT_EQ(top->Top(), 0);
  // Shown again: the title bar is not switched on a second time and the theme is not applied again.
  const size_t kinds = form->kinds.size();
  form->Hide();
  form->Show();
  EXPECT_EQ(form->kinds.size(), kinds);
}

TEST_F(FXFormWinTest, TheTitleBarAnswersAsCaptionSystemMenuAndButtons) {
  auto* form = app_.CreateForm<RecordingForm>();
  // Three border icons give three caption buttons. The count is asserted before the buttons are
  // indexed, and index 0 is the close button.
  form->SetBorderIcons(platform::BorderIconSystemMenu | platform::BorderIconMinimize | platform::BorderIconMaximize);
  form->Show();
  FXTitleBarPanel* panel = form->TitleBarPanel();
  const FXTitleBarLayout layout = panel->Layout();
  ASSERT_EQ(layout.Buttons.size(), 3u);
  // WM_NCHITTEST carries screen coordinates, while the cases use client ones. The title bar panel
  // sits at the client origin, so one offset serves both the form and the panel.
  const platform::Point origin = form->ClientToScreen({0, 0});
  const auto form_hit = [&](int x, int y) {
    return SendMessageW(form->WindowHandle(), WM_NCHITTEST, 0, MAKELPARAM(origin.X + x, origin.Y + y));
  };
  const auto panel_hit = [&](int x, int y) {
    return SendMessageW(panel->WindowHandle(), WM_NCHITTEST, 0, MAKELPARAM(origin.X + x, origin.Y + y));
  };
  const int middle = kTitleBarHeight / 2;
  const Rect close = layout.Buttons[0].Rect;
  // Where the panel answers HTTRANSPARENT, Windows passes the hit to the form below, whose
  // HTCAPTION or HTSYSMENU then gives system dragging or the window menu. Over the buttons both
  // answer HTCLIENT, so the panel itself receives the mouse messages.
  const struct {
    int x, y;
    LRESULT form, panel;
  } cases[] = {
      {300, middle, HTCAPTION, HTTRANSPARENT},
      {layout.Icon.Left + 2, middle, HTSYSMENU, HTTRANSPARENT},
      {close.Left + 5, middle, HTCLIENT, HTCLIENT},
      {layout.Buttons[2].Rect.Left + 1, middle, HTCLIENT, HTCLIENT},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(form_hit(c.x, c.y), c.form) << c.x << "," << c.y;
    EXPECT_EQ(panel_hit(c.x, c.y), c.panel) << c.x << "," << c.y;
  }
  EXPECT_EQ(form_hit(300, kTitleBarHeight + 10), HTCLIENT);
}

TEST_F(FXFormWinTest, PressingTheCloseButtonClosesTheForm) {
  auto* main = app_.CreateForm<RecordingForm>();
  // Two forms are open so that the test can tell closing the pressed form from closing everything:
  // the other one must stay visible.
  auto* form = app_.CreateForm<RecordingForm>();
  bool asked = false;
  form->OnCloseQuery = [&](platform::Form&, bool&) { asked = true; };
  form->Show();
  main->Show();
  FXTitleBarPanel* panel = form->TitleBarPanel();
  const Rect close = panel->Layout().Buttons.at(0).Rect;
  // Mouse messages take coordinates relative to the panel's client area, unlike the screen
  // coordinates of the hit test.
  const LPARAM at = MAKELPARAM(close.Left + close.Width() / 2, close.Height() / 2);
  // The messages are posted, so they wait in the queue in this order until PumpUntil dispatches
  // them. The move comes first, as it would with a real pointer.
  PostMessageW(panel->WindowHandle(), WM_MOUSEMOVE, 0, at);
  PostMessageW(panel->WindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(panel->WindowHandle(), WM_LBUTTONUP, 0, at);
  EXPECT_TRUE(PumpUntil([&] { return !form->Visible(); }));
  EXPECT_TRUE(asked);
  EXPECT_TRUE(main->Visible());
}

TEST_F(FXFormWinTest, ThemeUpdatesReportTheirKindAndReachOwnedComponents) {
  auto* form = app_.CreateForm<RecordingForm>();
  auto* probe = new ThemeProbe(form);
  // An update without children recolours only the form, so the probe stays empty; the next call,
  // with true, is the first one to reach it.
  form->UpdateTheme(false);
  EXPECT_TRUE(probe->updates.empty());
  form->UpdateTheme(true);
  EXPECT_EQ(probe->updates, std::vector<bool>{true});
  ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceDark);
  EXPECT_EQ(form->Color(), kDarkBack);
  EXPECT_EQ(form->CustomTitleBar().Colors, TitleBarColorsFor(kDarkBack, 16777215));
  EXPECT_EQ(form->Font().Color(), 16777215u);
  EXPECT_EQ(probe->updates.size(), 2u);
  // One entry per update: AppTheme from the build, Redraw for each of the two direct calls, and
  // AppTheme from the switch to dark. The probe has only two entries, since it was created after
  // the build and skipped by the first call.
  const std::vector<FXThemeType> expected{FXThemeType::AppTheme, FXThemeType::Redraw, FXThemeType::Redraw,
                                          FXThemeType::AppTheme};
  EXPECT_EQ(form->kinds, expected);
}

TEST_F(FXFormWinTest, CustomColoursFollowTheirOwnPairInEachTheme) {
  auto* form = app_.CreateForm<RecordingForm>();
  FXColorSets& colors = form->CustomColors();
  colors.SetLightBackGround(16777215);
  colors.SetLightForeGround(255);
  // The three bytes differ, so swapped channels would show up in the comparison below.
  colors.SetDarkBackGround(0x332211);
  colors.SetDarkForeGround(0x00FF00);
  // No UpdateTheme call follows, so the light pair must already be in effect on the form once the
  // set is enabled.
  colors.SetEnabled(true);
  EXPECT_EQ(form->Color(), 16777215u);
  EXPECT_EQ(form->Font().Color(), 255u);
  ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceDark);
  EXPECT_EQ(form->Color(), 0x332211u);
  EXPECT_EQ(form->CustomTitleBar().Colors.ForegroundColor, 0x00FF00u);
}

TEST_F(FXFormWinTest, TheColorizationMessageRecoloursTheForm) {
  auto* form = app_.CreateForm<RecordingForm>();
  auto* probe = new ThemeProbe(form);
  // Drops the entry from the build, so whatever is found afterwards was caused by the message.
  // SendMessageW returns only after the form has handled it, so no pumping is needed.
  form->kinds.clear();
  SendMessageW(form->Handle(), 0x0320, 0, 0);
  ASSERT_FALSE(form->kinds.empty());
  EXPECT_EQ(form->kinds.back(), FXThemeType::Redraw);
  EXPECT_FALSE(probe->updates.empty());
  EXPECT_TRUE(probe->updates.back());
}

TEST_F(FXFormWinTest, MovingAndResizingAreBroadcastToTheChildren) {
  auto* form = app_.CreateForm<RecordingForm>();
  auto* probe = new MessageProbe(form);
  int moves = 0;
  form->OnMove = [&](FXForm&) { ++moves; };
  form->Show();
  // Showing the form may broadcast as well; clearing here leaves only what the two SetBounds calls
  // cause.
  probe->received.clear();
  // The first call changes only the position, since 734 x 500 is the size set in the constructor;
  // the second changes only the size.
  form->SetBounds(140, 60, 734, 500);
  form->SetBounds(140, 60, 760, 520);
  EXPECT_GE(moves, 1);
  bool moved = false;
  bool resized = false;
  // Every framework message the child received must carry zero and the sending form's pointer. How
  // many arrive is left open; only one of each kind is required.
  for (const auto& r : probe->received) {
    EXPECT_EQ(r.wparam, 0u);
    EXPECT_EQ(r.lparam, reinterpret_cast<LPARAM>(form));
    moved |= r.msg == FXM_FORM_MOVED;
    resized |= r.msg == FXM_FORM_RESIZED;
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(resized);
}

TEST_F(FXFormWinTest, TheOverlayCoversTheFormAndFreezesItsSize) {
  auto* form = app_.CreateForm<RecordingForm>();
  form->Show();
  FXSmokeOverlay* overlay = form->SmokeOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->Visible());
  form->SetSmokeEffect(true);
  ASSERT_TRUE(overlay->Visible());
  HWND hwnd = overlay->WindowHandle();
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_EQ(form_test::ScreenRect(hwnd), form_test::ClientScreenRect(form->WindowHandle()));
  const auto layered = ReadLayered(hwnd);
  EXPECT_TRUE(layered.layered);
  EXPECT_EQ(layered.alpha, kSmokeAlpha);
  EXPECT_EQ(overlay->Color(), 0u);
  // While the effect is on, the overlay refuses to close, so a close request aimed at it cannot
  // uncover the form.
  EXPECT_FALSE(overlay->CloseQuery());

  const Rect before = form_test::ScreenRect(form->WindowHandle());
  form->SetBounds(before.Left, before.Top, before.Width() + 100, before.Height() + 80);
  // With the overlay up, the minimum and maximum tracking sizes both equal the current size, which
  // leaves a border drag no room. The SetBounds call above must likewise leave the window
  // rectangle as it was.
  MINMAXINFO info{};
  SendMessageW(form->WindowHandle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(form_test::ScreenRect(form->WindowHandle()), before);
  EXPECT_EQ(form->Width(), before.Width());
  EXPECT_EQ(info.ptMinTrackSize.x, before.Width());
  EXPECT_EQ(info.ptMaxTrackSize.x, before.Width());
  EXPECT_EQ(info.ptMinTrackSize.y, before.Height());
  EXPECT_EQ(info.ptMaxTrackSize.y, before.Height());
  // Moving stays possible.
  form->SetBounds(before.Left + 10, before.Top, before.Width(), before.Height());
  EXPECT_EQ(form->Left(), before.Left + 10);

  form->SetSmokeEffect(false);
  // Closing is permitted at once, but the overlay stays visible until its fade ends, so hiding has
  // to be waited for. The window is only hidden, which is why its alpha can still be read through
  // the saved handle.
  EXPECT_TRUE(overlay->CloseQuery());
  EXPECT_TRUE(PumpUntil([&] { return !overlay->Visible(); }));
  EXPECT_EQ(ReadLayered(hwnd).alpha, 0);
  form->SetBounds(before.Left, before.Top, before.Width() + 100, before.Height());
  EXPECT_EQ(form->Width(), before.Width() + 100);
}

TEST_F(FXFormWinTest, ActivatingTheFormGivesTheVisibleOverlayTheFocus) {
  auto* form = app_.CreateForm<RecordingForm>();
  auto* field = new platform::Panel(form);
  field->SetParent(form);
  field->SetBounds(10, 60, 100, 30);
  form->Show();
  form->SetActiveControl(field);
  // WM_ACTIVATE is sent directly, so the result does not depend on whether the desktop really
  // activates the test window. This first round is the baseline: without an overlay, the active
  // control gets the focus.
  SendMessageW(form->WindowHandle(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(GetFocus(), field->WindowHandle());
  form->SetSmokeEffect(true);
  // The active control is still the field, yet the visible overlay takes precedence, which keeps
  // keyboard input away from the covered controls.
  SendMessageW(form->WindowHandle(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(GetFocus(), form->SmokeOverlay()->WindowHandle());
}

TEST_F(FXFormWinTest, TurningTheOverlayOnDuringItsFadeStopsTheFade) {
  auto* form = app_.CreateForm<RecordingForm>();
  form->Show();
  form->SetSmokeEffect(true);
  form->SetSmokeEffect(false);
  form->SetSmokeEffect(true);
  FXSmokeOverlay* overlay = form->SmokeOverlay();
  EXPECT_TRUE(overlay->Visible());
  EXPECT_EQ(ReadLayered(overlay->WindowHandle()).alpha, kSmokeAlpha);
  // The checks are repeated after pumping, because a fade step left pending by the second call
  // would lower the alpha or hide the overlay only now.
  form_test::PumpFor(300);
  EXPECT_TRUE(overlay->Visible());
  EXPECT_EQ(ReadLayered(overlay->WindowHandle()).alpha, kSmokeAlpha);
}

TEST_F(FXFormWinTest, DestroyingTheFormDuringTheFadeIsSafe) {
  auto* form = app_.CreateForm<RecordingForm>();
  form->Show();
  form->SetSmokeEffect(true);
  HWND overlay = form->SmokeOverlay()->WindowHandle();
  form->SetSmokeEffect(false);
  // The weak reference is taken while the form still exists. Pumping after the delete gives any
  // leftover fade step the chance to run, and the overlay's window must have gone together with
  // the form.
  auto weak = form->MakeWeak(form);
  delete form;
  form_test::PumpFor(300);
  EXPECT_FALSE(weak.Get());
  EXPECT_FALSE(IsWindow(overlay));
}

// The name becomes the suffix of the generated test name, so it may hold only letters, digits and
// underscores.
struct OverlayMode {
  const char* name;
  bool as_child;
};

// Needs no theme reset in a teardown, since the test never changes the theme.
class SmokeOverlayModeTest : public testing::TestWithParam<OverlayMode> {
 protected:
  platform::Application app_;
};

TEST_P(SmokeOverlayModeTest, KeepsOverTheClientAreaOfItsForm) {
  auto* form = app_.CreateForm<RecordingForm>();
  form->Show();
  // This overlay is separate from the form's own and lives on the stack, so the test performs the
  // building, fitting and showing itself. It is destroyed at the end of the test body, before app_
  // goes.
  FXSmokeOverlay overlay(*form, GetParam().as_child);
  overlay.FinishBuild();
  overlay.FitToHost();
  overlay.Show();
  HWND hwnd = overlay.WindowHandle();
  if (GetParam().as_child) {
    EXPECT_EQ(GetParent(hwnd), form->WindowHandle());
    // GetParent also returns the owner of a popup window, so the style bit is needed to tell a
    // true child from an owned popup.
    EXPECT_TRUE(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD);
  } else {
    EXPECT_EQ(GetWindow(hwnd, GW_OWNER), form->WindowHandle());
    EXPECT_FALSE(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD);
  }
  EXPECT_EQ(ReadLayered(hwnd).alpha, kSmokeAlpha);
  EXPECT_EQ(form_test::ScreenRect(hwnd), form_test::ClientScreenRect(form->WindowHandle()));
  // Only the position changes. A child moves along with its parent, while an owned popup stays
  // where it was on screen until FitToHost places it again; after the call both modes must match
  // the client area.
  form->SetBounds(form->Left() + 30, form->Top() + 20, form->Width(), form->Height());
  overlay.FitToHost();
  EXPECT_EQ(form_test::ScreenRect(hwnd), form_test::ClientScreenRect(form->WindowHandle()));
}

INSTANTIATE_TEST_SUITE_P(Modes,
                         SmokeOverlayModeTest,
                         testing::Values(OverlayMode{"Child", true}, OverlayMode{"OwnedPopup", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FXFormWinTest, FullScreenTwiceThenOffRestoresTheFirstBounds) {
  auto* form = app_.CreateForm<RecordingForm>();
  form->Show();
  const Rect before = form->BoundsRect();
  form->SetFullScreen(true);
  MONITORINFO info{};
  // GetMonitorInfoW fails unless the structure's size is filled in first.
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(form->WindowHandle(), MONITOR_DEFAULTTONEAREST), &info);
  // The target is rcMonitor, the whole monitor, and not the work area, so the form covers the
  // taskbar as well.
  EXPECT_EQ(form->BoundsRect(),
            platform::Rect({info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom}));
  EXPECT_EQ(form->GetBorderStyle(), platform::BorderStyle::None);
  EXPECT_FALSE(form->CustomTitleBar().Enabled);
  // The repeated call must not save the bounds again: they are the monitor's by now, and leaving
  // full screen would then restore those instead of the original rectangle.
  form->SetFullScreen(true);
  form->SetFullScreen(false);
  EXPECT_EQ(form->BoundsRect(), before);
  EXPECT_EQ(form->GetBorderStyle(), platform::BorderStyle::Sizeable);
  EXPECT_TRUE(form->CustomTitleBar().Enabled);
  EXPECT_TRUE(form->TitleBarPanel()->Visible());
}

TEST_F(FXFormWinTest, TheWindowUpdateLockStopsDrawingUntilReleased) {
  auto* form = app_.CreateForm<RecordingForm>();
  form->Show();
  HWND hwnd = form->WindowHandle();
  form->SetWindowUpdateLocked(true);
  EXPECT_TRUE(form->WindowUpdateLocked());
  // The redraw switch keeps the window on screen but out of drawing, which the visible style shows.
  EXPECT_FALSE(GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE);
  // A theme update during the lock must not switch drawing back on; only the explicit release may
  // do that.
  form->UpdateTheme(true);
  EXPECT_FALSE(GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE);
  form->SetWindowUpdateLocked(false);
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE);
}

// Records the form's colour at each update of its owned components, which the transition runs per step.
class ColorTrail : public platform::Component, public IFXComponent {
 public:
  // The form owns this object, so the plain pointer back to it is not kept beyond the form's
  // lifetime.
  ColorTrail(FXForm* form) : platform::Component(form), form_(form) {}
  void UpdateTheme(bool) override { colors.push_back(form_->Color()); }
  std::vector<TColor> colors;

 private:
  FXForm* form_;
};

TEST_F(FXFormWinTest, TheAnimatedTransitionBlendsInSteps) {
  auto* form = app_.CreateForm<RecordingForm>();
  form->Show();
  form->SetAllowThemeChangeAnimation(true);
  auto* trail = new ColorTrail(form);
  // The call returns only when the transition is complete, so the final colour can be checked
  // straight away without pumping.
  ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceDark);
  EXPECT_EQ(form->Color(), kDarkBack);
  ASSERT_GE(trail->colors.size(), 3u);
  EXPECT_EQ(trail->colors.back(), kDarkBack);
  // Steps in between, darkening as they go.
  int between = 0;
  // Compares each colour with its successor, stopping one short of the end. The low byte goes from
  // 243 down to 32 and may stay level but never rise: a trail of 243, 137, 32 would pass with one
  // step in between.
  for (size_t i = 0; i + 1 < trail->colors.size(); ++i) {
    const TColor c = trail->colors[i];
    if (c != kLightBack && c != kDarkBack)
      ++between;
    EXPECT_GE(c & 0xFF, trail->colors[i + 1] & 0xFF);
  }
  EXPECT_GT(between, 0);
  EXPECT_EQ(form->CustomTitleBar().Colors.BackgroundColor, kDarkBack);
}

TEST_F(FXFormWinTest, AFormDestroyedDuringItsTransitionStopsIt) {
  auto* form = app_.CreateForm<RecordingForm>();
  form->Show();
  form->SetAllowThemeChangeAnimation(true);
  // Freed by the messages that the first step of the transition processes.
  form->Release();
  // Release defers the deletion, so the form can still hand out a weak reference here.
  auto weak = form->MakeWeak(form);
  ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceDark);
  // The switch has to return normally although the form vanished inside it, and the manager must
  // still end up in the dark theme.
  EXPECT_FALSE(weak.Get());
  EXPECT_TRUE(ThemeManager().DarkTheme());
}

// Without an application object the theme manager walks the form layer's own list of framework forms.
TEST(FXFormListWinTest, FormsWithoutAnApplicationAreNotifiedAndLeaveTheListWhenFreed) {
  // With no application to own them, the forms are held by unique_ptr, and the list is expected in
  // order of creation.
  std::unique_ptr<RecordingForm> first(platform::BuildForm<RecordingForm>(nullptr));
  std::unique_ptr<RecordingForm> second(platform::BuildForm<RecordingForm>(nullptr));
  const std::vector<platform::Component*> listed = ApplicationForms();
  EXPECT_EQ(listed, (std::vector<platform::Component*>{first.get(), second.get()}));
  // Freeing the form must remove it from the list at once, because the theme switch below visits
  // every listed form and would otherwise reach a deleted one.
  second.reset();
  EXPECT_EQ(ApplicationForms(), std::vector<platform::Component*>{first.get()});
  ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceDark);
  EXPECT_EQ(first->Color(), kDarkBack);
  EXPECT_EQ(first->kinds.back(), FXThemeType::AppTheme);
  // This test does not use the fixture, so it returns the shared theme manager to light itself.
  ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceLight);
  EXPECT_EQ(first->Color(), kLightBack);
}

// Records the scaling that reaches a framework control.
class ScaleProbe : public FXWindowsControl {
 public:
  explicit ScaleProbe(platform::WinControl* parent) : FXWindowsControl(parent) { SetParent(parent); }
  std::vector<float> scalings;

 protected:
  void ScaleChanged(float Scaling) override {
    // The base class applies the scaling first; the probe only records the factor.
    FXWindowsControl::ScaleChanged(Scaling);
    scalings.push_back(Scaling);
  }
};

TEST_F(FXFormWinTest, ADpiChangeScalesTheTitleBarAndReachesTheControls) {
  auto* form = app_.CreateForm<RecordingForm>();
  auto* probe = new ScaleProbe(form);
  probe->SetBounds(20, 60, 100, 40);
  form->Show();
  HDC screen = GetDC(nullptr);
  // The expected values are derived from the screen's real DPI, so the test does not assume 96. At
  // 96 the new value is 144, a factor of 1.5, and the probe's bounds 20, 60, 100, 40 become 30,
  // 90, 150, 60.
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  const int wanted = dpi * 3 / 2;
  // Inside the test screen's work area (1280 x 800): the suggestion is taken as it is.
  RECT suggested{120, 30, 120 + 1101, 30 + 750};
  // Windows passes the new DPI in both halves of wparam and a suggested window rectangle in
  // lparam. The suggested 1101 x 750 is the form's 734 x 500 times 1.5.
  SendMessageW(form->WindowHandle(), WM_DPICHANGED, MAKEWPARAM(wanted, wanted), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(form->BoundsRect(), Rect::FromSize(120, 30, 1101, 750));
  EXPECT_EQ(form->TitleBarPanel()->Height(), MulDiv(kTitleBarHeight, wanted, dpi));
  EXPECT_EQ(probe->BoundsRect(), Rect::FromSize(MulDiv(20, wanted, dpi), MulDiv(60, wanted, dpi),
                                                MulDiv(100, wanted, dpi), MulDiv(40, wanted, dpi)));
  // Exactly one notification is expected, carrying the ratio of new to old DPI rather than the DPI
  // itself.
  ASSERT_EQ(probe->scalings.size(), 1u);
  EXPECT_FLOAT_EQ(probe->scalings[0], static_cast<float>(wanted) / static_cast<float>(dpi));
  // The same DPI again changes nothing.
  SendMessageW(form->WindowHandle(), WM_DPICHANGED, MAKEWPARAM(wanted, wanted), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(probe->scalings.size(), 1u);
}

}  // namespace
}  // namespace lyra
