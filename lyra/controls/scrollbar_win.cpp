/*
 * Runs a scroll bar as a window control: mouse, keys and a repeat timer change the position, and
 * layout and painting follow it. User input goes through UserChange to SetPosition, which clamps,
 * calls OnChangeValue and asks for a new layout; code that calls SetPosition directly does not
 * raise OnChange. UpdateRects stores the geometry that painting, hit tests and dragging share.
 * Handlers may destroy the bar, which is why several methods hold a lifetime token and check it
 * before touching members again. While the form is being read, clamping waits for Loaded.
 */
#include "lyra/controls/scrollbar_win.h"

#include <cmath>

#include "lyra/animation/system_animation_host_win.h"
#include "lyra/drawing/gdi_win.h"
#include "lyra/theme/colors.h"
#include "lyra/theme/theme_manager.h"

namespace lyra {

namespace {

constexpr unsigned kRepeatFirstMs = 500;
constexpr unsigned kRepeatNextMs = 50;
constexpr int kArrowInset = 2;         // Round(3 / 2)
constexpr int kArrowPressedInset = 3;  // the pressed arrow shrinks by a pixel on each side

void FillTriangle(platform::Canvas& Canvas, TColor Color, const POINT (&Points)[3]) {
  HDC dc = Canvas.Handle();
  HBRUSH brush = CreateSolidBrush(platform::ColorToRgb(Color));
  HGDIOBJ old_brush = SelectObject(dc, brush);
  // The null pen keeps Polygon from drawing an outline. Both old objects go back before
  // DeleteObject, since a brush must not be deleted while it is still selected.
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
  Polygon(dc, Points, 3);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(brush);
}

}  // namespace

FXScrollbar::FXScrollbar(platform::Component* AOwner) : FXWindowsControl(AOwner) {
  custom_colors_ = std::make_unique<FXCompleteColorSets>(this);
  draw_colors_ = std::make_unique<FXCompleteColorSet>(this);
  repeat_timer_ = std::make_unique<platform::Timer>();
  repeat_timer_->SetEnabled(false);
  repeat_timer_->SetInterval(kRepeatFirstMs);
  repeat_timer_->OnTimer = [this] { RepeatStep(); };
  expand_animation_ = std::make_unique<FXIntAnim>(SystemAnimationHost());
  expand_animation_->Kind = FXAnimationKind::ReverseExpo;
  expand_animation_->LatencyAdjustments = true;
  expand_animation_->StartValue = 0;
  // The value runs over 0 ... 255 and serves in PaintBuffer as the blend amount for the track
  // colour, so a step needs a redraw but no layout.
  expand_animation_->EndValue = 255;
  expand_animation_->OnStep = [this](FXAnimationController&, int, int) { Redraw(); };
  geometry_.ThumbLength = 90;
  SetAutoFocusLine(true);
  SetTransparent(true);
  SetTabStop(true);
  SetBounds(Left(), Top(), 12, 225);
}

FXScrollbar::~FXScrollbar() {
  // The animation's last step and the timer reach into the bar: both go before anything else.
  expand_animation_.reset();
  repeat_timer_.reset();
}

TColor FXScrollbar::Background() {
  return draw_colors_->BackGround;
}

int FXScrollbar::ExpandValue() const {
  return expand_animation_->CurrentValue();
}

// Properties.

void FXScrollbar::SetOrientation(FXOrientation Value) {
  if (Value == orientation_)
    return;
  orientation_ = Value;
  // The exchanged sides belong to the value, also while the form is being built: a form built in code
  // keeps no stored size that would bring them back. Only the layout and the frame wait for the build's end.
  const int width = Width();
  const int height = Height();
  SetBounds(Left(), Top(), height, width);
  StandardUpdateLayout();
}

void FXScrollbar::Loaded() {
  // The position's clamp waits while the form is being built (the range may come after it); the bar
  // leaves the build with the clamp applied.
  position_ = ClampScrollPosition(position_, min_, max_);
  FXWindowsControl::Loaded();
}

void FXScrollbar::SetPosition(std::int64_t Value) {
  if (Value == position_)
    return;
  position_ = Value;
  if (!IsReading()) {
    // Clamped before the handler runs, so OnChangeValue sees a position within the range; the
    // layout comes after it and uses whatever position the handler leaves.
    position_ = ClampScrollPosition(position_, min_, max_);
    const auto token = LifetimeToken();
    if (OnChangeValue)
      OnChangeValue(*this);
    if (token.expired())
      return;
  }
  StandardUpdateLayout();
}

void FXScrollbar::SetMin(std::int64_t Value) {
  if (Value == min_)
    return;
  min_ = Value;
  if (!IsReading()) {
    // The position and the maximum are pushed up without OnChangeValue: raising Min to 120 on a
    // range of 0 to 100 at position 50 leaves both the position and Max at 120.
    if (position_ < min_)
      position_ = min_;
    if (max_ < min_)
      max_ = min_;
  }
  StandardUpdateLayout();
}

void FXScrollbar::SetMax(std::int64_t Value) {
  if (Value == max_)
    return;
  max_ = Value;
  if (!IsReading() && position_ > max_)
    position_ = max_;
  StandardUpdateLayout();
}

void FXScrollbar::SetSmallChange(int Value) {
  // Zero and negative steps are ignored, so negating the step in RepeatStep and KeyPress moves
  // backwards. The layout does not depend on it.
  if (Value > 0)
    small_change_ = Value;
}

void FXScrollbar::SetCustomScrollbarSize(int Value) {
  if (Value == custom_size_ || Value >= Height())
    return;
  custom_size_ = Value;
  StandardUpdateLayout();
}

void FXScrollbar::SetPageSize(int Value) {
  if (Value <= 0 || Value == page_size_)
    return;
  page_size_ = Value;
  StandardUpdateLayout();
}

void FXScrollbar::SetEnableButtons(bool Value) {
  if (Value == enable_buttons_)
    return;
  enable_buttons_ = Value;
  StandardUpdateLayout();
}

void FXScrollbar::SetMinimised(bool Value) {
  if (Value == minimised_)
    return;
  minimised_ = Value;
  if (!IsDesigning()) {
    // The animation is stopped before its settings change, and Inverse gives it the direction. It
    // only carries the track colour; the thumb takes its new thickness at once, through
    // minimised_.
    expand_animation_->Stop();
    expand_animation_->SetDuration(animation_ ? 1.0f : 0.0f);
    expand_animation_->Inverse = minimised_;
    expand_animation_->Start();
  }
  StandardUpdateLayout();
}

void FXScrollbar::SetPreferLeftSide(bool Value) {
  if (Value == prefer_left_side_)
    return;
  prefer_left_side_ = Value;
  StandardUpdateDraw();
}

// Layout and colours.

void FXScrollbar::UpdateRects() {
  FXScrollbarGeometryInput in;
  in.Client = ClientRect();
  in.Orientation = orientation_;
  in.Position = position_;
  in.Min = min_;
  in.Max = max_;
  in.PageSize = page_size_;
  in.CustomScrollbarSize = custom_size_;
  in.EnableButtons = enable_buttons_;
  geometry_ = ComputeScrollbarGeometry(in);
}

void FXScrollbar::UpdateColors() {
  ThemeManager().LoadColorSet(*draw_colors_);
  if (custom_colors_->Enabled()) {
    draw_colors_->LoadFrom(*custom_colors_, ThemeManager().DarkTheme());
  } else {
    // A custom set brings its own ForeGround; otherwise the thumb and arrows take the interior
    // colour shifted by 75, up on a dark theme and down on a light one.
    draw_colors_->ForeGround =
        AdjustColorBrightness(draw_colors_->BackGroundInterior, ThemeManager().DarkTheme() ? 75 : -75);
  }
  if (!Enabled()) {
    // The accent is taken first, while BackGround still holds its unshifted colour; the other way
    // round it would be shifted twice.
    draw_colors_->Accent = AdjustColorBrightness(draw_colors_->BackGround, 20);
    draw_colors_->BackGround = AdjustColorBrightness(draw_colors_->BackGround, 20);
  }
}

// Painting.

void FXScrollbar::PaintBuffer() {
  SetColor(draw_colors_->BackGround);
  PaintBackground(false);
  platform::Canvas& canvas = Buffer();

  const TColor track = BlendColors(draw_colors_->BackGround, draw_colors_->BackGroundInterior, ExpandValue());
  GDIRoundRect(canvas, MakeRoundRect(geometry_.DrawRect, 2 * geometry_.Roundness), GDIBrush{ToArgb(track)},
               std::nullopt);

  // A copy is narrowed, so the stored thumb rectangle keeps its full thickness. On a vertical bar
  // 12 wide the thumb spans 3 to 9 and half is 3: minimised, it is drawn from 6 to 9, or from 3 to
  // 6 with prefer_left_side_.
  TRect thumb = geometry_.SliderRect;
  if (minimised_) {
    const int half = geometry_.ThumbHalfThickness;
    if (orientation_ == FXOrientation::Vertical) {
      thumb.Right = thumb.Left + half;
      if (!prefer_left_side_)
        thumb = thumb.Offset(half, 0);
    } else {
      const int half_height = thumb.Height() / 2;
      thumb.Bottom = thumb.Top + half_height;
      if (!prefer_left_side_)
        thumb = thumb.Offset(0, half_height);
    }
  }
  GDIRoundRect(canvas, MakeRoundRect(thumb, geometry_.Roundness), GDIBrush{ToArgb(draw_colors_->ForeGround)},
               std::nullopt);

  if (enable_buttons_ && !minimised_)
    DrawArrows(canvas);
  FXWindowsControl::PaintBuffer();
}

void FXScrollbar::DrawArrows(platform::Canvas& Canvas) {
  const bool pressed = InteractionState() == FXControlState::Press;
  const int d1 = pressed && over_button1_ ? kArrowPressedInset : kArrowInset;
  const int d2 = pressed && over_button2_ ? kArrowPressedInset : kArrowInset;
  constexpr int s = kScrollbarSliderSpacing;
  const TColor color = draw_colors_->ForeGround;
  if (orientation_ == FXOrientation::Vertical) {
    TRect r = geometry_.Button1;
    // The gap comes off the outer end only, then the inset off each side. A 12 pixel button at the
    // origin becomes 2 to 10 across and 5 to 10 down, which puts the tip at (6, 5) and the base at
    // y = 10.
    r.Top += s;
    r = r.Deflate(d1);
    FillTriangle(Canvas, color, {{(r.Left + r.Right) / 2, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}});
    r = geometry_.Button2;
    r.Bottom -= s;
    r = r.Deflate(d2);
    FillTriangle(Canvas, color, {{(r.Left + r.Right) / 2, r.Bottom}, {r.Right, r.Top}, {r.Left, r.Top}});
  } else {
    TRect r = geometry_.Button1;
    r.Left += s;
    r = r.Deflate(d1);
    FillTriangle(Canvas, color, {{r.Left, (r.Top + r.Bottom) / 2}, {r.Right, r.Top}, {r.Right, r.Bottom}});
    r = geometry_.Button2;
    r.Right -= s;
    r = r.Deflate(d2);
    FillTriangle(Canvas, color, {{r.Right, (r.Top + r.Bottom) / 2}, {r.Left, r.Top}, {r.Left, r.Bottom}});
  }
}

// State.

void FXScrollbar::ScaleChanged(float Scaling) {
  SetCustomScrollbarSize(static_cast<int>(std::nearbyint(custom_size_ * static_cast<double>(Scaling))));
  FXWindowsControl::ScaleChanged(Scaling);
}

void FXScrollbar::InteractionStateChanged(FXControlState AState) {
  const auto token = LifetimeToken();
  if (auto_minimise_) {
    SetMinimised(AState == FXControlState::None);
  } else {
    UpdateRects();
  }
  if (!token.expired())
    FXWindowsControl::InteractionStateChanged(AState);
}

// Input.

void FXScrollbar::UserChange(std::int64_t Value) {
  const auto token = LifetimeToken();
  SetPosition(Value);
  if (!token.expired() && OnChange)
    OnChange(*this);
}

void FXScrollbar::RepeatStep() {
  // Set before the step because UserChange may end the bar. The timer keeps running when the
  // pointer leaves the arrow: both flags are then false, and no step is taken until it returns.
  repeat_timer_->SetInterval(kRepeatNextMs);
  if (over_button1_)
    UserChange(AddScrollStep(position_, -small_change_));
  else if (over_button2_)
    UserChange(AddScrollStep(position_, small_change_));
}

void FXScrollbar::KeyPress(wchar_t& Key) {
  FXWindowsControl::KeyPress(Key);
  if (Key == L'-')
    UserChange(AddScrollStep(position_, -small_change_));
  else if (Key == L'+')
    UserChange(AddScrollStep(position_, small_change_));
}

void FXScrollbar::MouseDown(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) {
  const auto token = LifetimeToken();
  FXWindowsControl::MouseDown(Button, Shift, X, Y);
  if (token.expired() || Button != platform::MouseButton::Left)
    return;
  // Refreshes the arrow flags from the press point itself, since they may be left over from an
  // earlier pointer position.
  MouseMove(Shift, X, Y);
  if (token.expired())
    return;
  if (over_button1_ || over_button2_) {
    RepeatStep();
    if (token.expired())
      return;
    // RepeatStep has just set 50 ms; putting 500 back gives one step at once, a pause, then a step
    // every 50 ms.
    repeat_timer_->SetInterval(kRepeatFirstMs);
    repeat_timer_->SetEnabled(true);
  } else if (enable_buttons_) {
    // A press off the arrows begins a drag, also beside the thumb; the position changes with the
    // next move, not with the press.
    drag_active_ = true;
  }
}

void FXScrollbar::MouseUp(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) {
  const auto token = LifetimeToken();
  FXWindowsControl::MouseUp(Button, Shift, X, Y);
  if (token.expired())
    return;
  drag_active_ = false;
  repeat_timer_->SetEnabled(false);
  if (enable_buttons_)
    Redraw();
}

void FXScrollbar::MouseMove(platform::ShiftState Shift, int X, int Y) {
  const auto token = LifetimeToken();
  over_button1_ = false;
  over_button2_ = false;
  const TPoint at{X, Y};
  // During a drag both flags stay false, so passing over an arrow does not count as pointing at
  // it.
  if (enable_buttons_ && !drag_active_) {
    over_button1_ = PointInRect(geometry_.Button1, at);
    over_button2_ = PointInRect(geometry_.Button2, at);
  }
  if (drag_active_) {
    const bool vertical = orientation_ == FXOrientation::Vertical;
    const TRect& draw = geometry_.DrawRect;
    UserChange(ScrollbarDragPosition(vertical ? Y : X, vertical ? draw.Top : draw.Left,
                                     vertical ? draw.Height() : draw.Width(), geometry_.ThumbLength, min_, max_));
    if (token.expired())
      return;
  }
  FXWindowsControl::MouseMove(Shift, X, Y);
}

}  // namespace lyra
