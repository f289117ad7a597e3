#pragma once
// The framework's push button: plain, accent, two toggle kinds, drop-down, link and flat. State colour
// changes cross-fade on a short animation; a temporary state caption and icon can be shown for a while; a
// click can toggle, open the menu or the link, set the owning form's modal result, and repeat while held.

#include <functional>
#include <memory>
#include <string>

#include "lyra/controls/button_colors.h"
#include "lyra/controls/button_types.h"
#include "lyra/drawing/icon_select.h"
#include "lyra/drawing/text_flags.h"
#include "lyra/forms/controls_win.h"
#include "platform/lifetime.h"
#include "platform/timer_win.h"

namespace lyra {

using FXBeforeModalResult = std::function<void(platform::Control& Sender, bool& SendModal)>;
using FXButtonNotify = std::function<void(platform::Control& Sender)>;
// Hands a link to the shell; the button only calls it for web and mail addresses.
using FXLinkLauncher = std::function<void(const std::wstring& Url)>;

class FXCustomButton : public FXWindowsControl {
 public:
  explicit FXCustomButton(platform::Component* AOwner);
  ~FXCustomButton() override;

  // Properties.
  FXCompleteColorSets& CustomColors() { return *custom_colors_; }
  FXColorStateSets& CustomButtonColors() { return *custom_button_colors_; }
  const FXCompleteColorSet& DrawColors() const { return *draw_colors_; }
  const FXColorStateSet& ButtonColors() const { return *button_colors_; }
  bool Checked() const { return checked_; }
  void SetChecked(bool Value);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool Value);
  FXIconSelect& Image() { return *image_; }
  void SetImage(const FXIconSelect& Value);
  float ImageScale() const { return image_scale_; }
  void SetImageScale(float Value);
  FXDrawLayout ImageLayout() const { return image_layout_; }
  void SetImageLayout(FXDrawLayout Value);
  types::FXLayout LayoutVertical() const { return layout_vertical_; }
  void SetLayoutVertical(types::FXLayout Value);
  types::FXLayout LayoutHorizontal() const { return layout_horizontal_; }
  void SetLayoutHorizontal(types::FXLayout Value);
  bool AutomaticCursorPointer() const { return automatic_cursor_pointer_; }
  void SetAutomaticCursorPointer(bool Value) { automatic_cursor_pointer_ = Value; }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool Value) { cancel_ = Value; }
  bool Default() const { return default_; }
  void SetDefault(bool Value) { default_ = Value; }
  FXButtonKind ButtonKind() const { return button_kind_; }
  void SetButtonKind(FXButtonKind Value);
  int Roundness() const { return roundness_; }
  void SetRoundness(int Value);
  float BorderWidth() const { return border_width_; }
  const std::wstring& HyperLinkURL() const { return hyperlink_url_; }
  void SetHyperLinkURL(const std::wstring& Value) { hyperlink_url_ = Value; }
  IFXPopupMenu* DropDown() const { return drop_down_.Get(); }
  // Not owned: the menu's lifetime token lets a destroyed menu drop out by itself.
  void SetDropDown(IFXPopupMenu* Menu, std::weak_ptr<void> MenuLifetime);
  int Margin() const { return margin_; }
  void SetMargin(int Value);
  const std::wstring& StateText() const { return state_text_; }
  void SetStateText(const std::wstring& Value);
  FXIconSelect& StateImage() { return *state_image_; }
  void SetStateImage(const FXIconSelect& Value);
  bool StateEnabled() const { return state_enabled_; }
  void SetStateEnabled(bool Value);
  int StateDuration() const { return state_duration_; }
  void SetStateDuration(int Value);
  bool AutoStateToggle() const { return auto_state_toggle_; }
  void SetAutoStateToggle(bool Value) { auto_state_toggle_ = Value; }
  bool RepeatWhenPressed() const { return repeat_when_pressed_; }
  void SetRepeatWhenPressed(bool Value) { repeat_when_pressed_ = Value; }
  int ModalResult() const { return modal_result_; }
  void SetModalResult(int Value) { modal_result_ = Value; }
  bool Animation() const { return animation_; }
  void SetAnimation(bool Value) { animation_ = Value; }
  float LineWidth() const { return line_width_; }
  void SetLineWidth(float Value);
  FXDetailType Detail() const { return detail_; }
  void SetDetail(FXDetailType Value);
  bool ShowText() const { return show_text_; }
  void SetShowText(bool Value);
  bool AutomaticCheck() const { return automatic_check_; }
  void SetAutomaticCheck(bool Value) { automatic_check_ = Value; }

  // Layout results, valid after UpdateRects.
  const TRect& DrawRect() const { return draw_rect_; }
  const TRect& MainRect() const { return main_rect_; }
  const TRect& CaptionRect() const { return caption_rect_; }
  const TRect& IndicatorRect() const { return indicator_rect_; }
  const TRect& ImageRect() const { return image_rect_; }
  const TRect& TheTextRect() const { return text_rect_; }
  FXTextFlags TextFlags() const { return text_flags_; }

  bool AnimationRunning() const { return animation_running_; }
  int AnimationPosition() const { return animation_position_; }
  int ArrowOffset() const { return arrow_offset_; }

  // The Tag of the first checked framework button among the parent's children, else the button's own.
  intptr_t GetCheckedTag() const;
  TColor Background() override { return draw_colors_->BackGround; }
  void DescribeAccessible(FXAccessibleDescription& Description) override;

  // Toggles, opens the menu or the link, switches the state display, sets the form's modal result, then
  // fires OnClick.
  void Click() override;

  FXButtonNotify OnCheck;
  FXButtonNotify OnOpenLink;
  FXButtonNotify OnDropDown;
  FXBeforeModalResult OnBeforeModalResult;
  // The shell by default; replaceable so that a caller (or a test) sees what would be opened.
  FXLinkLauncher LinkLauncher;

 protected:
  void UpdateColors() override;
  void UpdateRects() override;
  void PaintBuffer() override;
  void InteractionStateChanged(FXControlState AState) override;
  void ScaleChanged(float Scaling) override;
  void FontUpdate() override;

  void TextChanged() override;
  void KeyDown(WORD& Key, platform::ShiftState Shift) override;
  void KeyUp(WORD& Key, platform::ShiftState Shift) override;
  void KeyPress(wchar_t& Key) override;
  void MouseDown(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) override;
  void MouseUp(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) override;
  FXKeyRole KeyRole() const override { return FXKeyRole::Button; }
  bool IsDefaultButton() const override { return default_; }

 private:
  struct CrossFade;

  const std::wstring& ShownText() const { return state_enabled_ ? state_text_ : Text(); }
  const FXIconSelect& ShownImage() const { return state_enabled_ ? *state_image_ : *image_; }
  void StartCrossFade();
  void CrossFadeStep(double Percent, float MaxArrowOffset);
  void RepeatTick();
  void StateTimerTick();
  // The caption line height of "ABC..." in the button's font, measured on the buffer canvas.
  int CaptionLineHeight();
  void SelectTextFont(platform::Canvas& Canvas, TColor Color);

  std::unique_ptr<FXCompleteColorSets> custom_colors_;
  std::unique_ptr<FXColorStateSets> custom_button_colors_;
  std::unique_ptr<FXCompleteColorSet> draw_colors_;
  std::unique_ptr<FXColorStateSet> button_colors_;
  std::unique_ptr<FXIconSelect> image_;
  std::unique_ptr<FXIconSelect> state_image_;
  TRect draw_rect_;
  TRect main_rect_;
  TRect caption_rect_;
  TRect indicator_rect_;
  TRect image_rect_;
  TRect text_rect_;
  FXTextFlags text_flags_;
  bool checked_ = false;
  bool word_wrap_ = true;
  float image_scale_ = 1.25f;
  FXDrawLayout image_layout_ = FXDrawLayout::Left;
  types::FXLayout layout_vertical_ = types::FXLayout::Center;
  types::FXLayout layout_horizontal_ = types::FXLayout::Center;
  bool automatic_cursor_pointer_ = true;
  bool cancel_ = false;
  bool default_ = false;
  FXButtonKind button_kind_ = FXButtonKind::Normal;
  int roundness_ = 10;
  float border_width_ = 0.0f;
  std::wstring hyperlink_url_;
  platform::WeakRef<IFXPopupMenu> drop_down_;
  int margin_ = 0;
  std::wstring state_text_;
  bool state_enabled_ = false;
  int state_duration_ = 1000;
  bool auto_state_toggle_ = false;
  bool animation_running_ = false;
  int animation_position_ = 0;
  bool repeat_when_pressed_ = false;
  int modal_result_ = 0;
  bool animation_ = true;
  float line_width_ = 3.0f;
  FXDetailType detail_ = FXDetailType::None;
  bool show_text_ = true;
  int arrow_offset_ = 0;
  bool automatic_check_ = true;
  // Timers last: their callbacks reach the fields above.
  platform::Timer state_timer_;
  platform::Timer repeat_timer_;
};

// The button as forms use it; all behaviour is in FXCustomButton.
class FXButton : public FXCustomButton {
 public:
  using FXCustomButton::FXCustomButton;
};

}  // namespace lyra
