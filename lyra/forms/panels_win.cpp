/*
 * Paints a themed container panel and passes theme changes on to the controls inside it.
 * ResolveColors fills draw_colors_ from the panel's own colours or from the theme manager, and
 * Background and the accent bar read that one set, so it has to be refreshed before a repaint can
 * show new colours. The bar is drawn from Paint, and also straight onto the window when it is
 * switched on or the panel is resized.
 */
#include "lyra/forms/panels_win.h"

#include <vector>

#include "lyra/forms/accessible_description.h"
#include "lyra/theme/theme_manager.h"
#include "lyra/theme/theme_walk.h"

namespace lyra {

void FXPanelBase::UpdateTheme(bool UpdateChildren) {
  Invalidate();
  if (IsContainer() && UpdateChildren)
    HandThemeChange(ControlList(), LifetimeToken(), UpdateChildren);
}

void FXPanelBase::ReadAccessible(FXAccessibleDescription& Description) {
  Description.Role = FXAccessibleRole::Pane;
  Description.Name = Text();
  DescribeWindowStates(*this, Description.States);
}

LRESULT FXPanelBase::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_GETOBJECT) {
    if (LRESULT answer = 0; AnswerGetObject(*this, *this, WParam, LParam, answer))
      return answer;
  }
  // Taken before the platform handles the message, because handling it may destroy the panel, and
  // Broadcast must not run on a dead object.
  const auto token = LifetimeToken();
  const LRESULT result = platform::Panel::WndProc(Msg, WParam, LParam);
  if (!token.expired() && IsFrameworkMessage(Msg))
    Broadcast(Msg, WParam, LParam);
  return result;
}

FXPanel::FXPanel(platform::Component* AOwner) : FXPanelBase(AOwner) {
  SetFullRepaint(false);
  SetParentBackground(false);
  SetParentColor(true);
  SetShowCaption(false);
  platform::Font font = Font();
  font.SetName(ThemeManager().FormFont());
  SetFont(font);
  custom_colors_ = std::make_unique<FXCompleteColorSets>(this);
  draw_colors_ = std::make_unique<FXCompleteColorSet>(ThemeManager().SystemColorSet(), ThemeManager().DarkTheme());
  line_width_ = 8;
  background_color_ = FXBackgroundColor::Background;
  SetBevelOuter(platform::Bevel::None);
  SetBevelInner(platform::Bevel::None);
  // Runs last because it dereferences both colour sets. During construction its call to Background
  // reaches this class's version, not a derived override.
  ResolveColors();
}

FXPanel::~FXPanel() = default;

void FXPanel::ResolveColors() {
  if (custom_colors_->Enabled()) {
    draw_colors_->LoadFrom(*custom_colors_, ThemeManager().DarkTheme());
  } else {
    ThemeManager().LoadColorSet(*draw_colors_);
  }
  platform::Font font = Font();
  font.SetColor(draw_colors_->ForeGround);
  SetFont(font);
  SetColor(Background());
}

TColor FXPanel::Background() {
  return background_color_ == FXBackgroundColor::Content ? draw_colors_->BackGroundInterior : draw_colors_->BackGround;
}

void FXPanel::UpdateTheme(bool UpdateChildren) {
  // Own colours first, so that children updated by the base call find the panel's new colour
  // already set.
  ResolveColors();
  FXPanelBase::UpdateTheme(UpdateChildren);
}

void FXPanel::SetBackgroundColor(FXBackgroundColor Value) {
  if (Value == background_color_)
    return;
  background_color_ = Value;
  Invalidate();
  if (IsLoading())
    return;
  SetParentColor(false);
  ResolveColors();
}

void FXPanel::SetAccentLine(bool Value) {
  accent_line_ = Value;
  if (IsLoading())
    return;
  Invalidate();
  DrawAccentLine();
}

void FXPanel::SetAccentLineWidth(int Value) {
  line_width_ = Value;
  if (!IsLoading())
    Invalidate();
}

void FXPanel::DrawAccentLineOn(platform::Canvas& Canvas) {
  if (!accent_line_ || !Canvas.Handle())
    return;
  Canvas.Brush().SetStyle(platform::BrushStyle::Solid);
  Canvas.Brush().SetColor(platform::ColorToRgb(draw_colors_->Accent));
  Canvas.Pen().SetStyle(platform::PenStyle::Clear);
  // With the default width of 8 in a panel 100 high, the bar spans x 10 to 18 and y 10 to 90.
  Canvas.RoundRect({10, 10, 10 + line_width_, Height() - 10}, 8, 8);
}

void FXPanel::DrawAccentLine() {
  if (!accent_line_ || !HandleAllocated())
    return;
  platform::WindowCanvas canvas(*this);
  DrawAccentLineOn(canvas.Canvas());
}

void FXPanel::Paint() {
  FXPanelBase::Paint();
  DrawAccentLineOn(Canvas());
}

void FXPanel::Resized() {
  const auto token = LifetimeToken();
  FXPanelBase::Resized();
  // The bar's length follows Height(), and without full repaint a resize need not repaint the old
  // bar.
  if (!token.expired() && accent_line_ && !FullRepaint())
    DrawAccentLine();
}

}  // namespace lyra
