#include "platform/form_win.h"

#include <algorithm>
#include <stdexcept>

#include "platform/application_win.h"
#include "platform/system_library_win.h"
#include "platform/work_area_win.h"

namespace platform {

// The form starts hidden and in the loading state that BeginBuild opens; FinishBuild ends it. No
// window exists yet, so the density read here is the screen's rather than that of a particular
// monitor.
Form::Form(Component* owner) : WinControl(owner) {
  BeginBuild();
  InitVisible(false);
  bounds_ = Rect::FromSize(0, 0, 320, 240);
  SetTabStop(false);
  // A form that is not scaled is laid out at the density it finds.
  pixels_per_inch_ = MonitorPixelsPerInch();
  if (Application* app = Application::Current())
    app->RegisterForm(this);
}

Form::~Form() {
  if (OnDestroy && !IsDestroying()) {
    try {
      OnDestroy(*this);
    } catch (...) {
      ReportException(std::current_exception());
    }
  }
  Destroying();
  DestroyComponents();
  // The window goes later, with the control; it must not keep icons that go now.
  icons_.Detach(WindowHandle());
  if (Application* app = Application::Current())
    app->UnregisterForm(this);
}

// Can be called repeatedly: SetVisible and ShowModal both call it, but the build ends once and
// OnCreate fires once. Scaling comes before OnCreate, so the handler sees the final sizes unless
// scaling is held back.
void Form::FinishBuild() {
  if (IsLoading()) {
    EndBuild();
    if (!hold_scaling_)
      ScaleToMonitor();
  }
  if (created_event_fired_)
    return;
  // Set before the event, so that an OnCreate handler which shows the form does not fire OnCreate
  // a second time.
  created_event_fired_ = true;
  DoCreate();
}

void Form::SetScaled(bool on) {
  scaled_ = on;
  // Until the build ends the form is laid out at the density it is designed for.
  if (IsLoading())
    pixels_per_inch_ = on ? kDesignPixelsPerInch : MonitorPixelsPerInch();
}

void Form::ScaleToMonitor() {
  if (!scaled_)
    return;
  const int dpi = FittingDensity(MonitorPixelsPerInch(), BoundsRect());
  const int laid_out_for = pixels_per_inch_;
  if (dpi == laid_out_for)
    return;
  pixels_per_inch_ = dpi;
  ChangeScale(dpi, laid_out_for, true);
}

int Form::MonitorPixelsPerInch() const {
  // Windows 10 1607 and later; older systems have one density for every monitor.
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  // Looked up once for the whole process. It is null where the system lacks the function, and the
  // screen's density below is then used.
  static const auto dpi_for_window = SystemEntry<GetDpiForWindowFn>(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
  if (WindowHandle() && dpi_for_window) {
    if (const UINT dpi = dpi_for_window(WindowHandle()))
      return static_cast<int>(dpi);
  }
  // Before its window exists a form opens on the primary monitor, whose density is the system's.
  int dpi = 0;
  if (HDC screen = GetDC(nullptr)) {
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  return dpi > 0 ? dpi : kDesignPixelsPerInch;
}

Rect Form::MonitorWorkArea(const Rect& place) const {
  return WorkAreaAt(place);
}

int Form::FittingDensity(int monitor_dpi, const Rect& place) const {
  // A child form scales like any control; only a window of its own must fit a screen.
  if (Parent())
    return monitor_dpi;
  const Rect client = ClientRect();
  const WindowExtents extents{Width() - client.Width(), Height() - client.Height(), client.Width(), client.Height()};
  return FittingPixelsPerInch(extents, pixels_per_inch_, monitor_dpi, MonitorWorkArea(place));
}

void Form::KeepInWorkArea() {
  if (Parent())
    return;
  const Rect bounds = BoundsRect();
  const Rect kept = KeepInsideWorkArea(bounds, MonitorWorkArea(bounds));
  if (kept != bounds)
    SetBounds(kept.Left, kept.Top, kept.Width(), kept.Height());
}

// Multiplies the layout by m/d. For a top-level form the client area is scaled, not the outer
// size: with a client width of 304 and a frame of 16, going from 96 to 144 gives 304 * 144 / 96 =
// 456, so the window becomes 472 wide and not 480.
void Form::ChangeScale(int m, int d, bool is_dpi_change) {
  if (d == 0 || m == d)
    return;
  // Both are read before the base class scales, since that may change the form's own bounds; the
  // final size must come from the unscaled client area.
  const Rect bounds = BoundsRect();
  const Rect client = ClientRect();
  WinControl::ChangeScale(m, d, is_dpi_change);
  if (Parent())
    return;
  // A top-level window stays where it is; its frame keeps the system's metrics.
  const Rect frame_now = Rect::FromSize(0, 0, Width() - ClientWidth(), Height() - ClientHeight());
  SetBounds(bounds.Left, bounds.Top, frame_now.Width() + MulDiv(client.Width(), m, d),
            frame_now.Height() + MulDiv(client.Height(), m, d));
}

void Form::DoCreate() {
  if (OnCreate)
    OnCreate(*this);
}

void Form::DoShow() {
  if (OnShow)
    OnShow(*this);
}

void Form::DoHide() {
  if (OnHide)
    OnHide(*this);
}

void Form::DoClose(CloseAction& action) {
  if (OnClose)
    OnClose(*this, action);
}

void Form::Activated(bool active) {
  if (active) {
    if (OnActivate)
      OnActivate(*this);
  } else if (OnDeactivate) {
    OnDeactivate(*this);
  }
}

// A constraint of 0 means no limit, and leaves the value that the system has already put in
// `info`.
void Form::SizeLimits(MINMAXINFO& info) {
  const SizeConstraints& c = Constraints();
  if (c.MinWidth > 0)
    info.ptMinTrackSize.x = c.MinWidth;
  if (c.MinHeight > 0)
    info.ptMinTrackSize.y = c.MinHeight;
  if (c.MaxWidth > 0)
    info.ptMaxTrackSize.x = c.MaxWidth;
  if (c.MaxHeight > 0)
    info.ptMaxTrackSize.y = c.MaxHeight;
}

// Derives the styles from the fields alone, without looking at the window. CreateParams,
// ApplyStyles and FrameExtents all rely on it, so a new border style or icon rule belongs here.
void Form::ComputeStyles(DWORD& style, DWORD& ex_style) const {
  style = WS_CLIPCHILDREN;
  ex_style = 0;
  if (Parent())
    style |= WS_CHILD | WS_CLIPSIBLINGS;
  bool caption = true;
  bool min_max = false;
  switch (border_style_) {
    case BorderStyle::None:
      if (!Parent())
        style |= WS_POPUP;
      caption = false;
      break;
    case BorderStyle::Single:
      style |= WS_CAPTION | WS_BORDER;
      min_max = true;
      break;
    case BorderStyle::Sizeable:
      style |= WS_CAPTION | WS_THICKFRAME;
      min_max = true;
      break;
    case BorderStyle::Dialog:
      style |= WS_CAPTION | WS_DLGFRAME;
      ex_style |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
      break;
    case BorderStyle::ToolWindow:
      style |= WS_CAPTION | WS_BORDER;
      ex_style |= WS_EX_TOOLWINDOW;
      break;
    case BorderStyle::SizeToolWin:
      style |= WS_CAPTION | WS_THICKFRAME;
      ex_style |= WS_EX_TOOLWINDOW;
      break;
  }
  // The title bar buttons depend on the system menu: without a caption or the system menu icon,
  // neither minimise, maximise nor help is set, whatever the other icon flags say.
  if (caption && (border_icons_ & BorderIconSystemMenu)) {
    style |= WS_SYSMENU;
    if (min_max && (border_icons_ & BorderIconMinimize))
      style |= WS_MINIMIZEBOX;
    if (min_max && (border_icons_ & BorderIconMaximize))
      style |= WS_MAXIMIZEBOX;
    // The system shows the help button only without minimise and maximise buttons.
    if ((border_icons_ & BorderIconHelp) && !(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)))
      ex_style |= WS_EX_CONTEXTHELP;
  }
  if (form_style_ == FormStyle::StayOnTop && !Parent())
    ex_style |= WS_EX_TOPMOST;
  if (alpha_blend_ || transparent_color_)
    ex_style |= WS_EX_LAYERED;
}

void Form::CreateParams(platform::CreateParams& params) {
  WinControl::CreateParams(params);
  ComputeStyles(params.Style, params.ExStyle);
  if (!Enabled())
    params.Style |= WS_DISABLED;
  // A form owned by another form stays above it and leaves the taskbar to it.
  if (!Parent()) {
    auto* owner = dynamic_cast<Form*>(Owner());
    // The owner's window must exist already when this one is created; otherwise this form gets no
    // owner window.
    params.WndParent = owner && owner->WindowHandle() ? owner->WindowHandle() : nullptr;
  }
}

void Form::SetIconResource(int resource) {
  if (resource == icon_resource_)
    return;
  icon_resource_ = resource;
  if (!WindowHandle() || Parent())
    return;
  icons_pending_ = false;
  if (resource == 0) {
    icons_.Detach(WindowHandle());
  } else {
    icons_.Apply(WindowHandle(), resource, MonitorPixelsPerInch());
  }
}

void Form::HandleCreated() {
  WinControl::HandleCreated();
  // A window made to be shown at once takes its icons right after its first frame, which does not show
  // them: under Wine, handing the shell two icons costs as much as painting that frame's controls.
  if (icon_resource_ != 0 && !Parent()) {
    if (opening_) {
      icons_pending_ = true;
    } else {
      icons_.Apply(WindowHandle(), icon_resource_, MonitorPixelsPerInch());
    }
  }
  ApplyLayeredAttributes();
  // The window's real client area may differ from the estimate used while it did not exist.
  Realign();
}

// Brings an existing window in line with the fields. Without a window nothing needs doing, since
// CreateParams reads the same fields later.
void Form::ApplyStyles() {
  HWND hwnd = WindowHandle();
  if (!hwnd)
    return;
  DWORD style, ex_style;
  ComputeStyles(style, ex_style);
  // These bits describe the window's current state, which ComputeStyles does not know. Writing the
  // new style without them would mark a visible window as hidden, or a disabled one as enabled.
  const DWORD kept =
      static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & (WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE);
  SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(style | kept));
  // Writing the extended style does not change whether a window is topmost; SetWindowPos below
  // does that. Its SWP_FRAMECHANGED also makes the system recalculate the frame, which it
  // otherwise keeps cached after a style change.
  SetWindowLongW(hwnd, GWL_EXSTYLE, static_cast<LONG>(ex_style & ~WS_EX_TOPMOST));
  SetWindowPos(hwnd, form_style_ == FormStyle::StayOnTop && !Parent() ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  ApplyLayeredAttributes();
  Realign();
}

// Adds or removes the layered style as needed, so the setters only store their value and call
// this. Opacity and colour key can be in force together.
void Form::ApplyLayeredAttributes() {
  HWND hwnd = WindowHandle();
  if (!hwnd)
    return;
  const LONG ex = GetWindowLongW(hwnd, GWL_EXSTYLE);
  if (!alpha_blend_ && !transparent_color_) {
    if (ex & WS_EX_LAYERED)
      SetWindowLongW(hwnd, GWL_EXSTYLE, ex & ~WS_EX_LAYERED);
    return;
  }
  if (!(ex & WS_EX_LAYERED))
    SetWindowLongW(hwnd, GWL_EXSTYLE, ex | WS_EX_LAYERED);
  DWORD flags = 0;
  if (alpha_blend_)
    flags |= LWA_ALPHA;
  if (transparent_color_)
    flags |= LWA_COLORKEY;
  // The alpha argument counts only when LWA_ALPHA is set, and the colour only with LWA_COLORKEY.
  SetLayeredWindowAttributes(hwnd, ColorToRgb(transparent_color_value_), alpha_blend_ ? alpha_value_ : 255, flags);
}

void Form::SetBorderStyle(BorderStyle style) {
  if (style == border_style_)
    return;
  border_style_ = style;
  ApplyStyles();
}

void Form::SetBorderIcons(BorderIcons icons) {
  if (icons == border_icons_)
    return;
  border_icons_ = icons;
  ApplyStyles();
}

void Form::SetFormStyle(FormStyle style) {
  if (style == form_style_)
    return;
  form_style_ = style;
  ApplyStyles();
}

// While the form is visible the window itself is asked, because the user can minimise or maximise
// it without SetWindowState being called. Otherwise the stored state is returned, which
// VisibleChanged applies at the next show.
WindowState Form::GetWindowState() const {
  if (HWND hwnd = WindowHandle(); hwnd && Visible()) {
    if (IsIconic(hwnd))
      return WindowState::Minimized;
    if (IsZoomed(hwnd))
      return WindowState::Maximized;
    return WindowState::Normal;
  }
  return window_state_;
}

void Form::SetWindowState(WindowState state) {
  window_state_ = state;
  if (HWND hwnd = WindowHandle(); hwnd && Visible()) {
    ShowWindow(hwnd, state == WindowState::Maximized   ? SW_MAXIMIZE
                     : state == WindowState::Minimized ? SW_MINIMIZE
                                                       : SW_RESTORE);
  }
}

void Form::SetAlphaBlend(bool on) {
  if (on == alpha_blend_)
    return;
  alpha_blend_ = on;
  ApplyLayeredAttributes();
}

void Form::SetAlphaBlendValue(uint8_t alpha) {
  if (alpha == alpha_value_)
    return;
  alpha_value_ = alpha;
  ApplyLayeredAttributes();
}

void Form::SetTransparentColor(bool on) {
  if (on == transparent_color_)
    return;
  transparent_color_ = on;
  ApplyLayeredAttributes();
}

void Form::SetTransparentColorValue(uint32_t color) {
  if (color == transparent_color_value_)
    return;
  transparent_color_value_ = color;
  ApplyLayeredAttributes();
}

// Returns four border thicknesses in a Rect, not a rectangle. Adjusting an empty rectangle pushes
// its left and top below zero, so {-8, -31, 8, 8} becomes 8, 31, 8 and 8.
Rect Form::FrameExtents() const {
  DWORD style, ex_style;
  ComputeStyles(style, ex_style);
  RECT r{0, 0, 0, 0};
  AdjustWindowRectEx(&r, style, FALSE, ex_style);
  return {-r.left, -r.top, r.right, r.bottom};
}

// Before the window exists the client area is estimated from the styles and clamped at 0 for a
// form smaller than its frame. HandleCreated realigns once the real area is known.
Rect Form::ClientRect() const {
  if (WindowHandle())
    return WinControl::ClientRect();
  const Rect frame = FrameExtents();
  return Rect::FromSize(0, 0, std::max(0, Width() - frame.Left - frame.Right),
                        std::max(0, Height() - frame.Top - frame.Bottom));
}

void Form::SetClientSize(int width, int height) {
  const Rect client = ClientRect();
  // Outer size minus client size is the frame, which stays as it is: 320 wide with a client width
  // of 304, asked for 400, becomes 416.
  SetBounds(Left(), Top(), Width() - client.Width() + width, Height() - client.Height() + height);
}

void Form::SetClientWidth(int width) {
  SetClientSize(width, ClientHeight());
}

void Form::SetClientHeight(int height) {
  SetClientSize(ClientWidth(), height);
}

void Form::PlaceOnFirstShow() {
  if (placed_)
    return;
  placed_ = true;
  Rect area;
  switch (position_) {
    case FormPosition::Designed:
    case FormPosition::Default:
      return;
    case FormPosition::ScreenCenter:
      area = MonitorWorkArea(BoundsRect());
      break;
    case FormPosition::DesktopCenter:
      area = Rect::FromSize(GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                            GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
      break;
    case FormPosition::MainFormCenter:
    case FormPosition::OwnerFormCenter: {
      Form* over = nullptr;
      if (position_ == FormPosition::OwnerFormCenter)
        over = dynamic_cast<Form*>(Owner());
      if (!over) {
        if (Application* app = Application::Current())
          over = app->MainForm();
      }
      if (over == this)
        over = nullptr;
      if (over) {
        area = over->BoundsRect();
      } else {
        area = Rect::FromSize(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
      }
      break;
    }
  }
  if (Parent())
    area = Parent()->ClientRect();
  SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(), Height());
  // Centred over a large owner or the whole desktop, a window can still reach past its monitor's edges.
  KeepInWorkArea();
}

void Form::SetVisible(bool visible) {
  if (visible == Visible())
    return;
  const auto token = LifetimeToken();
  if (visible) {
    FinishBuild();
    opening_ = !HandleAllocated();
    HandleNeeded();
    opening_ = false;
    PlaceOnFirstShow();
    DoShow();
    if (token.expired())
      return;
  }
  WinControl::SetVisible(visible);
  if (!visible && !token.expired())
    DoHide();
}

void Form::VisibleChanged() {
  if (HWND hwnd = WindowHandle()) {
    if (!Visible()) {
      ShowWindow(hwnd, SW_HIDE);
    } else if (Parent()) {
      ShowWindow(hwnd, window_state_ == WindowState::Maximized ? SW_SHOWMAXIMIZED : SW_SHOWNA);
    } else {
      ShowWindow(hwnd, window_state_ == WindowState::Maximized   ? SW_SHOWMAXIMIZED
                       : window_state_ == WindowState::Minimized ? SW_SHOWMINIMIZED
                                                                 : SW_SHOWNORMAL);
      // Its first frame now, not once the queue is empty: calls from workers (a page's slide, say) come
      // before painting and would hold it back.
      UpdateWindow(hwnd);
      if (!first_frame_shown_) {
        first_frame_shown_ = true;
        const auto token = LifetimeToken();
        FirstFrameShown();
        if (token.expired())
          return;
      }
      if (icons_pending_) {
        icons_pending_ = false;
        icons_.Apply(hwnd, icon_resource_, MonitorPixelsPerInch());
      }
    }
  }
  Control::VisibleChanged();
}

void Form::SetActiveControl(WinControl* control) {
  // Held weakly, so a control that is destroyed later does not leave a dangling pointer. The focus
  // does not move here; WM_ACTIVATE passes it on when the form becomes active.
  active_control_ = control ? control->MakeWeak(control) : WeakRef<WinControl>();
}

namespace {

void CollectFocusable(const WinControl* container, std::vector<WinControl*>& out);

}  // namespace

// Moves the focus to the next or previous control that accepts it, wrapping at the ends, and tells
// whether one was found. With `same_parent` only the siblings of `current` take part; without a
// `current` that has a parent, the whole form is searched.
bool Form::SelectNext(WinControl* current, bool forward, bool check_tab_stop, bool same_parent) {
  std::vector<WinControl*> order;
  if (same_parent && current && current->Parent()) {
    for (Control* c : current->Parent()->ControlList()) {
      if (auto* w = dynamic_cast<WinControl*>(c))
        order.push_back(w);
    }
    // Siblings in tab order.
    std::stable_sort(order.begin(), order.end(),
                     [](WinControl* a, WinControl* b) { return a->TabOrder() < b->TabOrder(); });
  } else {
    CollectFocusable(this, order);
  }
  if (order.empty())
    return false;
  auto at = std::find(order.begin(), order.end(), current);
  const int n = static_cast<int>(order.size());
  // When `current` is not in the list, the start lies just outside it, so the first step lands on
  // the first control going forward or on the last going back.
  int start = at == order.end() ? (forward ? -1 : n) : static_cast<int>(at - order.begin());
  for (int step = 1; step <= n; ++step) {
    // The remainder of a negative number is negative in C++, hence the added n: from index 0 of 4
    // going back, -1 % 4 is -1, and (-1 + 4) % 4 gives 3.
    const int i = ((start + (forward ? step : -step)) % n + n) % n;
    WinControl* candidate = order[static_cast<size_t>(i)];
    if (candidate == current)
      break;
    // A nested form does not take the focus itself, but its controls are in the list on their own
    // account.
    if (dynamic_cast<Form*>(candidate))
      continue;
    if (!candidate->CanFocus() || (check_tab_stop && !candidate->TabStop()))
      continue;
    candidate->SetFocus();
    return true;
  }
  return false;
}

namespace {

// Depth first in each container's tab order.
void CollectFocusable(const WinControl* container, std::vector<WinControl*>& out) {
  std::vector<WinControl*> children;
  for (Control* c : container->ControlList()) {
    if (auto* w = dynamic_cast<WinControl*>(c))
      children.push_back(w);
  }
  std::stable_sort(children.begin(), children.end(),
                   [](WinControl* a, WinControl* b) { return a->TabOrder() < b->TabOrder(); });
  for (WinControl* w : children) {
    // A container comes before its children. Nothing is filtered here; SelectNext checks focus and
    // tab stop.
    out.push_back(w);
    CollectFocusable(w, out);
  }
}

}  // namespace

bool Form::CloseQuery() {
  bool can_close = true;
  if (OnCloseQuery)
    OnCloseQuery(*this, can_close);
  return can_close;
}

void Form::Close() {
  // A modal form only gets its result set here. The loop in ShowModal notices it and runs the
  // close query and OnClose, so they are not run twice.
  if (modal_) {
    modal_result_ = mrCancel;
    return;
  }
  const auto token = LifetimeToken();
  if (!CloseQuery() || token.expired())
    return;
  CloseAction action = CloseAction::Hide;
  DoClose(action);
  if (token.expired() || action == CloseAction::None)
    return;
  Application* app = Application::Current();
  // Closing the main form ends the application, whichever action OnClose chose other than None.
  if (app && app->MainForm() == this) {
    app->Terminate();
    return;
  }
  switch (action) {
    case CloseAction::Hide:
      Hide();
      break;
    case CloseAction::Minimize:
      SetWindowState(WindowState::Minimized);
      break;
    case CloseAction::Free:
      Release();
      break;
    case CloseAction::None:
      break;
  }
}

// Hands the form to the application's queue instead of deleting it on the spot, since the caller
// may be one of the form's own methods or its window procedure. The flag keeps it from being
// queued twice.
void Form::Release() {
  if (release_pending_)
    return;
  release_pending_ = true;
  if (Application* app = Application::Current())
    app->QueueRelease(this);
}

int Form::ShowModal() {
  if (modal_ || Visible())
    throw std::logic_error("Cannot make a visible window modal");
  Application* app = Application::Current();
  if (!app)
    throw std::logic_error("A modal loop needs the application object");
  const auto token = LifetimeToken();
  // Done before other forms are disabled, so an exception from OnCreate leaves them usable.
  FinishBuild();
  // Every other enabled top-level form is disabled while this one runs.
  std::vector<WeakRef<Form>> disabled;
  for (Form* f : app->Forms()) {
    // A form that is already disabled is skipped and so not enabled at the end. With nested modal
    // forms, those disabled by the outer one therefore stay disabled when the inner one closes.
    if (f == this || f->Parent() || !f->WindowHandle() || !IsWindowEnabled(f->WindowHandle()))
      continue;
    EnableWindow(f->WindowHandle(), FALSE);
    // Weak, because any of these forms may be destroyed while the loop runs.
    disabled.push_back(f->MakeWeak(f));
  }
  auto reenable = [&disabled] {
    for (const auto& weak : disabled) {
      if (Form* f = weak.Get(); f && f->WindowHandle() && f->Enabled())
        EnableWindow(f->WindowHandle(), TRUE);
    }
  };
  // Set before Show, so that a Close call from an OnShow handler ends the modal run rather than
  // hiding the form as a modeless one.
  modal_ = true;
  modal_result_ = mrNone;
  try {
    Show();
    while (!token.expired()) {
      // When the application is ending, the form leaves with mrCancel and neither the close query
      // nor OnClose is asked.
      if (app->Terminated()) {
        modal_result_ = mrCancel;
        break;
      }
      if (modal_result_ != mrNone) {
        // The close query may refuse; the loop then goes on with no result.
        const int wanted = modal_result_;
        if (!CloseQuery()) {
          if (!token.expired())
            modal_result_ = mrNone;
          continue;
        }
        if (token.expired())
          break;
        CloseAction action = CloseAction::Hide;
        DoClose(action);
        if (token.expired())
          break;
        if (action == CloseAction::None) {
          modal_result_ = mrNone;
          continue;
        }
        // Handlers may have changed the result while closing, for instance by calling Close, which
        // sets mrCancel. The value that started the closing is the one returned.
        modal_result_ = wanted;
        if (action == CloseAction::Free)
          Release();
        break;
      }
      app->HandleMessage();
    }
  } catch (...) {
    reenable();
    if (!token.expired()) {
      modal_ = false;
      Hide();
    }
    throw;
  }
  // The other forms must be enabled before this one is hidden: the system does not activate a
  // disabled window, and would bring another program's window to the front. This uses only local
  // data, so it also works when the form is gone.
  reenable();
  if (token.expired())
    return mrCancel;
  const int result = modal_result_;
  modal_ = false;
  Hide();
  return result;
}

void Form::ApplyDpiChange(int dpi, const RECT* suggested) {
  const Rect place =
      suggested ? Rect{suggested->left, suggested->top, suggested->right, suggested->bottom} : BoundsRect();
  // The system's suggestion is the window at the new density in full; on a monitor too small for that, a
  // form takes the density at which it fits there.
  const int target = dpi > 0 ? FittingDensity(dpi, place) : dpi;
  if (target > 0 && target != pixels_per_inch_) {
    ChangeScale(target, pixels_per_inch_, true);
    pixels_per_inch_ = target;
  }
  if (suggested) {
    // The suggested size holds the frame at the new density; a fitted form keeps the size it scaled to.
    const bool fitted = target != dpi;
    SetBounds(place.Left, place.Top, fitted ? Width() : place.Width(), fitted ? Height() : place.Height());
  }
  KeepInWorkArea();
}

LRESULT Form::WndProc(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CLOSE:
      Close();
      return 0;
    case WM_DPICHANGED: {
      const int dpi = LOWORD(wparam);
      // The shell's icons follow the density too: it asks for other sizes there.
      if (icon_resource_ != 0 && !Parent() && dpi > 0) {
        icons_pending_ = false;
        icons_.Apply(WindowHandle(), icon_resource_, dpi);
      }
      ApplyDpiChange(dpi, reinterpret_cast<const RECT*>(lparam));
      return 0;
    }
    case WM_GETMINMAXINFO: {
      const LRESULT r = DefaultHandler(msg, wparam, lparam);
      SizeLimits(*reinterpret_cast<MINMAXINFO*>(lparam));
      return r;
    }
    case WM_ACTIVATE: {
      const bool active = LOWORD(wparam) != WA_INACTIVE;
      const auto token = LifetimeToken();
      Activated(active);
      if (token.expired())
        return 0;
      if (active && !HIWORD(wparam)) {
        if (WinControl* c = ActiveControl(); c && c != this && c->CanFocus() && c->HandleAllocated()) {
          ::SetFocus(c->WindowHandle());
          return 0;
        }
      }
      return DefaultHandler(msg, wparam, lparam);
    }
    default:
      return WinControl::WndProc(msg, wparam, lparam);
  }
}

}  // namespace platform
