#pragma once
// The framework's static text label: one string in the theme's foreground or accent colour, aligned on both
// axes, optionally word-wrapped or cut with an ellipsis, and by default sized to its text. It takes no input
// of its own and looks the same under the mouse.

#include <memory>
#include <string>

#include "lyra/controls/text_box_layout.h"
#include "lyra/forms/controls_win.h"
#include "lyra/theme/color_sets.h"

namespace lyra {

class FXCustomTextBox : public FXWindowsControl {
 public:
  explicit FXCustomTextBox(platform::Component* AOwner);
  ~FXCustomTextBox() override;

  FXColorSets& CustomColors() { return *custom_colors_; }
  const FXCompleteColorSet& DrawColors() const { return *draw_colors_; }
  const TRect& TextRect() const { return text_rect_; }
  const TPoint& DrawOffset() const { return draw_offset_; }

  // Text() and SetText(): the window text; a change lays the control out again (see TextChanged).
  bool UseAccentAsForeground() const { return use_accent_; }
  void SetUseAccentAsForeground(bool Value);
  types::FXLayout LayoutVertical() const { return options_.LayoutVertical; }
  void SetLayoutVertical(types::FXLayout Value);
  types::FXLayout LayoutHorizontal() const { return options_.LayoutHorizontal; }
  void SetLayoutHorizontal(types::FXLayout Value);
  // Insets the text on all four sides; the control keeps its size.
  int InnerMargin() const { return inner_margin_; }
  void SetInnerMargin(int Value);
  // The text box's own sizing to its text; the platform's sizing to children stays off.
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool Value);
  bool WordWrap() const { return options_.WordWrap; }
  void SetWordWrap(bool Value);
  bool ShowAccelChar() const { return options_.ShowAccelChar; }
  void SetShowAccelChar(bool Value);
  bool Elipsis() const { return options_.Elipsis; }
  void SetElipsis(bool Value);
  FXTextFlags TextFlags() const { return TextBoxFlags(options_); }

  // Resizes the control to its text.
  void UpdateAutoSize();
  // The height the text's lines take at the control's width (wrapped when WordWrap), without margins.
  int LinesHeight();

  TColor Background() override { return draw_colors_->BackGround; }
  void DescribeAccessible(FXAccessibleDescription& Description) override;

 protected:
  void UpdateColors() override;
  void UpdateRects() override;
  void PaintBuffer() override;
  void Sized() override;
  void InnerMarginsUpdated() override;
  void PaddingUpdated() override;
  void FontUpdate() override;
  void ComponentCreated() override;
  void TextChanged() override;
  // Hover, press and leave change nothing on a text box.
  void InteractionStateChanged(FXControlState) override {}

 private:
  TRect text_rect_;
  std::unique_ptr<FXColorSets> custom_colors_;
  std::unique_ptr<FXCompleteColorSet> draw_colors_;
  bool use_accent_ = false;
  FXTextBoxOptions options_;
  int inner_margin_ = 0;
  bool auto_size_ = true;
  TPoint draw_offset_;
  // Set while UpdateAutoSize resizes: the resize it causes (and any alignment that answers it) must not
  // start another pass.
  bool sizing_ = false;
};

class FXTextBox : public FXCustomTextBox {
 public:
  using FXCustomTextBox::FXCustomTextBox;
};

}  // namespace lyra
