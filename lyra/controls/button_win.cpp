/*
 * Builds the push button on top of FXWindowsControl: setters store a value and request the
 * narrowest refresh that covers it, UpdateColors and UpdateRects turn the properties into colours
 * and rectangles, and PaintBuffer only reads those results. An interaction state change starts a
 * cross-fade whose steps move a shared position and redraw. Click is the common end of key presses
 * and the repeat timer and runs the action of the button's kind before the modal result and the
 * base click. Handlers may destroy the button, so methods take a lifetime token before calling out
 * and test it before touching fields again.
 */
#include "lyra/controls/button_win.h"

#include <cmath>

#include "lyra/animation/animation_timing.h"
#include "lyra/animation/int_ani.h"
#include "lyra/animation/system_animation_host_win.h"
#include "lyra/controls/button_layout.h"
#include "lyra/controls/button_link.h"
#include "lyra/drawing/gdi_win.h"
#include "lyra/drawing/graphics_win.h"
#include "lyra/theme/colors.h"
#include "lyra/theme/theme_manager.h"
#include "platform/form_win.h"
#include "platform/shell_library_win.h"

namespace lyra {

namespace {

// Drawn with the theme's icon font, so PaintBuffer must switch the font name before it outputs
// this text.
constexpr wchar_t kChevronGlyph[] = L"\xE70D";
// The first repeat waits longer than the later ones, so a normal short press gives no repeated
// click. A button held for 620 ms repeats at about 500, 550 and 600 ms.
constexpr unsigned kRepeatFirstMs = 500;
constexpr unsigned kRepeatNextMs = 50;

// The default LinkLauncher. It tests nothing itself; Click passes a link on only after
// IsOpenableLink has accepted it, and any new caller has to do the same.
void OpenWithShell(const std::wstring& Url) {
  platform::ShellExecute(nullptr, L"open", Url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

// One cross-fade: the animation frees itself when its run ends; once the button is gone (its lifetime
// token is the animation's guard) the remaining steps and the completion do nothing.
struct FXCustomButton::CrossFade {
  // Fixed when the fade starts, so a font change during the run does not alter the chevron's
  // travel.
  float MaxArrowOffset = 0;
  // Not owned: the animation frees itself, and its two callbacks share ownership of this record,
  // which keeps the record alive as long as they exist.
  TIntAni* Thread = nullptr;
  FXCustomButton* Button = nullptr;
};

// The colour and icon objects come first because the layout, colour and paint code dereferences
// them without a null test. Both timers start disabled; SetStateEnabled and MouseDown switch them
// on.
FXCustomButton::FXCustomButton(platform::Component* AOwner) : FXWindowsControl(AOwner) {
  custom_colors_ = std::make_unique<FXCompleteColorSets>(this);
  custom_button_colors_ = std::make_unique<FXColorStateSets>(this);
  draw_colors_ = std::make_unique<FXCompleteColorSet>();
  button_colors_ = std::make_unique<FXColorStateSet>();
  image_ = std::make_unique<FXIconSelect>(this);
  state_image_ = std::make_unique<FXIconSelect>(this);
  image_->OnChange = [this] { StandardUpdateLayout(); };
  state_image_->OnChange = [this] { StandardUpdateLayout(); };
  state_timer_.SetEnabled(false);
  state_timer_.SetInterval(static_cast<unsigned>(state_duration_));
  state_timer_.OnTimer = [this] { StateTimerTick(); };
  repeat_timer_.SetEnabled(false);
  repeat_timer_.OnTimer = [this] { RepeatTick(); };
  LinkLauncher = OpenWithShell;
  SetText(L"Button");
  SetAutoFocusLine(true);
  SetTabStop(true);
  SetTransparent(true);
  SetBounds(Left(), Top(), 140, 35);
}

// Stops both timers before any member is destroyed, since their callbacks use this object.
FXCustomButton::~FXCustomButton() {
  state_timer_.SetEnabled(false);
  repeat_timer_.SetEnabled(false);
}

// Properties.

void FXCustomButton::SetChecked(bool Value) {
  if (Value == checked_)
    return;
  checked_ = Value;
  const auto token = LifetimeToken();
  UpdateColors();
  if (!token.expired())
    Redraw();
}

void FXCustomButton::SetWordWrap(bool Value) {
  if (Value == word_wrap_)
    return;
  word_wrap_ = Value;
  StandardUpdateLayout();
}

void FXCustomButton::SetImage(const FXIconSelect& Value) {
  image_->Assign(Value);
  StandardUpdateLayout();
}

void FXCustomButton::SetImageScale(float Value) {
  if (Value == image_scale_)
    return;
  image_scale_ = Value;
  StandardUpdateLayout();
}

void FXCustomButton::SetImageLayout(FXDrawLayout Value) {
  if (Value == image_layout_)
    return;
  image_layout_ = Value;
  StandardUpdateLayout();
}

void FXCustomButton::SetLayoutVertical(types::FXLayout Value) {
  if (Value == layout_vertical_)
    return;
  layout_vertical_ = Value;
  StandardUpdateLayout();
}

void FXCustomButton::SetLayoutHorizontal(types::FXLayout Value) {
  if (Value == layout_horizontal_)
    return;
  layout_horizontal_ = Value;
  StandardUpdateLayout();
}

void FXCustomButton::SetButtonKind(FXButtonKind Value) {
  if (Value == button_kind_)
    return;
  button_kind_ = Value;
  StandardUpdateComplete();
}

void FXCustomButton::SetRoundness(int Value) {
  if (Value == roundness_)
    return;
  roundness_ = Value;
  StandardUpdateLayout();
}

// A null menu clears the reference. Otherwise the weak reference is tied to the menu's own
// lifetime token, so Click must fetch the pointer anew each time and test it.
void FXCustomButton::SetDropDown(IFXPopupMenu* Menu, std::weak_ptr<void> MenuLifetime) {
  drop_down_ =
      Menu ? platform::WeakRef<IFXPopupMenu>(Menu, std::move(MenuLifetime)) : platform::WeakRef<IFXPopupMenu>();
}

void FXCustomButton::SetMargin(int Value) {
  if (Value == margin_)
    return;
  margin_ = Value;
  StandardUpdateLayout();
}

void FXCustomButton::SetStateText(const std::wstring& Value) {
  if (Value == state_text_)
    return;
  state_text_ = Value;
  StandardUpdateLayout();
}

void FXCustomButton::SetStateImage(const FXIconSelect& Value) {
  state_image_->Assign(Value);
  StandardUpdateLayout();
}

void FXCustomButton::SetStateEnabled(bool Value) {
  // Setting it on again restarts the timer, so the time counts from the last call.
  const bool changed = Value != state_enabled_;
  // Switching off what is already off has no effect, while switching on again goes through to
  // restart the timer.
  if (!changed && !Value)
    return;
  state_enabled_ = Value;
  state_timer_.SetEnabled(false);
  // With a duration of 0 the timer stays off and the state display remains until it is switched
  // off by a call.
  if (Value && state_duration_ != 0)
    state_timer_.SetEnabled(true);
  // The state caption and icon replace the normal ones, so the text has to be measured again; a
  // mere restart of the time changes nothing visible.
  if (changed)
    StandardUpdateLayout();
}

void FXCustomButton::SetStateDuration(int Value) {
  if (Value == state_duration_)
    return;
  state_duration_ = Value;
  // Timer intervals are unsigned, so a negative duration is clamped to 0 here instead of wrapping
  // to a huge value.
  state_timer_.SetInterval(static_cast<unsigned>(std::max(Value, 0)));
}

void FXCustomButton::SetLineWidth(float Value) {
  if (Value == line_width_)
    return;
  line_width_ = Value;
  StandardUpdateLayout();
}

void FXCustomButton::SetDetail(FXDetailType Value) {
  if (Value == detail_)
    return;
  detail_ = Value;
  // The detail is not an input of ComputeButtonLayout, so a redraw is enough; the line width is
  // one and needs a new layout.
  StandardUpdateDraw();
}

void FXCustomButton::SetShowText(bool Value) {
  if (Value == show_text_)
    return;
  show_text_ = Value;
  StandardUpdateLayout();
}

void FXCustomButton::TextChanged() {
  StandardUpdateLayout();
}

// Lets any button of a group answer for the whole group. The search follows the parent's child
// order and stops at the first checked button, whatever its kind.
intptr_t FXCustomButton::GetCheckedTag() const {
  if (Parent()) {
    for (platform::Control* c : Parent()->ControlList()) {
      if (auto* button = dynamic_cast<FXCustomButton*>(c); button && button->Checked())
        return button->Tag();
    }
  }
  return Tag();
}

// Colours.

void FXCustomButton::UpdateColors() {
  // The theme's colours are loaded first and then overridden by the custom set, because the state
  // colours below are derived from the result.
  const bool dark = ThemeManager().DarkTheme();
  draw_colors_->Accent = ThemeManager().SystemColor().Accent;
  draw_colors_->BackGround = ThemeManager().SystemColor().BackGround;
  draw_colors_->ForeGround = ThemeManager().SystemColor().ForeGround;
  draw_colors_->BackGroundInterior = ThemeManager().SystemColor().BackGroundInterior;
  if (custom_colors_->Enabled())
    draw_colors_->LoadFrom(*custom_colors_, dark);

  // Custom state colours bypass the derivation, so in this branch the border width and the cursor
  // keep their earlier values.
  if (custom_button_colors_->Enabled()) {
    button_colors_->LoadFrom(*custom_button_colors_, dark);
  } else {
    border_width_ = LoadButtonStateColors(*button_colors_, ColorKindOf(button_kind_, checked_), *draw_colors_, dark);
    // A cursor set by the caller is overwritten here at each colour update unless
    // AutomaticCursorPointer is off.
    if (automatic_cursor_pointer_ && !IsReading())
      SetCursor(button_kind_ == FXButtonKind::Link ? platform::Cursor::Hand : platform::Cursor::Default);
  }
  // Must come last: it alters the freshly loaded colours, custom ones included. Every update
  // reloads them first, so the greying does not build up.
  if (!Enabled())
    GreyDisabledButton(*button_colors_);
}

// Layout.

void FXCustomButton::SelectTextFont(platform::Canvas& Canvas, TColor Color) {
  Canvas.Font().Assign(TextFont());
  Canvas.Font().SetColor(platform::ColorToRgb(Color));
}

int FXCustomButton::CaptionLineHeight() {
  platform::Canvas& canvas = Buffer();
  canvas.Font().Assign(TextFont());
  // A fixed sample makes the height independent of the caption, so an empty caption still gives a
  // usable line height for the icon size and the chevron's travel.
  return canvas.TextHeight(L"ABC...");
}

void FXCustomButton::UpdateRects() {
  FXButtonLayoutInput in;
  // This call also selects the button's font into the buffer canvas, which the TextWidth call on
  // the next line relies on. Swapping the two would measure with whatever font was left there.
  in.TextHeight = CaptionLineHeight();
  in.TextWidth = show_text_ ? Buffer().TextWidth(ShownText()) : 0;
  draw_rect_ = ClientRect();
  main_rect_ = ContentRect();
  in.MainRect = main_rect_;
  in.ImageScale = image_scale_;
  in.LineWidth = line_width_;
  in.Margin = margin_;
  in.Dropdown = button_kind_ == FXButtonKind::Dropdown;
  // The icon of the normal state decides the layout, also while the state icon is shown.
  in.HasImage = image_->Enabled();
  in.WordWrap = word_wrap_;
  in.ImageLayout = image_layout_;
  in.LayoutVertical = layout_vertical_;
  in.LayoutHorizontal = layout_horizontal_;
  const FXButtonLayout out = ComputeButtonLayout(in);
  caption_rect_ = out.CaptionRect;
  indicator_rect_ = out.IndicatorRect;
  image_rect_ = out.ImageRect;
  text_rect_ = out.TheTextRect;
  text_flags_ = out.TextFlags;
}

// The rectangles depend on the font's height and width, so they are computed again before the base
// class reacts.
void FXCustomButton::FontUpdate() {
  UpdateRects();
  FXWindowsControl::FontUpdate();
}

// Painting.

void FXCustomButton::PaintBuffer() {
  SetColor(draw_colors_->BackGround);
  PaintBackground(false);
  platform::Canvas& canvas = Buffer();

  TColor background = button_colors_->GetColor(false, InteractionState());
  TColor foreground = button_colors_->GetColor(true, InteractionState());
  // Both states are read at paint time, so the fade always blends towards the current state. At
  // position 0 the previous colour shows, at 255 the current one.
  if (animation_running_) {
    const FXControlState previous = PreviousInteractionState();
    background = CrossFadeColor(button_colors_->GetColor(false, previous), background, animation_position_);
    foreground = CrossFadeColor(button_colors_->GetColor(true, previous), foreground, animation_position_);
  }

  TRect r = draw_rect_;
  r.Right -= 1;
  r.Bottom -= 1;
  std::optional<GDIPen> pen;
  int inset = 0;
  switch (detail_) {
    case FXDetailType::None:
      if (border_width_ != 0) {
        pen = GDIPen{ToArgb(draw_colors_->BackGroundInterior, 255), border_width_};
        inset = static_cast<int>(border_width_);
      }
      break;
    case FXDetailType::Underline:
      // The accent shape is painted at full height and then covered by a shorter background shape,
      // which leaves a strip at the bottom. With a height of 35 and a line width of 3, the bottom
      // edge goes from 34 to 31.
      GDIRoundRect(canvas, MakeRoundRect(r, roundness_), GDIBrush{ToArgb(button_colors_->Accent, 255)}, std::nullopt);
      r.Bottom = RoundHalfEven(r.Bottom - line_width_);
      break;
    case FXDetailType::Outline:
      pen = GDIPen{ToArgb(draw_colors_->BackGroundInterior, 255), line_width_};
      inset = RoundHalfEven(line_width_);
      break;
  }
  // Moves the shape inwards by the pen width so that the outline stays inside the control. For a
  // width of 140 and an outline of 3, the horizontal span 0..139 becomes 3..136.
  r = {r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset};
  // On a very narrow control the insets can use up the whole width; then no shape is drawn.
  if (r.Width() > 0)
    GDIRoundRect(canvas, MakeRoundRect(r, roundness_), GDIBrush{ToArgb(background, 255)}, pen);

  if (show_text_) {
    canvas.Brush().SetStyle(platform::BrushStyle::Clear);
    SelectTextFont(canvas, foreground);
    DrawTextRect(canvas, text_rect_, ShownText(), 0, text_flags_);
  }

  if (button_kind_ == FXButtonKind::Dropdown) {
    canvas.Brush().SetStyle(platform::BrushStyle::Clear);
    SelectTextFont(canvas, foreground);
    canvas.Font().SetName(ThemeManager().IconFont());
    canvas.Font().SetHeight(ThemeManager().FormFontHeight());
    TRect chevron = indicator_rect_;
    // Only a local copy is shifted, so the stored rectangle keeps its place and the offset cannot
    // add up over several paints.
    chevron.Top += arrow_offset_;
    chevron.Bottom += arrow_offset_;
    DrawTextRect(canvas, chevron, kChevronGlyph, 0, {FXTextFlag::Center, FXTextFlag::VerticalCenter});
  }

  const FXIconSelect& icon = ShownImage();
  if (icon.Enabled()) {
    canvas.Brush().SetStyle(platform::BrushStyle::Clear);
    SelectTextFont(canvas, foreground);
    icon.DrawIcon(canvas, image_rect_);
  }

  FXWindowsControl::PaintBuffer();
}

// Cross-fade.

void FXCustomButton::InteractionStateChanged(FXControlState AState) {
  const auto token = LifetimeToken();
  FXWindowsControl::InteractionStateChanged(AState);
  // A change during a running fade starts no second one. The running fade picks up the new states,
  // because PaintBuffer and CrossFadeStep read them afresh.
  if (token.expired() || !animation_ || IsReading() || Destroyed() || animation_running_)
    return;
  StartCrossFade();
}

void FXCustomButton::StartCrossFade() {
  auto fade = std::make_shared<CrossFade>();
  fade->Button = this;
  // An eighth of the line height: a line of 16 pixels lets the chevron move by 2.
  fade->MaxArrowOffset = static_cast<float>(CaptionLineHeight()) / 8.0f;
  fade->Thread = new TIntAni(
      SystemAnimationHost(), true, TAniKind::akIn, TAniFunctionKind::afkLinear, 0, 255,
      [fade](int) { fade->Button->CrossFadeStep(fade->Thread->Percent(), fade->MaxArrowOffset); },
      [fade] { fade->Button->animation_running_ = false; });
  fade->Thread->Duration = 10;
  fade->Thread->Step = 10;
  // Must be set before Start, since the callbacks use the button's raw pointer and rely on this
  // guard to be skipped once the button is gone.
  fade->Thread->Guard = LifetimeToken();
  // Set before Start so that the first step already paints a blend; the completion callback clears
  // it.
  animation_running_ = true;
  fade->Thread->Start();
}

void FXCustomButton::CrossFadeStep(double Percent, float MaxArrowOffset) {
  // Percent runs from 0 to 1 and the position is truncated, so 0.5 gives 127.
  animation_position_ = TruncToInt(Percent * 255);
  if (button_kind_ == FXButtonKind::Dropdown) {
    const FXControlState previous = PreviousInteractionState();
    const double max = MaxArrowOffset;
    // Pressing moves the chevron down and leaving the pressed state moves it back. With a maximum
    // of 2, half way gives an offset of 1 in both directions. Transitions not named here keep the
    // last offset.
    if (previous == FXControlState::Hover && InteractionState() == FXControlState::Press) {
      arrow_offset_ = RoundHalfEven(Percent * max);
    } else if (previous == FXControlState::Press) {
      arrow_offset_ = RoundHalfEven(max - Percent * max);
    } else if (previous == FXControlState::None) {
      arrow_offset_ = 0;
    }
  }
  if (!Destroyed())
    Redraw();
}

// Scaling.

void FXCustomButton::ScaleChanged(float Scaling) {
  image_scale_ *= Scaling;
  line_width_ *= Scaling;
  border_width_ *= Scaling;
  // Margins are whole pixels, so halves round to the even neighbour: 5 scaled by 1.5 is 7.5 and
  // becomes 8, while 5 scaled by 0.5 is 2.5 and becomes 2.
  margin_ = RoundHalfEven(margin_ * static_cast<double>(Scaling));
  FXWindowsControl::ScaleChanged(Scaling);
}

// Input.

void FXCustomButton::KeyDown(WORD& Key, platform::ShiftState Shift) {
  const auto token = LifetimeToken();
  FXWindowsControl::KeyDown(Key, Shift);
  // Shows the pressed look only; the click itself comes from KeyPress. Key is passed by reference
  // and read after the base call, so a change made there counts.
  if (!token.expired() && (Key == VK_RETURN || Key == VK_SPACE))
    SetNewInteractionState(FXControlState::Press, false, false);
}

void FXCustomButton::KeyUp(WORD& Key, platform::ShiftState Shift) {
  const auto token = LifetimeToken();
  FXWindowsControl::KeyUp(Key, Shift);
  if (!token.expired() && (Key == VK_RETURN || Key == VK_SPACE))
    SetNewInteractionState(FXControlState::None, true, false);
}

void FXCustomButton::KeyPress(wchar_t& Key) {
  const auto token = LifetimeToken();
  FXWindowsControl::KeyPress(Key);
  if (!token.expired() && DialogKeyCommand(static_cast<std::uint16_t>(Key), KeyRole()) == FXKeyCommand::PressFocused)
    Click();
}

void FXCustomButton::MouseDown(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) {
  const auto token = LifetimeToken();
  FXWindowsControl::MouseDown(Button, Shift, X, Y);
  if (token.expired() || !repeat_when_pressed_)
    return;
  repeat_timer_.SetInterval(kRepeatFirstMs);
  repeat_timer_.SetEnabled(true);
}

void FXCustomButton::MouseUp(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) {
  // Stopped before the base call, because a handler run from there may destroy the button; nothing
  // is touched afterwards, so no token is needed.
  repeat_timer_.SetEnabled(false);
  FXWindowsControl::MouseUp(Button, Shift, X, Y);
}

void FXCustomButton::RepeatTick() {
  const auto token = LifetimeToken();
  // The click comes first, and only then is the state tested, so a handler that ends the press or
  // turns repeating off prevents the next tick.
  Click();
  if (token.expired())
    return;
  repeat_timer_.SetInterval(kRepeatNextMs);
  if (!repeat_when_pressed_ || InteractionState() != FXControlState::Press)
    repeat_timer_.SetEnabled(false);
  Redraw();
}

void FXCustomButton::StateTimerTick() {
  state_timer_.SetEnabled(false);
  SetStateEnabled(false);
}

void FXCustomButton::Click() {
  const auto token = LifetimeToken();
  switch (button_kind_) {
    case FXButtonKind::Toggle:
    case FXButtonKind::FlatToggle:
      // With AutomaticCheck off the mark stays as it is, but OnCheck still fires, so the handler
      // can decide and call SetChecked.
      if (automatic_check_)
        checked_ = !checked_;
      UpdateColors();
      Redraw();
      if (OnCheck && !token.expired())
        OnCheck(*this);
      break;
    case FXButtonKind::Dropdown:
      if (IFXPopupMenu* menu = drop_down_.Get()) {
        // The menu opens at the left edge, 5 pixels below the button: for a height of 35 that is
        // client point (0, 40), converted to screen coordinates.
        const platform::Point at = ClientToScreen({0, Height() + 5});
        menu->PopupAtPoint(at.X, at.Y);
      }
      if (OnDropDown && !token.expired())
        OnDropDown(*this);
      break;
    case FXButtonKind::Link:
      // Only web and mail addresses reach the shell: a path or a program name would be started.
      if (IsOpenableLink(hyperlink_url_) && LinkLauncher)
        LinkLauncher(hyperlink_url_);
      // Fires for every click on a link button, also when the address was not passed to the
      // launcher.
      if (OnOpenLink && !token.expired())
        OnOpenLink(*this);
      break;
    default:
      break;
  }
  if (token.expired())
    return;
  // With a duration, each click shows the state display and restarts its time; with duration 0 no
  // timer ends it, so clicks switch it on and off in turn.
  if (auto_state_toggle_)
    SetStateEnabled(state_duration_ != 0 ? true : !state_enabled_);
  if (token.expired())
    return;
  if (platform::Form* form = ParentForm()) {
    bool send_modal = true;
    // The handler can clear the flag to leave the form's modal result untouched for this click.
    if (OnBeforeModalResult)
      OnBeforeModalResult(*this, send_modal);
    if (token.expired())
      return;
    if (send_modal)
      form->SetModalResult(modal_result_);
  }
  if (!token.expired())
    FXWindowsControl::Click();
}

}  // namespace lyra
