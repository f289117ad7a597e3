#pragma once
// The base of every control: parent, bounds, alignment, anchors, constraints, visibility, enabled state,
// colour, font, hint, cursor and the input events. Windowed behaviour lives in WinControl; this class only
// keeps the state and the hooks that the window procedure calls.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/align_layout.h"
#include "platform/canvas_win.h"
#include "platform/component.h"
#include "platform/geometry.h"

namespace platform {

class WinControl;
class Form;

// Colours are 32-bit values with red in the lowest byte. Values with the top byte 0xFF name a system colour
// (the low byte is the system's colour index), resolved when drawn.
inline constexpr uint32_t kSystemColorFlag = 0xFF000000;
inline constexpr uint32_t kColorBtnFace = kSystemColorFlag | COLOR_BTNFACE;
inline constexpr uint32_t kColorWindow = kSystemColorFlag | COLOR_WINDOW;
inline constexpr uint32_t kColorWindowText = kSystemColorFlag | COLOR_WINDOWTEXT;
inline constexpr uint32_t kColorInfoBk = kSystemColorFlag | COLOR_INFOBK;
inline constexpr uint32_t kColorInfoText = kSystemColorFlag | COLOR_INFOTEXT;
COLORREF ColorToRgb(uint32_t color);

enum class MouseButton { Left, Right, Middle };
enum ShiftFlag : unsigned {
  ShiftShift = 1,
  ShiftAlt = 2,
  ShiftCtrl = 4,
  ShiftLeft = 8,
  ShiftRight = 16,
  ShiftMiddle = 32,
  ShiftDouble = 64,
};
using ShiftState = unsigned;
// The shift state of a mouse message's key flags plus the Alt key; KeyShiftState reads the keyboard.
ShiftState MouseShiftState(WPARAM key_flags);
ShiftState KeyShiftState();

enum class Cursor { Default, Arrow, Hand, IBeam, Wait, Cross, SizeAll, SizeWE, SizeNS, No };

enum ControlStyleFlag : unsigned {
  StyleCaptureMouse = 1,     // a press captures the mouse until the release
  StyleOpaque = 2,           // paints every pixel: the background is not erased first
  StyleAcceptsControls = 4,  // a container: other controls may be placed on it
};

class Control : public Component {
 public:
  explicit Control(Component* owner);
  ~Control() override;

  WinControl* Parent() const { return parent_; }
  virtual void SetParent(WinControl* parent);
  // The first form up the parent chain, this control included; nullptr when there is none.
  Form* ParentForm() const;

  int Left() const { return bounds_.Left; }
  int Top() const { return bounds_.Top; }
  int Width() const { return bounds_.Width(); }
  int Height() const { return bounds_.Height(); }
  Rect BoundsRect() const { return bounds_; }
  // In the parent's client coordinates (screen coordinates for a form without parent). The size is
  // constrained; nothing happens when nothing changes.
  virtual void SetBounds(int left, int top, int width, int height);
  void SetBoundsRect(const Rect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
  void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
  void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
  void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
  virtual Rect ClientRect() const { return Rect::FromSize(0, 0, Width(), Height()); }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  Point ClientToScreen(Point p) const;
  Point ScreenToClient(Point p) const;

  Align Alignment() const { return align_; }
  void SetAlign(Align align);
  const Spacing& Margins() const { return margins_; }
  void SetMargins(const Spacing& margins);
  bool AlignWithMargins() const { return align_with_margins_; }
  void SetAlignWithMargins(bool on);
  Anchors GetAnchors() const { return anchors_; }
  void SetAnchors(Anchors anchors);
  const SizeConstraints& Constraints() const { return constraints_; }
  void SetConstraints(const SizeConstraints& constraints);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible with every parent visible.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  uint32_t Color() const;
  void SetColor(uint32_t color);
  bool ParentColor() const { return parent_color_; }
  void SetParentColor(bool on);
  const platform::Font& Font() const;
  void SetFont(const platform::Font& font);
  bool ParentFont() const { return parent_font_; }
  void SetParentFont(bool on);

  const std::wstring& Hint() const { return hint_; }
  void SetHint(const std::wstring& hint) { hint_ = hint; }
  bool ShowHint() const;
  void SetShowHint(bool on);
  bool ParentShowHint() const { return parent_show_hint_; }
  void SetParentShowHint(bool on) { parent_show_hint_ = on; }
  Cursor GetCursor() const { return cursor_; }
  void SetCursor(Cursor cursor) { cursor_ = cursor; }

  unsigned ControlStyle() const { return control_style_; }
  void SetControlStyle(unsigned style) { control_style_ = style; }

  virtual void Invalidate() {}

  // Scales bounds, margins, constraints and an own font by m / d; `is_dpi_change` when the monitor's
  // pixel density changed (rather than a designed scale).
  virtual void ChangeScale(int m, int d, bool is_dpi_change);

  std::function<void(Control&)> OnClick;
  std::function<void(Control&)> OnDblClick;
  std::function<void(Control&, MouseButton, ShiftState, int x, int y)> OnMouseDown;
  std::function<void(Control&, MouseButton, ShiftState, int x, int y)> OnMouseUp;
  std::function<void(Control&, ShiftState, int x, int y)> OnMouseMove;
  std::function<void(Control&)> OnMouseEnter;
  std::function<void(Control&)> OnMouseLeave;
  // `delta` in wheel units (120 a notch); set `handled` to keep the wheel from the parent.
  std::function<void(Control&, ShiftState, int delta, Point screen, bool& handled)> OnMouseWheel;
  std::function<void(Control&)> OnResize;

 protected:
  friend class WinControl;

  // Hooks: the base fires the matching event.
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(MouseButton button, ShiftState shift, int x, int y);
  virtual void MouseUp(MouseButton button, ShiftState shift, int x, int y);
  virtual void MouseMove(ShiftState shift, int x, int y);
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual bool MouseWheel(ShiftState shift, int delta, Point screen);
  virtual void Resized();
  // Called after a property changed; the base repaints where the change shows.
  virtual void VisibleChanged() {}
  virtual void EnabledChanged() { Invalidate(); }
  virtual void ColorChanged() { Invalidate(); }
  virtual void FontChanged() { Invalidate(); }

  // Puts the control's bounds in place: the windowed control moves its window.
  virtual void ApplyBounds() {}
  // The bounds that alignment or anchoring gives; they do not become the anchoring origin.
  void SetAlignedBounds(const Rect& bounds);
  // Asks the parent to realign when this control takes part in its alignment.
  void RequestAlign();
  // Remembers the current bounds and the parent's client size as the origin of anchoring.
  void UpdateAnchorRules();
  void Loaded() override;
  // Parent colour or font changed: a child that follows it updates.
  void ParentColorChanged();
  void ParentFontChanged();

  // Sets the flag only, for constructors that start hidden.
  void InitVisible(bool visible) { visible_ = visible; }

  Rect bounds_;

 private:
  WinControl* parent_ = nullptr;
  Align align_ = Align::None;
  Spacing margins_;
  bool align_with_margins_ = false;
  Anchors anchors_ = kDefaultAnchors;
  SizeConstraints constraints_;
  Rect anchor_origin_;
  int anchor_parent_width_ = 0;
  int anchor_parent_height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  uint32_t color_ = kColorBtnFace;
  bool parent_color_ = false;
  platform::Font font_;
  bool parent_font_ = true;
  std::wstring hint_;
  bool show_hint_ = false;
  bool parent_show_hint_ = true;
  Cursor cursor_ = Cursor::Default;
  unsigned control_style_ = 0;
};

inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
inline constexpr int mrClose = 8;

}  // namespace platform
