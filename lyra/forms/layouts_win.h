#pragma once
// The framework's buffered container: a rectangle filled with the theme's background (or the interior
// shade) that aligns its children inside its padding. Everything visible on it comes from its children.

#include "lyra/forms/controls_win.h"
#include "lyra/theme/color_sets.h"

namespace lyra {

class FXCustomLayout : public FXContainerWindowsControl {
 public:
  explicit FXCustomLayout(platform::Component* AOwner);
  ~FXCustomLayout() override;

  FXColorSets& CustomColors() { return *custom_colors_; }
  const FXCompleteColorSet& DrawColors() const { return *draw_colors_; }
  FXBackgroundColor BackgroundColor() const { return background_color_; }
  void SetBackgroundColor(FXBackgroundColor Value);
  bool KeepSolid() const { return keep_solid_; }
  void SetKeepSolid(bool Value);
  const TRect& DrawRect() const { return draw_rect_; }

  bool IsContainer() override { return true; }
  // The background, also when the fill is the interior shade: children blend towards this.
  TColor Background() override { return draw_colors_->BackGround; }

 protected:
  void UpdateColors() override;
  void UpdateRects() override;
  void PaintBuffer() override;
  // Hovering or pressing a layout changes nothing on it.
  void InteractionStateChanged(FXControlState) override {}

 private:
  TRect draw_rect_;
  std::unique_ptr<FXCompleteColorSet> draw_colors_;
  std::unique_ptr<FXColorSets> custom_colors_;
  bool keep_solid_ = false;
  FXBackgroundColor background_color_ = FXBackgroundColor::Background;
};

class FXLayout : public FXCustomLayout {
 public:
  using FXCustomLayout::FXCustomLayout;
};

}  // namespace lyra
