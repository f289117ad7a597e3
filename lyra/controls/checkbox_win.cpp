/*
 * Turns clicks and the space key into state changes of a check box and paints the result. User
 * input ends in Toggle, which picks the next state and hands it to SetState; that sets up the
 * animation, stores the state, raises OnChangeValue and redraws, and OnChange follows last.
 * UpdateRects has to fill the rectangles before painting and the cursor test in MouseMove can use
 * them. Event handlers may destroy the control, so code that continues after one first checks a
 * lifetime token.
 */
#include "lyra/controls/checkbox_win.h"

#include "lyra/animation/animation_timing.h"
#include "lyra/drawing/gdi_win.h"
#include "lyra/drawing/graphics_win.h"
#include "lyra/forms/accessible_win.h"
#include "lyra/theme/colors.h"
#include "lyra/theme/theme_manager.h"

namespace lyra {
namespace {

constexpr TColor kDisabledGray = 8421504;  // #808080
constexpr float kMarkPenWidth = 1.8f;
constexpr wchar_t kMeasureText[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

// The colour objects are created before the closing UpdateColors call, which dereferences all
// three. The timer stays off until SetState finds a change worth animating.
FXCheckBox::FXCheckBox(platform::Component* AOwner) : FXWindowsControl(AOwner) {
  icon_font_.SetName(ThemeManager().IconFont());
  icon_font_.SetSize(16);
  custom_colors_ = std::make_unique<FXColorSets>(this, false);
  icon_accent_colors_ = std::make_unique<FXSingleColorStateSet>();
  draw_colors_ = std::make_unique<FXCompleteColorSet>();
  animation_timer_ = std::make_unique<platform::Timer>();
  animation_timer_->SetEnabled(false);
  animation_timer_->SetInterval(1);
  animation_timer_->OnTimer = [this] { AnimationTick(); };
  image_ = std::make_unique<FXIconSelect>(this);
  image_->OnChange = [this] { StandardUpdateLayout(); };
  SetText(L"Fluent Checkbox");
  SetTabStop(true);
  SetAutoFocusLine(true);
  SetBounds(Left(), Top(), 180, 30);
  UpdateColors();
}

FXCheckBox::~FXCheckBox() {
  // The tick handler holds a plain pointer to this control, so the timer goes first, while the
  // members AnimationTick uses still exist.
  animation_timer_.reset();
}

void FXCheckBox::SetState(FXCheckBoxState Value) {
  if (Value == state_)
    return;
  // Decided before state_ is overwritten, because the rule compares the old state with the new
  // one. Without animation the status jumps straight to 100, so painting shows the finished mark.
  const bool animate =
      animation_enabled_ && CheckBoxChangeAnimates(state_, Value) && !ThemeManager().Designing() && !IsReading();
  animation_status_ = animate ? 0 : kCheckAnimationDone;
  animation_timer_->SetEnabled(animate);
  state_ = Value;
  const auto token = LifetimeToken();
  if (OnChangeValue)
    OnChangeValue(*this);
  if (token.expired())
    return;
  StandardUpdateDraw();
  if (!token.expired())
    NotifyAccessibleStateChange(*this);
}

void FXCheckBox::SetAllowGrayed(bool Value) {
  if (Value == allow_grayed_)
    return;
  allow_grayed_ = Value;
  // Writes the field directly instead of calling SetState, so neither OnChangeValue nor the
  // accessibility notification is raised here.
  if (!Value && state_ == FXCheckBoxState::Grayed)
    state_ = FXCheckBoxState::Unchecked;
  StandardUpdateLayout();
}

void FXCheckBox::SetTextSpacing(int Value) {
  if (Value == text_spacing_)
    return;
  text_spacing_ = Value;
  StandardUpdateLayout();
}

void FXCheckBox::SetWordWrap(bool Value) {
  if (Value == word_wrap_)
    return;
  word_wrap_ = Value;
  StandardUpdateLayout();
}

void FXCheckBox::SetImageScale(float Value) {
  if (Value == image_scale_)
    return;
  image_scale_ = Value;
  StandardUpdateLayout();
}

void FXCheckBox::SetLayout(FXDrawLayout Value) {
  if (Value == layout_)
    return;
  layout_ = Value;
  StandardUpdateLayout();
}

void FXCheckBox::SetImage(const FXIconSelect& Value) {
  image_->Assign(Value);
  StandardUpdateLayout();
}

void FXCheckBox::SetIconFont(const platform::Font& Value) {
  icon_font_.Assign(Value);
  StandardUpdateLayout();
}

void FXCheckBox::TextChanged() {
  StandardUpdateLayout();
}

void FXCheckBox::Toggle() {
  const auto token = LifetimeToken();
  SetState(NextCheckBoxState(state_, allow_grayed_));
  if (!token.expired() && OnChange)
    OnChange(*this);
}

void FXCheckBox::Click() {
  const auto token = LifetimeToken();
  FXWindowsControl::Click();
  // Enabled is read after the base click, since a click handler may have disabled the control in
  // the meantime.
  if (!token.expired() && Enabled())
    Toggle();
}

void FXCheckBox::KeyPress(wchar_t& Key) {
  const auto token = LifetimeToken();
  // The base call takes Key by reference and may change it, so the key is tested only afterwards.
  FXWindowsControl::KeyPress(Key);
  // Space, as on Windows; Enter is the form's default button's (FXWindowsControl::DialogKey).
  if (!token.expired() && DialogKeyCommand(static_cast<std::uint16_t>(Key), KeyRole()) == FXKeyCommand::ToggleFocused)
    Toggle();
}

void FXCheckBox::MouseMove(platform::ShiftState Shift, int X, int Y) {
  const auto token = LifetimeToken();
  FXWindowsControl::MouseMove(Shift, X, Y);
  if (token.expired() || !automatic_cursor_pointer_)
    return;
  // Right and bottom edges are exclusive: a box from 10 to 26 reacts to X from 10 through 25.
  const bool over_box = X >= icon_rect_.Left && X < icon_rect_.Right && Y >= icon_rect_.Top && Y < icon_rect_.Bottom;
  SetCursor(over_box ? platform::Cursor::Hand : platform::Cursor::Default);
}

void FXCheckBox::AnimationTick() {
  animation_status_ = NextCheckAnimationStatus(animation_status_);
  // The last tick, from 95 to 100, stops the timer but still redraws, so the completed mark gets
  // painted.
  if (animation_status_ >= kCheckAnimationDone)
    animation_timer_->SetEnabled(false);
  StandardUpdateDraw();
}

void FXCheckBox::UpdateColors() {
  ThemeManager().LoadColorSet(*draw_colors_);
  // The disabled look returns before the custom colours are applied; gray replaces accent and
  // foreground, while the background stays the theme's.
  if (!Enabled()) {
    icon_accent_colors_->LoadColors(kDisabledGray, AdjustColorBrightness(kDisabledGray, 25),
                                    AdjustColorBrightness(kDisabledGray, -25));
    draw_colors_->ForeGround = kDisabledGray;
    return;
  }
  if (custom_colors_->Enabled())
    draw_colors_->LoadFrom(*custom_colors_, ThemeManager().DarkTheme());
  // Read after the custom set is loaded, so a custom accent also colours the box.
  const TColor accent = draw_colors_->Accent;
  icon_accent_colors_->LoadColors(accent, AdjustColorBrightness(accent, 25), AdjustColorBrightness(accent, -25));
}

void FXCheckBox::UpdateRects() {
  draw_rect_ = ClientRect();
  platform::Canvas& canvas = Buffer();
  // The canvas font decides what is measured: the icon font for the box width, then the caption
  // font for the icon size. A caption height of 15 at scale 1.5 gives 22.5, rounded half to even
  // to 22. A size of 0 tells CheckBoxRects that there is no icon.
  canvas.Font().Assign(icon_font_);
  const int box_width = canvas.TextWidth(std::wstring(1, kBoxGlyph));
  int image_size = 0;
  if (image_->Enabled()) {
    canvas.Font().Assign(TextFont());
    image_size = RoundHalfEven(canvas.TextHeight(kMeasureText) * static_cast<double>(image_scale_));
  }
  const FXCheckBoxRects rects = CheckBoxRects(draw_rect_, layout_, text_spacing_, box_width, image_size);
  icon_rect_ = rects.IconRect;
  text_rect_ = rects.TextRect;
  image_rect_ = rects.ImageRect;
  text_layout_ = rects.TextLayout;
}

void FXCheckBox::DrawGlyph(platform::Canvas& Canvas, wchar_t Glyph) {
  DrawTextRect(Canvas, icon_rect_, std::wstring(1, Glyph), 0, {FXTextFlag::Center, FXTextFlag::VerticalCenter});
}

void FXCheckBox::PaintBuffer() {
  SetColor(draw_colors_->BackGround);
  PaintBackground(false);
  platform::Canvas& canvas = Buffer();
  canvas.Brush().SetStyle(platform::BrushStyle::Clear);
  canvas.Font().Assign(TextFont());
  canvas.Font().SetColor(draw_colors_->ForeGround);
  FXTextFlags flags{FXTextFlag::VerticalCenter};
  flags.Include(HorizontalTextFlag(text_layout_));
  if (word_wrap_)
    flags.Include(FXTextFlag::WordWrap);
  DrawTextRect(canvas, text_rect_, Text(), 0, flags);

  canvas.Font().Assign(icon_font_);
  canvas.Font().SetColor(icon_accent_colors_->GetColor(InteractionState()));
  if (image_->Enabled())
    image_->DrawIcon(canvas, image_rect_);

  // The mark is drawn in the background colour, so it looks cut out of the filled box.
  const GDIPen mark_pen{ToArgb(draw_colors_->BackGround), kMarkPenWidth};
  switch (state_) {
    case FXCheckBoxState::Unchecked:
      canvas.Font().SetColor(draw_colors_->ForeGround);
      DrawGlyph(canvas, kBoxGlyph);
      break;
    case FXCheckBoxState::Checked:
      if (!animation_enabled_) {
        DrawGlyph(canvas, kCheckedGlyph);
        break;
      }
      DrawGlyph(canvas, kBoxGlyph);
      // Only the canvas font grows, making the fill one size larger than the outline; icon_font_
      // is untouched and is assigned afresh at the next paint.
      canvas.Font().SetSize(canvas.Font().Size() + 1);
      DrawGlyph(canvas, kBoxFillGlyph);
      for (const FXLine& stroke : CheckMarkStrokes(icon_rect_, animation_status_))
        GDILine(canvas, stroke, mark_pen);
      break;
    case FXCheckBoxState::Grayed:
      DrawGlyph(canvas, kBoxGlyph);
      DrawGlyph(canvas, kBoxFillGlyph);
      // The grayed dash has no growth phase; the animation setting only selects between a drawn
      // line and the font's glyph.
      if (animation_enabled_) {
        GDILine(canvas, GrayedDash(icon_rect_), mark_pen);
      } else {
        canvas.Font().SetColor(draw_colors_->BackGround);
        DrawGlyph(canvas, kGrayedGlyph);
      }
      break;
  }
  FXWindowsControl::PaintBuffer();
}

void FXCheckBox::ScaleChanged(float Scaling) {
  // The fields are written directly, as the setters would start a layout with only some values
  // scaled. At 1.25 a spacing of 6 becomes 7.5 and rounds to 8.
  icon_font_.SetHeight(RoundHalfEven(icon_font_.Height() * static_cast<double>(Scaling)));
  text_spacing_ = RoundHalfEven(text_spacing_ * static_cast<double>(Scaling));
  image_scale_ *= Scaling;
  FXWindowsControl::ScaleChanged(Scaling);
}

}  // namespace lyra
