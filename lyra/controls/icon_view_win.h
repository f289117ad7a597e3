#pragma once
// One icon, square, scaled and aligned inside the control, in the theme's foreground or accent colour: a
// picture, a bitmap or layered glyphs of the system icon font.

#include <memory>

#include "lyra/drawing/icon_select.h"
#include "lyra/forms/controls_win.h"
#include "lyra/theme/color_sets.h"

namespace lyra {

class FXIconView : public FXWindowsControl {
 public:
  explicit FXIconView(platform::Component* AOwner);
  ~FXIconView() override;

  const TRect& DrawRect() const { return draw_rect_; }
  const TRect& IconRect() const { return icon_rect_; }
  const FXCompleteColorSet& DrawColors() const { return *draw_colors_; }
  FXColorSets& CustomColors() { return *custom_colors_; }
  bool UseAccentAsForeground() const { return use_accent_; }
  void SetUseAccentAsForeground(bool Value);
  // The icon's size relative to the client rectangle.
  double Scale() const { return scale_; }
  void SetScale(double Value);
  // Changes made inside the selector lay the control out again.
  FXIconSelect& Image() { return *image_; }
  // Takes a copy of the selector's icon.
  void SetImage(const FXIconSelect& Value);
  types::FXLayout LayoutVertical() const { return layout_vertical_; }
  void SetLayoutVertical(types::FXLayout Value);
  types::FXLayout LayoutHorizontal() const { return layout_horizontal_; }
  void SetLayoutHorizontal(types::FXLayout Value);

  TColor Background() override { return draw_colors_->BackGround; }
  void DescribeAccessible(FXAccessibleDescription& Description) override;

 protected:
  void UpdateColors() override;
  void UpdateRects() override;
  void PaintBuffer() override;
  void InteractionStateChanged(FXControlState AState) override;
  void ScaleChanged(float Scaling) override;

 private:
  TRect draw_rect_;
  TRect icon_rect_;
  std::unique_ptr<FXCompleteColorSet> draw_colors_;
  std::unique_ptr<FXColorSets> custom_colors_;
  bool use_accent_ = false;
  double scale_ = 1.0;
  std::unique_ptr<FXIconSelect> image_;
  types::FXLayout layout_vertical_ = types::FXLayout::Center;
  types::FXLayout layout_horizontal_ = types::FXLayout::Center;
};

}  // namespace lyra
