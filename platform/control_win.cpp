/*
 * Keeps a control's geometry, look and input state, and passes changes on to its window, children
 * and parent. SetBounds is the centre of the geometry: it constrains, stores and applies the
 * rectangle, renews the anchoring origin, then realigns the children and last the parent. Colour,
 * font and hint setting are resolved up the parent chain when read, so the colour and font setters
 * fire their hook only when the effective value changes.
 */
#include "platform/control_win.h"

#include <stdexcept>

#include "platform/form_win.h"
#include "platform/win_control_win.h"

namespace platform {

COLORREF ColorToRgb(uint32_t color) {
  if ((color & 0xFF000000) == kSystemColorFlag)
    return GetSysColor(static_cast<int>(color & 0xFF));
  return color & 0x00FFFFFF;
}

ShiftState MouseShiftState(WPARAM key_flags) {
  ShiftState s = 0;
  if (key_flags & MK_SHIFT)
    s |= ShiftShift;
  if (key_flags & MK_CONTROL)
    s |= ShiftCtrl;
  if (key_flags & MK_LBUTTON)
    s |= ShiftLeft;
  if (key_flags & MK_RBUTTON)
    s |= ShiftRight;
  if (key_flags & MK_MBUTTON)
    s |= ShiftMiddle;
  // The key flags carry no Alt bit, so Alt comes from GetKeyState, which is negative while the key
  // is down.
  if (GetKeyState(VK_MENU) < 0)
    s |= ShiftAlt;
  return s;
}

ShiftState KeyShiftState() {
  ShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0)
    s |= ShiftShift;
  if (GetKeyState(VK_CONTROL) < 0)
    s |= ShiftCtrl;
  if (GetKeyState(VK_MENU) < 0)
    s |= ShiftAlt;
  return s;
}

Control::Control(Component* owner) : Component(owner) {}

Control::~Control() {
  Destroying();
  if (parent_)
    parent_->RemoveControl(this);
  parent_ = nullptr;
}

void Control::SetParent(WinControl* parent) {
  if (parent == parent_)
    return;
  if (parent == this)
    throw std::invalid_argument("A control cannot be its own parent");
  // The old parent lets go before the new one is stored, and parent_ is set before InsertControl,
  // so the new parent receives a control that already points to it. Null just detaches.
  if (parent_)
    parent_->RemoveControl(this);
  parent_ = parent;
  if (parent_)
    parent_->InsertControl(this);
  UpdateAnchorRules();
  if (parent_color_)
    ColorChanged();
  if (parent_font_)
    FontChanged();
  RequestAlign();
}

Form* Control::ParentForm() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (auto* form = dynamic_cast<const Form*>(c))
      return const_cast<Form*>(form);
  }
  return nullptr;
}

void Control::SetBounds(int left, int top, int width, int height) {
  const Rect wanted = ConstrainBounds(Rect::FromSize(left, top, width, height), constraints_);
  if (wanted == bounds_)
    return;
  const bool resized = wanted.Width() != bounds_.Width() || wanted.Height() != bounds_.Height();
  bounds_ = wanted;
  ApplyBounds();
  // During the parent's alignment the old origin stays, so anchoring keeps measuring from bounds
  // set outside alignment instead of from its own result.
  if (!parent_ || !parent_->Aligning())
    UpdateAnchorRules();
  if (resized) {
    if (auto* self = dynamic_cast<WinControl*>(this))
      self->Realign();
  }
  RequestAlign();
}

void Control::SetAlignedBounds(const Rect& bounds) {
  SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

Point Control::ClientToScreen(Point p) const {
  POINT pt{p.X, p.Y};
  const Control* c = this;
  if (auto* w = dynamic_cast<const WinControl*>(c); w && w->WindowHandle()) {
    ::ClientToScreen(w->WindowHandle(), &pt);
    return {pt.x, pt.y};
  }
  // Without a window of its own, point (1, 1) in a control at (10, 20) inside a topmost parent at
  // (100, 50) becomes (111, 71).
  for (; c; c = c->parent_) {
    pt.x += c->Left();
    pt.y += c->Top();
  }
  return {pt.x, pt.y};
}

Point Control::ScreenToClient(Point p) const {
  // Treats the mapping as a plain shift, so subtracting the screen position of (0, 0) reverses it.
  const Point origin = ClientToScreen({0, 0});
  return {p.X - origin.X, p.Y - origin.Y};
}

void Control::SetAlign(Align align) {
  if (align == align_)
    return;
  const bool was_aligned = align_ != Align::None;
  align_ = align;
  // The parent's alignment moved the control without touching the anchoring origin, so the current
  // bounds become the origin when alignment ends.
  if (was_aligned && align_ == Align::None)
    UpdateAnchorRules();
  if (was_aligned || align_ != Align::None) {
    if (parent_)
      parent_->Realign();
  }
}

void Control::SetMargins(const Spacing& margins) {
  if (margins == margins_)
    return;
  margins_ = margins;
  if (align_with_margins_)
    RequestAlign();
}

void Control::SetAlignWithMargins(bool on) {
  if (on == align_with_margins_)
    return;
  align_with_margins_ = on;
  RequestAlign();
}

void Control::SetAnchors(Anchors anchors) {
  if (anchors == anchors_)
    return;
  anchors_ = anchors;
  UpdateAnchorRules();
}

void Control::SetConstraints(const SizeConstraints& constraints) {
  if (constraints == constraints_)
    return;
  constraints_ = constraints;
  const Rect r = bounds_;
  bounds_ = {};  // forces the constrained size through SetBounds
  SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

void Control::SetVisible(bool visible) {
  if (visible == visible_)
    return;
  visible_ = visible;
  VisibleChanged();
  if (parent_ && align_ != Align::None)
    parent_->Realign();
}

bool Control::Showing() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->visible_)
      return false;
  }
  return true;
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_)
    return;
  enabled_ = enabled;
  EnabledChanged();
}

// Asks up the chain until a control has its own colour; one without a parent uses color_ even with
// parent_color_ set. Font and ShowHint resolve the same way.
uint32_t Control::Color() const {
  return parent_color_ && parent_ ? parent_->Color() : color_;
}

void Control::SetColor(uint32_t color) {
  const uint32_t before = Color();
  color_ = color;
  parent_color_ = false;
  if (before != color)
    ColorChanged();
}

void Control::SetParentColor(bool on) {
  if (on == parent_color_)
    return;
  const uint32_t before = Color();
  parent_color_ = on;
  if (before != Color())
    ColorChanged();
}

namespace {

bool SameFont(const platform::Font& a, const platform::Font& b) {
  return a.Name() == b.Name() && a.Height() == b.Height() && a.Color() == b.Color() && a.Style() == b.Style();
}

}  // namespace

const platform::Font& Control::Font() const {
  return parent_font_ && parent_ ? parent_->Font() : font_;
}

void Control::SetFont(const platform::Font& font) {
  // Compared before font_ is overwritten, since Font() may return font_ itself.
  const bool same = SameFont(Font(), font);
  font_ = font;
  parent_font_ = false;
  if (!same)
    FontChanged();
}

void Control::SetParentFont(bool on) {
  if (on == parent_font_)
    return;
  // A copy, because Font() may refer to font_. Turning the parent font off stores it as the own
  // font, so the look stays; SetParentColor instead goes back to the stored color_.
  const platform::Font before = Font();
  if (!on)
    font_ = before;
  parent_font_ = on;
  if (!SameFont(before, Font()))
    FontChanged();
}

bool Control::ShowHint() const {
  return parent_show_hint_ && parent_ ? parent_->ShowHint() : show_hint_;
}

void Control::SetShowHint(bool on) {
  show_hint_ = on;
  parent_show_hint_ = false;
}

void Control::ParentColorChanged() {
  if (parent_color_)
    ColorChanged();
}

void Control::ParentFontChanged() {
  if (parent_font_)
    FontChanged();
}

void Control::Click() {
  if (OnClick)
    OnClick(*this);
}

void Control::DblClick() {
  if (OnDblClick)
    OnDblClick(*this);
}

void Control::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
  if (OnMouseDown)
    OnMouseDown(*this, button, shift, x, y);
}

void Control::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
  if (OnMouseUp)
    OnMouseUp(*this, button, shift, x, y);
}

void Control::MouseMove(ShiftState shift, int x, int y) {
  if (OnMouseMove)
    OnMouseMove(*this, shift, x, y);
}

void Control::MouseEnter() {
  if (OnMouseEnter)
    OnMouseEnter(*this);
}

void Control::MouseLeave() {
  if (OnMouseLeave)
    OnMouseLeave(*this);
}

bool Control::MouseWheel(ShiftState shift, int delta, Point screen) {
  // Without a handler the wheel stays unhandled and the result is false.
  bool handled = false;
  if (OnMouseWheel)
    OnMouseWheel(*this, shift, delta, screen, handled);
  return handled;
}

void Control::Resized() {
  if (OnResize)
    OnResize(*this);
}

void Control::ChangeScale(int m, int d, bool) {
  if (d == 0 || m == d)
    return;
  auto scale = [m, d](int v) { return MulDiv(v, m, d); };
  // Margins and limits are scaled first, so that SetBounds below clamps the new size with the new
  // limits.
  margins_ = {scale(margins_.Left), scale(margins_.Top), scale(margins_.Right), scale(margins_.Bottom)};
  constraints_ = {scale(constraints_.MinWidth), scale(constraints_.MinHeight), scale(constraints_.MaxWidth),
                  scale(constraints_.MaxHeight)};
  if (!parent_font_) {
    platform::Font font = font_;
    font.SetHeight(scale(font_.Height()));
    SetFont(font);
  }
  const Rect b = bounds_;
  // Scales edges, not sizes, so that controls that touch still touch: at 3/2, left 1 and right 4
  // become 2 and 6, a width of 4, where scaling the width 3 would give 5.
  SetBounds(scale(b.Left), scale(b.Top), scale(b.Right) - scale(b.Left), scale(b.Bottom) - scale(b.Top));
}

// SetBounds comes here also while the parent is laying out its children; the Aligning test keeps
// that from starting a nested realign.
void Control::RequestAlign() {
  // An auto-sized parent follows its unaligned children too.
  if (parent_ && !parent_->Aligning() && (align_ != Align::None || parent_->AutoSize()))
    parent_->Realign();
}

void Control::UpdateAnchorRules() {
  anchor_origin_ = bounds_;
  if (parent_) {
    const Rect client = parent_->ClientRect();
    anchor_parent_width_ = client.Width();
    anchor_parent_height_ = client.Height();
  } else {
    anchor_parent_width_ = anchor_parent_height_ = 0;
  }
}

// Takes the anchoring origin again once loading is done, from the bounds and parent size it ended
// with.
void Control::Loaded() {
  Component::Loaded();
  UpdateAnchorRules();
}

}  // namespace platform
