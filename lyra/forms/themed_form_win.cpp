/*
 * Runs a themed top-level window: it takes its colours from the theme manager or a custom set,
 * moves the caption into the client area for a panel to draw, and can cover itself with a fading
 * dark overlay. Loaded calls InitForm once to create the overlay and find or create the panel; the
 * first DoShow then switches the title bar on. UpdateTheme applies colours in one step or through
 * RunThemeTransition, under a counted drawing lock. Event handlers and processed messages may
 * destroy the form midway, so methods that run them hold a lifetime token or weak reference and
 * test it afterwards.
 */
#include "lyra/forms/themed_form_win.h"

#include <algorithm>
#include <vector>

#include "lyra/animation/async_anim.h"
#include "lyra/animation/int_ani.h"
#include "lyra/animation/system_animation_host_win.h"
#include "lyra/controls/tooltip_win.h"
#include "lyra/core/file_utils_win.h"
#include "lyra/forms/accessible_description.h"
#include "lyra/forms/form_rules.h"
#include "lyra/forms/smoke_overlay_win.h"
#include "lyra/forms/title_bar_panel_win.h"
#include "lyra/theme/colors.h"
#include "lyra/theme/theme_manager.h"
#include "lyra/theme/theme_walk.h"
#include "platform/application_win.h"

namespace lyra {

namespace {

constexpr UINT kColorizationChanged = 0x0320;  // WM_DWMCOLORIZATIONCOLORCHANGED
constexpr float kThemeAnimationSeconds = 0.2f;
// Eight steps over 0.2 seconds come to about 25 ms a step.
constexpr int kThemeAnimationSteps = 8;
constexpr unsigned kSmokeFadeMs = 100;

// The first form built installs the form layer's list for the theme manager, used when no application
// object exists; with one, the manager walks the application's own list.
std::vector<FXForm*>& FrameworkForms() {
  static std::vector<FXForm*> forms;
  return forms;
}

void JoinFormList(FXForm* Form) {
  std::vector<FXForm*>& forms = FrameworkForms();
  // Tested before the push, while the list can still be empty. The installed function returns a
  // copy of the pointers, so a caller can walk it while forms join or leave.
  if (forms.empty() && ApplicationForms().empty()) {
    SetApplicationFormList(
        [] { return std::vector<platform::Component*>(FrameworkForms().begin(), FrameworkForms().end()); });
  }
  forms.push_back(Form);
}

// The list holds plain pointers, so a form has to be taken out before it is destroyed. A form that
// is not in the list changes nothing.
void LeaveFormList(FXForm* Form) {
  std::vector<FXForm*>& forms = FrameworkForms();
  forms.erase(std::remove(forms.begin(), forms.end(), Form), forms.end());
}

}  // namespace

// The colours are stored even when no panel is attached; only the repaint needs one.
void ApplyTitleBarColors(FXForm& Form, TColor Back, TColor Fore) {
  Form.title_bar_.Colors = TitleBarColorsFor(Back, Fore);
  if (FXTitleBarPanel* panel = Form.title_bar_.Control)
    panel->Invalidate();
}

// The overlay and the title bar panel do not exist until InitForm has run, which is why the other
// methods test both pointers for null.
FXForm::FXForm(platform::Component* AOwner)
    : platform::Form(AOwner),
      custom_colors_(std::make_unique<FXColorSets>(this, false)),
      draw_colors_(std::make_unique<FXColorSet>(ThemeManager().SystemColorSet(), ThemeManager().DarkTheme())) {
  JoinFormList(this);
}

FXForm::~FXForm() {
  LeaveFormList(this);
  // The fade first: its last steps may still reach for the overlay.
  smoke_animation_.reset();
  smoke_.reset();
  // Covers a drawing lock still held at destruction, so the window is not left with redrawing
  // switched off.
  if (redraw_switched_off_ && WindowHandle())
    SendMessageW(WindowHandle(), WM_SETREDRAW, TRUE, 0);
}

void FXForm::Loaded() {
  platform::Form::Loaded();
  if (form_initialized_)
    return;
  // Set before the call, so a nested Loaded cannot build the form a second time.
  form_initialized_ = true;
  InitForm();
}

void FXForm::InitForm() {
  disable_titlebar_align_ = false;
  FXThemeManager& theme = ThemeManager();
  platform::Font font = Font();
  font.SetName(theme.FormFont());
  font.SetHeight(theme.FormFontHeight());
  SetFont(font);
  SetMicaEffect(true);
  // The shell shows the program's icon for the window, as the title bar does.
  SetIconResource(platform::kProgramIconResource);
  smoke_ = std::make_unique<FXSmokeOverlay>(*this, FXSmokeOverlay::LayeredChildWindowsAvailable());
  smoke_->FinishBuild();
  allow_theme_change_anim_ = false;
  titlebar_initialized_ = false;
  enable_titlebar_ = GetWindowsVersion() >= 6.0f;
  if (enable_titlebar_) {
    title_bar_control_ = nullptr;
    // The first title bar panel already placed on the form is reused. Otherwise the form creates
    // one and owns it, and Notification clears the pointers when a panel is removed.
    for (platform::Control* child : ControlList()) {
      if (auto* panel = dynamic_cast<FXTitleBarPanel*>(child)) {
        title_bar_control_ = panel;
        break;
      }
    }
    if (!title_bar_control_) {
      title_bar_control_ = new FXTitleBarPanel(this);
      title_bar_control_->SetParent(this);
    }
    // Hidden until the title bar is switched on at the first show.
    title_bar_control_->SetVisible(false);
    if (!title_bar_.Control)
      title_bar_.Control = title_bar_control_;
  } else {
    // Nothing to switch on here, so DoShow is told that the work is done.
    titlebar_initialized_ = true;
  }
  // Animation was turned off above, so the first colour is set in one step instead of blending
  // from the initial dest_color_ of 0.
  UpdateTheme(false);
  Realign();
}

void FXForm::Notification(platform::Component* Component, platform::ComponentOperation Operation) {
  platform::Form::Notification(Component, Operation);
  if (Operation != platform::ComponentOperation::Remove || !Component)
    return;
  if (Component == title_bar_control_)
    title_bar_control_ = nullptr;
  if (Component == title_bar_.Control) {
    title_bar_.Control = nullptr;
    // With Enabled off, TitleBarReplacesCaption answers false, and the frame change that follows
    // gives the window its system caption back.
    title_bar_.Enabled = false;
    ApplyFrame();
  }
}

void FXForm::DoShow() {
  // The show handler may destroy the form, so the token is tested before the members are read.
  const auto token = LifetimeToken();
  platform::Form::DoShow();
  if (token.expired() || titlebar_initialized_)
    return;
  SwitchTitleBar(true);
  titlebar_initialized_ = true;
  UpdateTheme(false);
}

bool FXForm::TitleBarReplacesCaption() const {
  if (!title_bar_.Enabled || !WindowHandle())
    return false;
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together, so a plain non-zero test would
  // also accept a window that has only a border.
  return (GetWindowLongW(WindowHandle(), GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
}

void FXForm::SwitchTitleBar(bool On) {
  if (!enable_titlebar_ || !title_bar_control_)
    return;
  title_bar_.Enabled = On;
  if (On) {
    title_bar_.SystemButtons = false;
    title_bar_.SystemColors = false;
    title_bar_.SystemHeight = false;
    title_bar_.Height = title_bar_control_->Height();
    title_bar_.Control = title_bar_control_;
  }
  title_bar_control_->SetVisible(On);
  // Comes after Enabled has changed, because the frame calculation in WndProc reads it.
  ApplyFrame();
}

void FXForm::ApplyFrame() {
  if (HWND hwnd = WindowHandle()) {
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE although neither size nor position
    // changes; without it the old client area would stay until the next resize.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  Realign();
  if (smoke_ && smoke_->Visible())
    smoke_->FitToHost();
}

bool FXForm::IsResizable() const {
  const platform::BorderStyle style = GetBorderStyle();
  return style == platform::BorderStyle::Sizeable || style == platform::BorderStyle::SizeToolWin;
}

int FXForm::GetTitlebarHeight() const {
  int height = 0;
  for (platform::Control* child : ControlList()) {
    if (dynamic_cast<FXTitleBarPanel*>(child))
      height = child->Height();
  }
  return height;
}

void FXForm::AdjustClientRect(platform::Rect& Rect) {
  platform::Form::AdjustClientRect(Rect);
  // The title bar lies inside the client area; aligned controls start below it unless told otherwise.
  if (title_bar_.Enabled && title_bar_control_ && !disable_titlebar_align_) {
    // The limit keeps the rectangle from turning inside out: with Top 0, Bottom 20 and a bar 32
    // high, Top becomes 20 and the area is empty.
    Rect.Top = std::min(Rect.Bottom, Rect.Top + title_bar_control_->Height());
  }
}

void FXForm::AlignControls(platform::Rect& Rect) {
  platform::Form::AlignControls(Rect);
  // Placed after the platform's alignment, across the full client width in the strip that
  // AdjustClientRect leaves free. A panel moved to another parent is left alone.
  if (title_bar_control_ && title_bar_control_->Parent() == this) {
    title_bar_control_->SetBounds(0, 0, ClientWidth(), title_bar_control_->Height());
  }
}

void FXForm::SetDisableTitlebarAlign(bool Value) {
  if (Value == disable_titlebar_align_)
    return;
  disable_titlebar_align_ = Value;
  Realign();
}

void FXForm::SetMicaEffect(bool Value) {
  // This test also protects the saved blend values: switching on twice would otherwise store
  // kMicaAlpha as the state to go back to.
  if (Value == mica_effect_)
    return;
  mica_effect_ = Value;
  if (Value) {
    post_mica_blend_ = AlphaBlend();
    post_mica_blend_value_ = AlphaBlendValue();
    SetAlphaBlend(true);
    SetAlphaBlendValue(kMicaAlpha);
  } else {
    SetAlphaBlendValue(post_mica_blend_value_);
    SetAlphaBlend(post_mica_blend_);
  }
}

// Locks nest, and only the outermost one touches the window. A hidden window is skipped because
// switching redraw on again would mark it visible; redraw_switched_off_ records whether there is
// anything to undo.
void FXForm::LockDrawing() {
  if (draw_lock_count_++ > 0)
    return;
  HWND hwnd = WindowHandle();
  if (hwnd && IsWindowVisible(hwnd)) {
    SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
    redraw_switched_off_ = true;
  }
}

void FXForm::UnlockDrawing() {
  // An unlock without a lock is ignored. After two locks the first unlock brings the count from 2
  // to 1 and returns; the second reaches 0 and goes on.
  if (draw_lock_count_ == 0 || --draw_lock_count_ > 0)
    return;
  if (!redraw_switched_off_)
    return;
  redraw_switched_off_ = false;
  if (HWND hwnd = WindowHandle()) {
    SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
    // What was not painted while redraw was off is not made up for by itself, so the frame and all
    // child windows are invalidated.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
}

void FXForm::SetWindowUpdateLocked(bool Value) {
  // Repeating the same value must not count again, or the locks and unlocks would no longer pair
  // up.
  if (Value == window_update_lock_)
    return;
  window_update_lock_ = Value;
  if (Value) {
    LockDrawing();
  } else {
    UnlockDrawing();
  }
}

// Walks the components the form owns, whereas FXPanelBase walks its child controls.
void FXForm::UpdateOwnedComponents(bool UpdateChildren) {
  if (UpdateChildren)
    HandThemeChange(ComponentList(), LifetimeToken(), UpdateChildren);
}

void FXForm::ProcessPendingMessages() {
  if (platform::Application* app = platform::Application::Current()) {
    app->ProcessMessages();
    return;
  }
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // PeekMessageW has already removed WM_QUIT from the queue, so it is posted again for the
      // outer message loop to see.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The animation is a local object and its callback refers to it, so this method relies on Start
// coming back only when the steps are over. The form may be destroyed during any step, hence the
// weak reference.
void FXForm::RunThemeTransition(TColor Previous, TColor Foreground) {
  const auto self = MakeWeak(this);
  FXAsyncIntAnim animation(SystemAnimationHost());
  animation.SetDuration(kThemeAnimationSeconds);
  animation.Kind = FXAnimationKind::Exponential;
  animation.SetSteps(kThemeAnimationSteps);
  animation.StartValue = 0;
  animation.EndValue = 255;
  animation.OnValue = [&animation, self, Previous, Foreground](int value) {
    FXForm* form = self.Get();
    if (!form) {
      animation.Stop();
      return;
    }
    // The target is read from the form at each step, so if a nested UpdateTheme changes
    // dest_color_, the remaining steps head for the new colour.
    const TColor color = BlendColors(Previous, form->dest_color_, value);
    if (color == form->Color())
      return;
    form->LockDrawing();
    form->SetColor(color);
    if (form->enable_titlebar_)
      ApplyTitleBarColors(*form, color, Foreground);
    form->UpdateOwnedComponents(true);
    // No unlock on this way out: the lock count went with the form.
    if (!self.Get()) {
      animation.Stop();
      return;
    }
    form->Invalidate();
    form->UnlockDrawing();
    // Lets the step be painted before the next one. It can also run any other handler, including
    // one that destroys the form.
    form->ProcessPendingMessages();
    if (!self.Get())
      animation.Stop();
  };
  theme_animating_ = true;
  animation.Start();
  if (FXForm* form = self.Get())
    form->theme_animating_ = false;
}

// Resolves the colours, applies them to the form, then to the owned components, and calls
// OnThemeChange last. The early returns leave the lock alone because they are taken only when the
// form no longer exists.
void FXForm::UpdateTheme(bool UpdateChildren) {
  const auto self = MakeWeak(this);
  FXThemeManager& theme = ThemeManager();
  LockDrawing();
  TColor background;
  TColor foreground;
  if (custom_colors_->Enabled()) {
    background = ThemeColorOf(*custom_colors_, 2);
    foreground = ThemeColorOf(*custom_colors_, 1);
  } else {
    background = theme.SystemColor().BackGround;
    foreground = theme.SystemColor().ForeGround;
  }
  draw_colors_->BackGround = background;
  draw_colors_->ForeGround = foreground;
  // Read before dest_color_ is overwritten, since it decides the kind of change and is the colour
  // the transition starts from.
  const TColor previous = dest_color_;
  const FXThemeType kind = ThemeChangeKind(previous, background);
  if (platform::Application* app = platform::Application::Current()) {
    if (theme.DarkTheme()) {
      app->SetHintWindowClass<FXDarkTooltip>();
    } else {
      app->SetHintWindowClass<FXLightTooltip>();
    }
  }
  dest_color_ = background;
  // The transition shows its steps, so drawing is unlocked while it runs; a nested update (from the
  // messages its steps process) jumps to its colour.
  if (Visible() && allow_theme_change_anim_ && !theme_animating_ && previous != background) {
    // Releases only this method's own lock. If SetWindowUpdateLocked holds another, the count
    // stays above zero and the steps are not shown.
    UnlockDrawing();
    RunThemeTransition(previous, foreground);
    if (!self.Get())
      return;
    LockDrawing();
  } else {
    SetColor(dest_color_);
    Invalidate();
    if (enable_titlebar_)
      ApplyTitleBarColors(*this, dest_color_, foreground);
  }
  platform::Font font = Font();
  font.SetColor(foreground);
  SetFont(font);
  UpdateOwnedComponents(UpdateChildren);
  if (!self.Get())
    return;
  // The handler runs with drawing still locked, so what it changes appears together with the new
  // colours at the final unlock.
  if (OnThemeChange)
    OnThemeChange(this, kind, theme.DarkTheme(), theme.AccentColor());
  if (!self.Get())
    return;
  UnlockDrawing();
}

void FXForm::SetSmokeEffect(bool Value) {
  smoke_effect_ = Value;
  // A running fade is stopped and waited for first, so that a late step cannot dim or hide an
  // overlay that is being shown again.
  if (smoke_animation_ && smoke_animation_->Running()) {
    smoke_animation_->Terminate();
    smoke_animation_->WaitFor();
  }
  if (!smoke_)
    return;
  if (Value) {
    smoke_->FitToHost();
    smoke_->Show();
    // An interrupted fade may have left a lower value behind.
    smoke_->SetAlphaBlendValue(kSmokeAlpha);
    return;
  }
  smoke_animation_.reset();
  if (!smoke_->Visible())
    return;
  // The fade runs from the current opacity by minus that amount: 150 falls to 0, and a fade
  // interrupted at 60 continues from 60. The overlay is hidden at the end.
  const int start = smoke_->AlphaBlendValue();
  FXSmokeOverlay* overlay = smoke_.get();
  smoke_animation_ = std::make_unique<TIntAni>(
      SystemAnimationHost(), false, TAniKind::akIn, TAniFunctionKind::afkLinear, start, -start,
      [overlay](int value) { overlay->SetAlphaBlendValue(static_cast<uint8_t>(std::clamp(value, 0, 255))); },
      [overlay] { overlay->Hide(); });
  smoke_animation_->Duration = kSmokeFadeMs;
  // The overlay goes with the form: once the form is gone no step reaches it.
  smoke_animation_->Guard = platform::LifetimeWatch(LifetimeToken());
  smoke_animation_->Start();
}

void FXForm::SetBounds(int Left, int Top, int AWidth, int AHeight) {
  // The form can still be moved: an 800 by 600 form asked for 50, 60, 1000, 700 goes to 50, 60 and
  // stays 800 by 600. Before the window exists, sizes pass through unchanged.
  if (smoke_effect_ && WindowHandle()) {
    AWidth = Width();
    AHeight = Height();
  }
  platform::Form::SetBounds(Left, Top, AWidth, AHeight);
}

void FXForm::SizeLimits(MINMAXINFO& Info) {
  if (smoke_effect_) {
    // SetBounds holds the size against calls from code; the track limits do so against dragging
    // the frame.
    const FXTrackLimits limits = FrozenTrackLimits(Width(), Height());
    Info.ptMinTrackSize = {limits.Min.X, limits.Min.Y};
    Info.ptMaxTrackSize = {limits.Max.X, limits.Max.Y};
    return;
  }
  platform::Form::SizeLimits(Info);
}

void FXForm::SetFullScreen(bool Value) {
  if (Value == full_screen_)
    return;
  full_screen_ = Value;
  if (Value) {
    // Position and border are saved before the first change below, as each step alters what they
    // would return.
    restored_position_ = BoundsRect();
    restored_border_ = GetBorderStyle();
    SwitchTitleBar(false);
    SetBorderStyle(platform::BorderStyle::None);
    MONITORINFO info{};
    // GetMonitorInfoW requires the size to be filled in. If it fails, the bounds stay as they
    // were.
    info.cbSize = sizeof(info);
    HMONITOR monitor = WindowHandle() ? MonitorFromWindow(WindowHandle(), MONITOR_DEFAULTTONEAREST)
                                      : MonitorFromPoint({Left(), Top()}, MONITOR_DEFAULTTONEAREST);
    if (GetMonitorInfoW(monitor, &info))
      SetBoundsRect({info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom});
  } else {
    SetBorderStyle(restored_border_);
    SwitchTitleBar(true);
    // Last, so the saved rectangle is applied to a window that already has its old border and
    // title bar again.
    SetBoundsRect(restored_position_);
  }
}

void FXForm::TextChanged() {
  platform::Form::TextChanged();
  if (title_bar_control_)
    title_bar_control_->Invalidate();
}

void FXForm::Moved() {
  platform::Form::Moved();
  const auto token = LifetimeToken();
  if (OnMove)
    OnMove(*this);
  if (token.expired())
    return;
  // A child overlay moves along with its parent; a popup has to be placed again in screen
  // coordinates.
  if (smoke_ && !smoke_->AsChild() && smoke_->Visible())
    smoke_->FitToHost();
  Broadcast(FXM_FORM_MOVED, 0, reinterpret_cast<LPARAM>(this));
}

void FXForm::Resized() {
  const auto token = LifetimeToken();
  platform::Form::Resized();
  if (token.expired())
    return;
  // A new size concerns both kinds of overlay, unlike a move.
  if (smoke_ && smoke_->Visible())
    smoke_->FitToHost();
  Broadcast(FXM_FORM_RESIZED, 0, reinterpret_cast<LPARAM>(this));
}

// Only points that the system calls client area and that lie in the bar are reinterpreted. Buttons
// come first and stay HTCLIENT so the panel gets their mouse messages; then the top resize edge,
// the icon, and the rest as HTCAPTION, which lets Windows drag the form. With a bar 32 high and an
// edge of 4, y 2 on a resizable form gives HTTOP away from the buttons, while y 40 keeps the
// system's answer.
LRESULT FXForm::TitleBarHitTest(LRESULT SystemAnswer, int ScreenX, int ScreenY) {
  if (SystemAnswer != HTCLIENT || !title_bar_.Enabled || !title_bar_control_ || !title_bar_control_->Visible()) {
    return SystemAnswer;
  }
  const platform::Point p = ScreenToClient({ScreenX, ScreenY});
  if (p.Y >= title_bar_control_->Height())
    return SystemAnswer;
  const FXTitleBarLayout layout = title_bar_control_->Layout();
  if (TitleBarButtonAt(layout, p.X, p.Y) != FXTitleBarButton::None)
    return HTCLIENT;
  // The top edge keeps resizing where the system frame has no top of its own.
  const int edge = GetSystemMetrics(SM_CYSIZEFRAME);
  if (IsResizable() && TitleBarReplacesCaption() && !IsZoomed(WindowHandle()) && p.Y < edge)
    return HTTOP;
  const TRect& icon = layout.Icon;
  if (!icon.IsEmpty() && p.X >= icon.Left && p.X < icon.Right)
    return HTSYSMENU;
  return HTCAPTION;
}

void FXForm::ChangeScale(int M, int D, bool IsDpiChange) {
  // The platform scales the children (each framework control its own, down to ScaleChanged); the title
  // bar follows its panel.
  platform::Form::ChangeScale(M, D, IsDpiChange);
  if (title_bar_control_)
    title_bar_.Height = title_bar_control_->Height();
}

void FXForm::ReadAccessible(FXAccessibleDescription& Description) {
  Description.Role = FXAccessibleRole::Client;
  Description.Name = Caption();
  HWND window = WindowHandle();
  Description.States.Focusable = true;
  // True only when the form's own window has the focus, not one of its children. Without a window
  // the form reads as invisible and neither focused nor disabled.
  Description.States.Focused = window && GetFocus() == window;
  Description.States.Invisible = !window || !IsWindowVisible(window);
  Description.States.Disabled = window && !IsWindowEnabled(window);
}

LRESULT FXForm::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_GETOBJECT:
      if (LRESULT answer = 0; AnswerGetObject(*this, *this, WParam, LParam, answer))
        return answer;
      return platform::Form::WndProc(Msg, WParam, LParam);
    case WM_NCCALCSIZE:
      if (WParam && TitleBarReplacesCaption()) {
        // The caption's strip joins the client area, where the title bar panel draws.
        auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(LParam);
        // The first rectangle comes in as the window's and goes out as the client area. Putting
        // the top back undoes only the caption's share: with a window top of 100 and a system
        // answer of 131, the client area starts at 100 again, while the side and bottom frames
        // remain.
        const LONG top = params->rgrc[0].top;
        const LRESULT result = platform::Form::WndProc(Msg, WParam, LParam);
        params->rgrc[0].top = top;
        // A maximised window reaches past the monitor by its frame; the bar stays on screen.
        if (IsZoomed(WindowHandle()))
          params->rgrc[0].top += GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
        return result;
      }
      return platform::Form::WndProc(Msg, WParam, LParam);
    case WM_NCHITTEST:
      // The casts keep the sign: on a monitor left of the primary one x may be -10, which LOWORD
      // alone would turn into 65526.
      return TitleBarHitTest(platform::Form::WndProc(Msg, WParam, LParam), static_cast<short>(LOWORD(LParam)),
                             static_cast<short>(HIWORD(LParam)));
    case WM_NCACTIVATE:
      active_look_ = WParam != FALSE;
      if (title_bar_control_)
        title_bar_control_->Invalidate();
      return platform::Form::WndProc(Msg, WParam, LParam);
    case WM_ACTIVATE: {
      const auto token = LifetimeToken();
      const LRESULT result = platform::Form::WndProc(Msg, WParam, LParam);
      if (token.expired())
        return result;
      // Done after the platform's handling, so that the focus ends on the overlay whenever the
      // form is activated under it.
      if (LOWORD(WParam) != WA_INACTIVE && smoke_ && smoke_->Visible() && smoke_->WindowHandle()) {
        ::SetFocus(smoke_->WindowHandle());
      }
      return result;
    }
    case kColorizationChanged: {
      // Updating the settings may destroy the form, so the token is tested before its own update.
      const auto token = LifetimeToken();
      ThemeManager().MeasuredUpdateSettings();
      if (!token.expired())
        UpdateTheme(true);
      return 0;
    }
    default:
      return platform::Form::WndProc(Msg, WParam, LParam);
  }
}

}  // namespace lyra
