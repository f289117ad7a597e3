/*
 * Shows a single icon in a window control, sized and aligned inside the client rectangle. Setters
 * that affect geometry ask for a new layout, while those that affect only appearance ask for a
 * redraw. UpdateColors and UpdateRects fill the stored colours and rectangles, and PaintBuffer
 * draws from them.
 */
#include "lyra/controls/icon_view_win.h"

#include <utility>

#include "lyra/controls/icon_view_layout.h"
#include "lyra/theme/theme_manager.h"

namespace lyra {

namespace {
constexpr TColor kDisabledForeground = 8421504;  // #808080
}

FXIconView::FXIconView(platform::Component* AOwner) : FXWindowsControl(AOwner) {
  draw_colors_ = std::make_unique<FXCompleteColorSet>(this);
  custom_colors_ = std::make_unique<FXColorSets>(this, false);
  image_ = std::make_unique<FXIconSelect>(this);
  image_->SetEnabled(true);
  // Connected after SetEnabled, so switching the selector on here does not request a layout.
  image_->OnChange = [this] { StandardUpdateLayout(); };
  SetWidth(60);
  SetHeight(60);
}

FXIconView::~FXIconView() {
  // The selector may not call back into a control that is going away.
  image_->OnChange = nullptr;
}

void FXIconView::SetUseAccentAsForeground(bool Value) {
  if (Value == use_accent_)
    return;
  use_accent_ = Value;
  StandardUpdateDraw();
}

void FXIconView::SetScale(double Value) {
  if (Value == scale_)
    return;
  scale_ = Value;
  StandardUpdateLayout();
}

void FXIconView::SetImage(const FXIconSelect& Value) {
  // Assigning the control's own selector to itself changes nothing.
  if (&Value == image_.get())
    return;
  {
    // The copy would report itself through OnChange; the replaced icon only needs drawing.
    struct Quiet {
      FXIconSelect& image;
      std::function<void()> saved;
      // Restores the callback at the end of the scope, even if Assign throws, so later changes in
      // the selector are still reported.
      ~Quiet() { image.OnChange = std::move(saved); }
    } quiet{*image_, std::exchange(image_->OnChange, nullptr)};
    image_->Assign(Value);
  }
  StandardUpdateDraw();
}

void FXIconView::SetLayoutVertical(types::FXLayout Value) {
  if (Value == layout_vertical_)
    return;
  layout_vertical_ = Value;
  StandardUpdateLayout();
}

void FXIconView::SetLayoutHorizontal(types::FXLayout Value) {
  if (Value == layout_horizontal_)
    return;
  layout_horizontal_ = Value;
  StandardUpdateLayout();
}

void FXIconView::UpdateColors() {
  ThemeManager().LoadColorSet(*draw_colors_);
  // Custom colours are skipped while disabled; gray replaces the theme's foreground.
  if (!Enabled()) {
    draw_colors_->ForeGround = kDisabledForeground;
    return;
  }
  if (custom_colors_->Enabled()) {
    // Only these three colours are taken over; the rest of the set keeps the theme's values.
    const FXColorSet custom(*custom_colors_, ThemeManager().DarkTheme());
    draw_colors_->Accent = custom.Accent;
    draw_colors_->BackGround = custom.BackGround;
    draw_colors_->ForeGround = custom.ForeGround;
  }
}

void FXIconView::UpdateRects() {
  draw_rect_ = ClientRect();
  // At scale 0.5 a 60 by 60 client area with centred layout gives a 30 pixel square at (15, 15).
  icon_rect_ = IconViewIconRect(draw_rect_, scale_, layout_horizontal_, layout_vertical_);
}

void FXIconView::PaintBuffer() {
  SetColor(draw_colors_->BackGround);
  PaintBackground(false);
  platform::Canvas& canvas = Buffer();
  canvas.Brush().SetStyle(platform::BrushStyle::Clear);
  // Only the colour: glyph drawing chooses its own font and size.
  canvas.Font().SetColor(use_accent_ ? draw_colors_->Accent : draw_colors_->ForeGround);
  image_->DrawIcon(canvas, icon_rect_);
  FXWindowsControl::PaintBuffer();
}

void FXIconView::InteractionStateChanged(FXControlState AState) {
  // The base call may end the control's life, so Redraw runs only while the token is valid.
  const auto token = LifetimeToken();
  FXWindowsControl::InteractionStateChanged(AState);
  if (!token.expired())
    Redraw();
}

void FXIconView::ScaleChanged(float Scaling) {
  // scale_ is not multiplied by Scaling, because it is a ratio to the client rectangle and not a
  // pixel size.
  UpdateRects();
  FXWindowsControl::ScaleChanged(Scaling);
}

}  // namespace lyra
