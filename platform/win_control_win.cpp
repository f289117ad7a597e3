#include "platform/win_control_win.h"

#include <windowsx.h>

#include <algorithm>
#include <exception>
#include <set>

#include "platform/application_win.h"
#include "platform/form_win.h"
#include "platform/os_error.h"

namespace platform {

// Declared ahead because WindowClassFor needs its address, and outside the unnamed namespace so
// that it is the same function the header names as a friend.
LRESULT CALLBACK PlatformWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) noexcept;

static_assert(static_cast<WORD>(UiStateAction::Set) == UIS_SET &&
              static_cast<WORD>(UiStateAction::Clear) == UIS_CLEAR &&
              static_cast<WORD>(UiStateAction::Initialize) == UIS_INITIALIZE);
static_assert(kUiHideFocus == UISF_HIDEFOCUS && kUiHideAccel == UISF_HIDEACCEL);

UiStateChange NewWindowCues() {
  BOOL always = FALSE;
  SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &always, 0);
  const Application* app = Application::Current();
  return InitialCues(always != FALSE, app != nullptr && app->LastInputWasKey());
}

namespace {

// A UI-state message's request; Initialize is resolved here, by the last input, as the system does.
std::optional<UiStateChange> UiStateChangeOf(WPARAM wparam) {
  const WORD action = LOWORD(wparam);
  const WORD flags = HIWORD(wparam);
  if (action == UIS_SET || action == UIS_CLEAR)
    return UiStateChange{static_cast<UiStateAction>(action), flags};
  if (action == UIS_INITIALIZE)
    return UiStateChange{NewWindowCues().Action, flags};
  return std::nullopt;
}

// One window class per class style, all with the same window procedure.
const wchar_t* WindowClassFor(UINT class_style) {
  // Elements of a std::set stay where they are when others are added, so the returned c_str()
  // pointers remain valid for later calls.
  static std::set<std::wstring> registered;
  // The style is part of the name: CS_DBLCLKS, which is 8, gives "PlatformWindow.8".
  std::wstring name = L"PlatformWindow." + std::to_wstring(class_style);
  auto it = registered.find(name);
  if (it != registered.end())
    return it->c_str();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = class_style;
  wc.lpfnWndProc = PlatformWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = name.c_str();
  // A class that already exists under this name counts as success and is used as it is.
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw OsError(L"Cannot register the window class " + name, GetLastError());
  return registered.insert(std::move(name)).first->c_str();
}

// Cursor values without a case of their own, Default among them, give the arrow.
const wchar_t* CursorResource(Cursor cursor) {
  switch (cursor) {
    case Cursor::Hand:
      return IDC_HAND;
    case Cursor::IBeam:
      return IDC_IBEAM;
    case Cursor::Wait:
      return IDC_WAIT;
    case Cursor::Cross:
      return IDC_CROSS;
    case Cursor::SizeAll:
      return IDC_SIZEALL;
    case Cursor::SizeWE:
      return IDC_SIZEWE;
    case Cursor::SizeNS:
      return IDC_SIZENS;
    case Cursor::No:
      return IDC_NO;
    default:
      return IDC_ARROW;
  }
}

// Ends the paint even when a paint hook throws, so the window is not asked to paint again forever.
class PaintScope {
 public:
  explicit PaintScope(HWND hwnd) : hwnd_(hwnd) { dc_ = BeginPaint(hwnd_, &ps_); }
  ~PaintScope() { EndPaint(hwnd_, &ps_); }
  HDC Dc() const { return dc_; }
  // The part that needs painting, in client coordinates, as BeginPaint reported it.
  Rect Update() const { return {ps_.rcPaint.left, ps_.rcPaint.top, ps_.rcPaint.right, ps_.rcPaint.bottom}; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_ = nullptr;
};

}  // namespace

LRESULT CALLBACK PlatformWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) noexcept {
  WinControl* self = nullptr;
  if (msg == WM_NCCREATE) {
    // WM_NCCREATE carries the `this` that CreateHandle passed as the last argument of
    // CreateWindowExW. Storing it now lets the remaining creation messages reach the object, with
    // handle_ already set while CreateWindowExW is still running.
    self = static_cast<WinControl*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->handle_ = hwnd;
  } else {
    self = reinterpret_cast<WinControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  // Messages sent before WM_NCCREATE or after WM_NCDESTROY, and those of a window detached by
  // DestroyHandle, have no object.
  if (!self)
    return DefWindowProcW(hwnd, msg, wparam, lparam);
  // The last message of a window cuts the link on both sides. It is tested before IsDestroying so
  // that handle_ is cleared even when the destructor is what destroys the window.
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->handle_ = nullptr;
    self->owns_handle_ = false;
    self->mouse_inside_ = false;
    return DefWindowProcW(hwnd, msg, wparam, lparam);
  }
  // Messages that arrive while the object is being destroyed get the system's handling only.
  if (self->IsDestroying())
    return DefWindowProcW(hwnd, msg, wparam, lparam);
  try {
    return self->WndProc(msg, wparam, lparam);
  } catch (...) {
    ReportException(std::current_exception());
    // A hook that throws before BeginPaint leaves the area invalid, and WM_PAINT would come again
    // at once.
    if (msg == WM_PAINT)
      ValidateRect(hwnd, nullptr);
    // Zero from WM_NCCREATE would make CreateWindowExW fail, so an error there is reported but
    // does not stop the creation.
    return msg == WM_NCCREATE ? TRUE : 0;
  }
}

WinControl::WinControl(Component* owner) : Control(owner) {}

WinControl::~WinControl() {
  Destroying();
  // Owned components first, while this object is still a windowed control they may reach; then the
  // children that someone else owns, which go with their parent.
  DestroyComponents();
  // The loop relies on each deleted child leaving controls_ on its way out. It takes the last one
  // each time because the list shrinks under it.
  while (!controls_.empty())
    delete controls_.back();
  DestroyHandle();
}

WinControl* WinControl::FromHandle(HWND hwnd) {
  // The window procedure is compared first: user data of a foreign window may hold anything and
  // must not be read as an object pointer.
  if (!hwnd || reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) != PlatformWindowProc)
    return nullptr;
  return reinterpret_cast<WinControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// Can throw OsError, as CreateHandle does when the class or the window cannot be made.
HWND WinControl::Handle() {
  if (!handle_)
    CreateHandle();
  return handle_;
}

// Fills the creation request from the stored fields, so text, bounds, visibility and enabled state
// set before the window existed take effect with it. Asking for the parent's Handle() creates the
// parent's window if need be.
void WinControl::CreateParams(platform::CreateParams& p) {
  p.Caption = text_;
  p.X = Left();
  p.Y = Top();
  p.Width = Width();
  p.Height = Height();
  // Without this class style the system sends a second plain press instead of WM_LBUTTONDBLCLK,
  // and HandleMouse would never report a double click.
  p.ClassStyle = CS_DBLCLKS;
  if (Parent()) {
    p.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    p.WndParent = Parent()->Handle();
  } else {
    p.Style = WS_POPUP | WS_CLIPCHILDREN;
  }
  if (Visible())
    p.Style |= WS_VISIBLE;
  if (!Enabled())
    p.Style |= WS_DISABLED;
}

void WinControl::CreateHandle() {
  if (handle_)
    return;
  if (Parent())
    Parent()->HandleNeeded();
  if (handle_)
    return;  // the parent's creation made ours
  platform::CreateParams p;
  CreateParams(p);
  const wchar_t* window_class = WindowClassFor(p.ClassStyle);
  HWND hwnd = CreateWindowExW(p.ExStyle, window_class, p.Caption.c_str(), p.Style, p.X, p.Y, p.Width, p.Height,
                              p.WndParent, nullptr, GetModuleHandleW(nullptr), this);
  if (!hwnd)
    throw OsError(L"Cannot create a window", GetLastError());
  owns_handle_ = true;
  ui_state_ = Parent() ? Parent()->ui_state_ : ApplyUiStateChange(0, NewWindowCues());
  // Children are created in control order, so a later child lies above an earlier one.
  for (Control* c : std::vector<Control*>(controls_)) {
    if (auto* w = dynamic_cast<WinControl*>(c); w && !w->WaitsToBeShown())
      w->CreateHandle();
  }
  HandleCreated();
}

void WinControl::DestroyHandle() {
  if (!handle_)
    return;
  if (owns_handle_) {
    DestroyWindow(handle_);  // WM_NCDESTROY clears the handle, also of the children's objects
  } else {
    // The window lives on without an object; its later messages get the system's handling.
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
  }
  handle_ = nullptr;
  owns_handle_ = false;
}

LRESULT WinControl::Perform(UINT msg, WPARAM wparam, LPARAM lparam) {
  if (handle_)
    return SendMessageW(handle_, msg, wparam, lparam);
  // This path does not pass through PlatformWindowProc, so an exception from a hook reaches the
  // caller instead of the error report.
  return WndProc(msg, wparam, lparam);
}

void WinControl::RequestUiState(UiStateChange change) {
  if (handle_)
    SendMessageW(handle_, WM_CHANGEUISTATE, MAKEWPARAM(static_cast<WORD>(change.Action), change.Flags), 0);
}

void WinControl::ChangeUiState(WPARAM wparam) {
  std::optional<UiStateChange> change = UiStateChangeOf(wparam);
  if (!change)
    return;
  // A child asks its parent, up to the top-level window, which tells the whole tree when something changes.
  if (WinControl* parent = Parent(); parent && parent->HandleAllocated()) {
    SendMessageW(parent->WindowHandle(), WM_CHANGEUISTATE, wparam, 0);
    return;
  }
  if (ApplyUiStateChange(ui_state_, *change) != ui_state_)
    Perform(WM_UPDATEUISTATE, MAKEWPARAM(static_cast<WORD>(change->Action), change->Flags), 0);
}

void WinControl::UpdateUiState(WPARAM wparam) {
  std::optional<UiStateChange> change = UiStateChangeOf(wparam);
  if (!change)
    return;
  const std::uint16_t before = ui_state_;
  ui_state_ = ApplyUiStateChange(ui_state_, *change);
  const auto token = LifetimeToken();
  Broadcast(WM_UPDATEUISTATE, MAKEWPARAM(static_cast<WORD>(change->Action), change->Flags), 0);
  if (!token.expired() && ui_state_ != before)
    UiStateChanged();
}

void WinControl::Broadcast(UINT msg, WPARAM wparam, LPARAM lparam) {
  // The walk goes over a copy because a handler may change controls_, and the token ends it once a
  // handler has deleted this control.
  const auto token = LifetimeToken();
  for (Control* c : std::vector<Control*>(controls_)) {
    if (token.expired())
      return;
    if (auto* w = dynamic_cast<WinControl*>(c))
      w->Perform(msg, wparam, lparam);
  }
}

void WinControl::InsertControl(Control* control) {
  // A new child goes to the end of both lists, which makes it topmost and last in the tab order.
  controls_.push_back(control);
  if (auto* w = dynamic_cast<WinControl*>(control)) {
    tab_list_.push_back(w);
    // A window made for another place (a top-level window, say) has the wrong styles here: it is made anew.
    w->DestroyHandle();
    // In the other cases the window comes later: with this control's own window, on first showing,
    // or when Handle() is called.
    if (handle_ && !w->IsLoading() && !w->WaitsToBeShown())
      w->CreateHandle();
  }
}

void WinControl::RemoveControl(Control* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  if (auto* w = dynamic_cast<WinControl*>(control)) {
    tab_list_.erase(std::remove(tab_list_.begin(), tab_list_.end(), w), tab_list_.end());
    // A control under destruction removes its window in its own destructor, and a dying parent
    // takes the children's windows with it.
    if (!IsDestroying() && !w->IsDestroying())
      w->DestroyHandle();
  }
  if (!IsDestroying() && control->Alignment() != Align::None)
    Realign();
}

void WinControl::SetPadding(const Spacing& padding) {
  if (padding == padding_)
    return;
  padding_ = padding;
  Realign();
}

void WinControl::EnableAlign() {
  // Calls nest: after two DisableAlign calls only the second EnableAlign aligns. A surplus call is
  // ignored, so the count never falls below zero.
  if (align_disabled_ > 0 && --align_disabled_ == 0)
    Realign();
}

void WinControl::Realign() {
  // aligning_ stops recursion, since moving a child during a pass can lead back here.
  if (align_disabled_ > 0 || aligning_ || IsLoading() || IsDestroying())
    return;
  Rect r = ClientRect();
  AdjustClientRect(r);
  AlignControls(r);
  if (auto_size_)
    AdjustSize();
}

void WinControl::SetAutoSize(bool on) {
  if (on == auto_size_)
    return;
  auto_size_ = on;
  if (on)
    Realign();
}

// With a padding of 5, a lone child at (10, 10)-(50, 30) gives (5, 5)-(55, 35). If it also aligns
// with margins of 3, the result is (2, 2)-(58, 38).
Rect WinControl::ControlExtents() const {
  Rect extents;
  bool any = false;
  for (const Control* c : controls_) {
    if (!c->Visible() || c->Alignment() != Align::None)
      continue;
    Rect b = c->BoundsRect();
    if (c->AlignWithMargins()) {
      const Spacing& m = c->Margins();
      b = {b.Left - m.Left, b.Top - m.Top, b.Right + m.Right, b.Bottom + m.Bottom};
    }
    // The first child sets the extents outright; merging it with the empty start rectangle would
    // pull the left and top edges to 0.
    if (!any) {
      extents = b;
      any = true;
    } else {
      extents = {std::min(extents.Left, b.Left), std::min(extents.Top, b.Top), std::max(extents.Right, b.Right),
                 std::max(extents.Bottom, b.Bottom)};
    }
  }
  if (!any)
    return {};
  return {extents.Left - padding_.Left, extents.Top - padding_.Top, extents.Right + padding_.Right,
          extents.Bottom + padding_.Bottom};
}

void WinControl::AdjustSize() {
  if (IsLoading() || IsDestroying())
    return;
  const Rect extents = ControlExtents();
  if (extents.IsEmpty())
    return;
  // The children keep their places; the control grows or shrinks to reach their far edges.
  const Rect client = ClientRect();
  // The difference between outer and client size is added back for the frame. With extents
  // reaching 200, a width of 120 and a client width of 104, the new width is 200 + 120 - 104 =
  // 216.
  SetBounds(Left(), Top(), extents.Right + Width() - client.Width(), extents.Bottom + Height() - client.Height());
}

void WinControl::ChangeScale(int m, int d, bool is_dpi_change) {
  if (d == 0 || m == d)
    return;
  // Holds layout back until the control and all children have the new scale, so no pass mixes old
  // and new sizes. Going from 96 to 144, a padding of 8 becomes 12.
  DisableAlign();
  try {
    Control::ChangeScale(m, d, is_dpi_change);
    padding_ = {MulDiv(padding_.Left, m, d), MulDiv(padding_.Top, m, d), MulDiv(padding_.Right, m, d),
                MulDiv(padding_.Bottom, m, d)};
    for (Control* c : std::vector<Control*>(controls_))
      c->ChangeScale(m, d, is_dpi_change);
  } catch (...) {
    // Without this the count would stay above zero and the control would not align again.
    EnableAlign();
    throw;
  }
  EnableAlign();
}

void WinControl::AdjustClientRect(Rect& rect) {
  rect = DeflateRect(rect, padding_);
}

// Splits the visible children in two groups: aligned ones share out `rect` in control order, and
// those with anchors other than the default follow the client size. Children with neither keep
// their place.
void WinControl::AlignControls(Rect& rect) {
  std::vector<Control*> aligned;
  std::vector<AlignItem> items;
  std::vector<Control*> anchored;
  for (Control* c : controls_) {
    if (!c->Visible())
      continue;
    if (c->align_ != Align::None) {
      aligned.push_back(c);
      // Pushed in step with `aligned`, so that placed[i] belongs to aligned[i].
      items.push_back({c->align_, c->bounds_, c->margins_, c->align_with_margins_, c->constraints_});
    } else if (c->anchors_ != kDefaultAnchors) {
      anchored.push_back(c);
    }
  }
  if (aligned.empty() && anchored.empty())
    return;
  const std::vector<Rect> placed = AlignItems(rect, items);
  const Rect client = ClientRect();
  const auto token = LifetimeToken();
  // Children read this flag through Aligning(): bounds they receive during the pass must not
  // become the new base of their anchor rules.
  aligning_ = true;
  try {
    for (size_t i = 0; i < aligned.size(); ++i)
      aligned[i]->SetAlignedBounds(placed[i]);
    for (Control* c : anchored) {
      // Computed from the recorded origin and parent size, not from the current bounds, and
      // against the whole client area, without the padding taken off.
      c->SetAlignedBounds(AnchorBounds(c->anchor_origin_, c->anchor_parent_width_, c->anchor_parent_height_,
                                       client.Width(), client.Height(), c->anchors_));
    }
  } catch (...) {
    // The exception may come from a handler that deleted this control; its members are then gone.
    if (!token.expired())
      aligning_ = false;
    throw;
  }
  aligning_ = false;
}

void WinControl::Loaded() {
  Control::Loaded();
  // Realign did nothing while loading, so the first layout is made here.
  Realign();
}

void WinControl::SetText(const std::wstring& text) {
  if (text == text_)
    return;
  text_ = text;
  // Without a window the text waits in text_ and becomes the caption in CreateParams.
  if (handle_)
    SetWindowTextW(handle_, text_.c_str());
  TextChanged();
}

int WinControl::TabOrder() const {
  if (!Parent())
    return -1;
  const auto& list = Parent()->tab_list_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void WinControl::SetTabOrder(int order) {
  if (!Parent())
    return;
  auto& list = Parent()->tab_list_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // The position counts after removal, is capped at the end, and a negative one means last. In a
  // list of three, moving the first control to 2 or to 9 makes it last both times.
  const size_t at = order < 0 ? list.size() : std::min(list.size(), static_cast<size_t>(order));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

bool WinControl::Focused() const {
  // GetFocus returns null when no window of this thread has the focus, which would equal a null
  // handle_ without the first test.
  return handle_ && GetFocus() == handle_;
}

bool WinControl::CanFocus() const {
  for (const Control* c = this; c; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled())
      return false;
  }
  return true;
}

void WinControl::SetFocus() {
  // The form is told even when the focus cannot move yet, as while loading or hidden.
  if (Form* form = ParentForm())
    form->SetActiveControl(this);
  if (!IsLoading() && CanFocus())
    ::SetFocus(Handle());
}

Rect WinControl::ClientRect() const {
  if (!handle_)
    return Control::ClientRect();
  RECT r{};
  GetClientRect(handle_, &r);
  return {r.left, r.top, r.right, r.bottom};
}

void WinControl::Invalidate() {
  // An opaque control covers its whole area when painting, so it asks for no erase.
  if (handle_)
    InvalidateRect(handle_, nullptr, (ControlStyle() & StyleOpaque) ? FALSE : TRUE);
}

void WinControl::Update() {
  if (handle_)
    UpdateWindow(handle_);
}

void WinControl::ApplyBounds() {
  if (handle_) {
    const UINT carry = MoveCarriesPixels() ? 0 : SWP_NOCOPYBITS;
    SetWindowPos(handle_, nullptr, Left(), Top(), Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE | carry);
  }
}

Rect WinControl::WindowBounds() const {
  RECT r{};
  GetWindowRect(handle_, &r);
  HWND parent = GetParent(handle_);
  // A child window's bounds are relative to its parent's client area: screen (310, 240) under a
  // client origin of (300, 200) becomes (10, 40). The style is tested because GetParent returns
  // the owner for a popup. The 2 converts both corners.
  if (parent && (GetWindowLongW(handle_, GWL_STYLE) & WS_CHILD))
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

void WinControl::SyncBoundsFromWindow() {
  if (!handle_)
    return;
  const Rect actual = WindowBounds();
  if (actual == bounds_)
    return;
  // Compared before bounds_ is overwritten. A mere move leaves the children's layout alone, as
  // they are placed relative to this control.
  const bool resized = actual.Width() != bounds_.Width() || actual.Height() != bounds_.Height();
  bounds_ = actual;
  if (!Parent() || !Parent()->Aligning())
    UpdateAnchorRules();
  if (resized)
    Realign();
}

void WinControl::VisibleChanged() {
  if (handle_) {
    // SW_SHOWNA shows the window without activating it, so the focus stays where it was.
    ShowWindow(handle_, Visible() ? SW_SHOWNA : SW_HIDE);
  } else if (window_when_shown_ && Visible() && Parent() && Parent()->HandleAllocated() && !IsLoading()) {
    CreateHandle();  // made visible: the window style shows it
  }
  Control::VisibleChanged();
}

void WinControl::SetEnabled(bool enabled) {
  if (enabled == Enabled())
    return;
  // EnableWindow sends its messages before it returns, so their handlers still see the old
  // Enabled().
  if (handle_)
    EnableWindow(handle_, enabled ? TRUE : FALSE);
  Control::SetEnabled(enabled);
}

void WinControl::ColorChanged() {
  Control::ColorChanged();
  for (Control* c : controls_)
    c->ParentColorChanged();
}

void WinControl::FontChanged() {
  Control::FontChanged();
  for (Control* c : controls_)
    c->ParentFontChanged();
}

void WinControl::PaintWindow(HDC, const Rect&) {}

bool WinControl::EraseBackground(HDC dc) {
  // Reports the background as erased without filling it, which avoids a flash of colour before the
  // control paints itself.
  if (ControlStyle() & StyleOpaque)
    return true;
  RECT r{};
  GetClientRect(handle_, &r);
  HBRUSH brush = CreateSolidBrush(ColorToRgb(Color()));
  FillRect(dc, &r, brush);
  // The brush is made anew on each call and must be freed, or GDI handles run out.
  DeleteObject(brush);
  return true;
}

LRESULT WinControl::NcHitTest(int screen_x, int screen_y) {
  return DefWindowProcW(handle_, WM_NCHITTEST, 0, MAKELPARAM(screen_x, screen_y));
}

bool WinControl::DialogKey(WORD key, ShiftState shift) {
  Form* form = ParentForm();
  // Combinations with Ctrl or Alt are not navigation and go on to the control.
  if (!form || (shift & (ShiftCtrl | ShiftAlt)))
    return false;
  bool moved = false;
  switch (key) {
    case VK_TAB:
      moved = form->SelectNext(this, !(shift & ShiftShift), true);
      break;
    case VK_LEFT:
    case VK_UP:
      moved = form->SelectNext(this, false, false, true);
      break;
    case VK_RIGHT:
    case VK_DOWN:
      moved = form->SelectNext(this, true, false, true);
      break;
    default:
      return false;
  }
  if (moved) {
    // The focus is asked for afresh because it may have landed on a window of another kind, for
    // which FromHandle gives nullptr.
    if (WinControl* focused = FromHandle(GetFocus()))
      focused->FocusedFromKeyboard();
  }
  // Tab is used up even when there was nowhere to go. An arrow key that moved nothing still
  // reaches the control, which may want it for itself.
  return key == VK_TAB || moved;
}

void WinControl::KeyDown(WORD& key, ShiftState shift) {
  // The handler gets the key by reference and can set it to 0 to swallow it; WndProc tests for
  // that afterwards.
  if (OnKeyDown)
    OnKeyDown(*this, key, shift);
}

void WinControl::KeyUp(WORD& key, ShiftState shift) {
  if (OnKeyUp)
    OnKeyUp(*this, key, shift);
}

void WinControl::KeyPress(wchar_t& key) {
  if (OnKeyPress)
    OnKeyPress(*this, key);
}

void WinControl::DoEnter() {
  if (OnEnter)
    OnEnter(*this);
}

void WinControl::DoExit() {
  if (OnExit)
    OnExit(*this);
}

LRESULT WinControl::DefaultHandler(UINT msg, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(handle_, msg, wparam, lparam);
}

LRESULT WinControl::HandleMouse(UINT msg, WPARAM wparam, LPARAM lparam) {
  const int x = GET_X_LPARAM(lparam);
  const int y = GET_Y_LPARAM(lparam);
  ShiftState shift = MouseShiftState(wparam);
  const auto token = LifetimeToken();
  switch (msg) {
    case WM_MOUSEMOVE:
      // The system reports leaving once per request, so tracking is asked for again on each entry.
      if (!mouse_inside_) {
        mouse_inside_ = true;
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, handle_, 0};
        TrackMouseEvent(&tme);
        MouseEnter();
        if (token.expired())
          return 0;
      }
      MouseMove(shift, x, y);
      return 0;
    case WM_MOUSELEAVE:
      mouse_inside_ = false;
      MouseLeave();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (ControlStyle() & StyleCaptureMouse)
        SetCapture(handle_);
      left_pressed_ = true;
      // A full double click therefore gives MouseDown, Click, MouseUp, DblClick, MouseDown, Click,
      // MouseUp.
      if (msg == WM_LBUTTONDBLCLK) {
        shift |= ShiftDouble;
        DblClick();
        if (token.expired())
          return 0;
      }
      MouseDown(MouseButton::Left, shift, x, y);
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      MouseDown(MouseButton::Right, shift | (msg == WM_RBUTTONDBLCLK ? ShiftState{ShiftDouble} : ShiftState{0}), x, y);
      return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      MouseDown(MouseButton::Middle, shift | (msg == WM_MBUTTONDBLCLK ? ShiftState{ShiftDouble} : ShiftState{0}), x, y);
      return 0;
    case WM_LBUTTONUP: {
      // The press is cleared and the capture released before Click runs, since its handler may
      // open another window or delete this control.
      const bool was_pressed = left_pressed_;
      left_pressed_ = false;
      if (GetCapture() == handle_)
        ReleaseCapture();
      // A click is a press and a release on the control.
      const Rect client = ClientRect();
      // The right and bottom edges are outside: in a client area 80 wide, a release at x = 79
      // clicks and one at 80 does not.
      if (was_pressed && x >= client.Left && y >= client.Top && x < client.Right && y < client.Bottom) {
        Click();
        if (token.expired())
          return 0;
      }
      MouseUp(MouseButton::Left, shift, x, y);
      return 0;
    }
    case WM_RBUTTONUP:
      MouseUp(MouseButton::Right, shift, x, y);
      return 0;
    case WM_MBUTTONUP:
      MouseUp(MouseButton::Middle, shift, x, y);
      return 0;
    default:
      return 0;
  }
}

LRESULT WinControl::WndProc(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT: {
      PaintScope paint(handle_);
      PaintWindow(paint.Dc(), paint.Update());
      return 0;
    }
    case WM_ERASEBKGND:
      return EraseBackground(reinterpret_cast<HDC>(wparam)) ? 1 : 0;
    case WM_SIZE: {
      const auto token = LifetimeToken();
      SyncBoundsFromWindow();
      if (!token.expired())
        Resized();
      return 0;
    }
    case WM_MOVE:
      SyncBoundsFromWindow();
      Moved();
      return 0;
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP: {
      const LRESULT r = HandleMouse(msg, wparam, lparam);
      // The right button's release still goes to the system, which then asks for a context menu.
      if (msg == WM_RBUTTONUP)
        return DefaultHandler(msg, wparam, lparam);
      return r;
    }
    case WM_MOUSEWHEEL: {
      const Point screen{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      if (MouseWheel(MouseShiftState(GET_KEYSTATE_WPARAM(wparam)), GET_WHEEL_DELTA_WPARAM(wparam), screen))
        return 0;
      if (Parent() && Parent()->HandleAllocated())
        return SendMessageW(Parent()->WindowHandle(), msg, wparam, lparam);
      return DefaultHandler(msg, wparam, lparam);
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      WORD key = static_cast<WORD>(wparam);
      // A form that previews keys sees them before the focused control does.
      if (Form* form = ParentForm(); form && form != this && form->KeyPreview()) {
        const auto token = LifetimeToken();
        form->KeyDown(key, KeyShiftState());
        if (token.expired() || key == 0)
          return 0;
      }
      KeyDown(key, KeyShiftState());
      if (key == 0)
        return 0;
      return msg == WM_SYSKEYDOWN ? DefaultHandler(msg, wparam, lparam) : 0;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      WORD key = static_cast<WORD>(wparam);
      KeyUp(key, KeyShiftState());
      return msg == WM_SYSKEYUP ? DefaultHandler(msg, wparam, lparam) : 0;
    }
    case WM_CHAR: {
      wchar_t ch = static_cast<wchar_t>(wparam);
      KeyPress(ch);
      return 0;
    }
    case WM_CHANGEUISTATE:
      ChangeUiState(wparam);
      return 0;
    case WM_UPDATEUISTATE:
      UpdateUiState(wparam);
      return 0;
    case WM_QUERYUISTATE:
      return ui_state_;
    case WM_SETFOCUS:
      if (Form* form = ParentForm(); form && form != this)
        form->SetActiveControl(this);
      DoEnter();
      return 0;
    case WM_KILLFOCUS:
      DoExit();
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lparam) == HTCLIENT && reinterpret_cast<HWND>(wparam) == handle_ && GetCursor() != Cursor::Default) {
        ::SetCursor(LoadCursorW(nullptr, CursorResource(GetCursor())));
        return TRUE;
      }
      return DefaultHandler(msg, wparam, lparam);
    case WM_NCHITTEST:
      return NcHitTest(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
    default:
      return DefaultHandler(msg, wparam, lparam);
  }
}

}  // namespace platform
