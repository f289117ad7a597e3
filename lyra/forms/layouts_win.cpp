/*
 * Keeps a background choice and a colour set, and turns them into the fill of a buffered
 * container. The setters store a changed value and ask for a redraw; UpdateColors reloads the
 * palette, and PaintBuffer picks one of its two background shades before the base class paints.
 */
#include "lyra/forms/layouts_win.h"

#include "lyra/theme/theme_manager.h"

namespace lyra {

namespace {
constexpr TColor kDisabledForeground = 8421504;  // #808080
}

FXCustomLayout::FXCustomLayout(platform::Component* AOwner) : FXContainerWindowsControl(AOwner) {
  keep_solid_ = false;
  custom_colors_ = std::make_unique<FXColorSets>(this, false);
  draw_colors_ = std::make_unique<FXCompleteColorSet>(this);
  background_color_ = FXBackgroundColor::Background;
  SetHeight(200);
  SetWidth(250);
}

FXCustomLayout::~FXCustomLayout() = default;

void FXCustomLayout::SetBackgroundColor(FXBackgroundColor Value) {
  if (Value == background_color_)
    return;
  background_color_ = Value;
  Redraw();
}

void FXCustomLayout::SetKeepSolid(bool Value) {
  if (Value == keep_solid_)
    return;
  keep_solid_ = Value;
  Redraw();
}

void FXCustomLayout::UpdateColors() {
  ThemeManager().LoadColorSet(*draw_colors_);
  if (Enabled() && custom_colors_->Enabled()) {
    // The interior stays the theme's: a source set has no interior shade.
    const FXColorSet custom(*custom_colors_, ThemeManager().DarkTheme());
    draw_colors_->Accent = custom.Accent;
    draw_colors_->BackGround = custom.BackGround;
    draw_colors_->ForeGround = custom.ForeGround;
  }
  // Comes last so that the grey wins over the theme's text colour; custom colours are skipped
  // altogether while the layout is disabled.
  if (!Enabled())
    draw_colors_->ForeGround = kDisabledForeground;
}

void FXCustomLayout::UpdateRects() {
  draw_rect_ = ClientRect();
}

void FXCustomLayout::PaintBuffer() {
  SetColor(background_color_ == FXBackgroundColor::Content ? draw_colors_->BackGroundInterior
                                                           : draw_colors_->BackGround);
  PaintBackground(keep_solid_);
  // The solid fill covers whatever PaintBackground left, and precedes the base call so that
  // anything the base paints stays on top.
  if (keep_solid_) {
    platform::Canvas& canvas = Buffer();
    canvas.Brush().SetStyle(platform::BrushStyle::Solid);
    canvas.Brush().SetColor(platform::ColorToRgb(Color()));
    canvas.FillRect(AbsoluteRect());
  }
  FXContainerWindowsControl::PaintBuffer();
}

}  // namespace lyra
