#pragma once
// A light container on the platform's panel: not buffered, painted by the platform whenever its window
// needs it, in the theme's colours, with an optional vertical accent bar.

#include "lyra/core/interfaces.h"
#include "lyra/forms/accessible_win.h"
#include "lyra/forms/control_types.h"
#include "lyra/theme/color_sets.h"
#include "platform/canvas_win.h"
#include "platform/panel_win.h"

namespace lyra {

class FXPanelBase : public platform::Panel, public IFXControl, public IFXComponent, public IFXAccessibleWindow {
 public:
  using platform::Panel::Panel;

  void Redraw() override { Invalidate(); }
  bool IsContainer() override { return true; }
  void UpdateTheme(bool UpdateChildren) override;
  TColor Background() override { return Color(); }
  // Read as a pane that groups its children: named by its caption, never offered as focusable itself.
  void ReadAccessible(FXAccessibleDescription& Description) override;

 protected:
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
};

class FXPanel : public FXPanelBase {
 public:
  explicit FXPanel(platform::Component* AOwner);
  ~FXPanel() override;

  FXCompleteColorSets& CustomColors() { return *custom_colors_; }
  const FXCompleteColorSet& DrawColors() const { return *draw_colors_; }
  FXBackgroundColor BackgroundColor() const { return background_color_; }
  void SetBackgroundColor(FXBackgroundColor Value);
  bool AccentLine() const { return accent_line_; }
  void SetAccentLine(bool Value);
  int AccentLineWidth() const { return line_width_; }
  void SetAccentLineWidth(int Value);

  void UpdateTheme(bool UpdateChildren) override;
  TColor Background() override;
  bool IsContainer() override { return true; }

  // Draws the bar onto the panel's window now.
  virtual void DrawAccentLine();

 protected:
  void Paint() override;
  void Resized() override;

 private:
  void ResolveColors();
  void DrawAccentLineOn(platform::Canvas& Canvas);

  std::unique_ptr<FXCompleteColorSets> custom_colors_;
  std::unique_ptr<FXCompleteColorSet> draw_colors_;
  FXBackgroundColor background_color_ = FXBackgroundColor::Background;
  bool accent_line_ = false;
  int line_width_ = 8;
};

}  // namespace lyra
