#pragma once
// FXCheckBox: a box glyph of the icon font with a caption beside, above or below it, an optional icon, and
// two or three states. The check mark is drawn as two anti-aliased strokes that grow in on a short timer.

#include <functional>
#include <memory>
#include <string>

#include "lyra/controls/checkbox_layout.h"
#include "lyra/drawing/icon_select.h"
#include "lyra/forms/controls_win.h"
#include "lyra/theme/color_sets.h"
#include "platform/timer_win.h"

namespace lyra {

class FXCheckBox : public FXWindowsControl {
 public:
  static constexpr wchar_t kBoxGlyph = 0xE003;
  static constexpr wchar_t kBoxFillGlyph = 0xE73B;
  static constexpr wchar_t kGrayedGlyph = 0xE73C;
  static constexpr wchar_t kCheckedGlyph = 0xE005;

  using NotifyEvent = std::function<void(platform::Component& Sender)>;

  explicit FXCheckBox(platform::Component* AOwner);
  ~FXCheckBox() override;

  FXCheckBoxState State() const { return state_; }
  void SetState(FXCheckBoxState Value);
  // Checked and Grayed read as checked.
  bool Checked() const { return state_ != FXCheckBoxState::Unchecked; }
  void SetChecked(bool Value) { SetState(Value ? FXCheckBoxState::Checked : FXCheckBoxState::Unchecked); }
  bool AllowGrayed() const { return allow_grayed_; }
  // Turning it off leaves a grayed box unchecked, quietly.
  void SetAllowGrayed(bool Value);
  int TextSpacing() const { return text_spacing_; }
  void SetTextSpacing(int Value);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool Value);
  bool AnimationEnabled() const { return animation_enabled_; }
  void SetAnimationEnabled(bool Value) { animation_enabled_ = Value; }
  bool AutomaticCursorPointer() const { return automatic_cursor_pointer_; }
  void SetAutomaticCursorPointer(bool Value) { automatic_cursor_pointer_ = Value; }
  float ImageScale() const { return image_scale_; }
  void SetImageScale(float Value);
  FXDrawLayout Layout() const { return layout_; }
  void SetLayout(FXDrawLayout Value);
  FXIconSelect& Image() { return *image_; }
  void SetImage(const FXIconSelect& Value);
  const platform::Font& IconFont() const { return icon_font_; }
  void SetIconFont(const platform::Font& Value);
  FXColorSets& CustomColors() { return *custom_colors_; }

  NotifyEvent OnChange;       // after a user toggle
  NotifyEvent OnChangeValue;  // after every state change

  // The user's toggle: the next state of the cycle, then OnChange.
  void Toggle();
  // OnClick first, with the state still the old one; then, when enabled, Toggle.
  void Click() override;

  TColor Background() override { return draw_colors_->BackGround; }
  void DescribeAccessible(FXAccessibleDescription& Description) override;
  const FXCompleteColorSet& DrawColors() const { return *draw_colors_; }
  const FXSingleColorStateSet& IconAccentColors() const { return *icon_accent_colors_; }
  const TRect& DrawRect() const { return draw_rect_; }
  const TRect& IconRect() const { return icon_rect_; }
  const TRect& TextRect() const { return text_rect_; }
  const TRect& ImageRect() const { return image_rect_; }
  int AnimationStatus() const { return animation_status_; }
  bool Animating() const { return animation_timer_->Enabled(); }

 protected:
  void UpdateColors() override;
  void UpdateRects() override;
  void PaintBuffer() override;
  void ScaleChanged(float Scaling) override;
  void KeyPress(wchar_t& Key) override;
  void MouseMove(platform::ShiftState Shift, int X, int Y) override;
  FXKeyRole KeyRole() const override { return FXKeyRole::CheckBox; }
  void TextChanged() override;

 private:
  void AnimationTick();
  void DrawGlyph(platform::Canvas& Canvas, wchar_t Glyph);

  TRect draw_rect_;
  TRect icon_rect_;
  TRect text_rect_;
  TRect image_rect_;
  platform::Font icon_font_;
  bool allow_grayed_ = false;
  FXCheckBoxState state_ = FXCheckBoxState::Unchecked;
  int text_spacing_ = 6;
  std::unique_ptr<FXColorSets> custom_colors_;
  std::unique_ptr<FXSingleColorStateSet> icon_accent_colors_;
  bool automatic_cursor_pointer_ = false;
  std::unique_ptr<FXCompleteColorSet> draw_colors_;
  bool word_wrap_ = true;
  bool animation_enabled_ = true;
  int animation_status_ = kCheckAnimationDone;
  std::unique_ptr<platform::Timer> animation_timer_;
  std::unique_ptr<FXIconSelect> image_;
  float image_scale_ = 1.5f;
  FXDrawLayout layout_ = FXDrawLayout::Left;
  types::FXLayout text_layout_ = types::FXLayout::Beginning;
};

}  // namespace lyra
