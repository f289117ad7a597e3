#pragma once
// FXTitleBarPanel: the framework's title bar. It draws the form's icon, caption and caption buttons in the
// colours the form gives its title bar, presses the buttons, and leaves the rest of its area to the form,
// which answers it as the caption (so dragging it moves the window).

#include <functional>
#include <memory>

#include "lyra/core/interfaces.h"
#include "lyra/forms/accessible_win.h"
#include "lyra/forms/title_bar_layout.h"
#include "lyra/theme/color_sets.h"
#include "platform/custom_control_win.h"

namespace lyra {

class FXForm;

class FXTitleBarPanel : public platform::CustomControl,
                        public IFXControl,
                        public IFXComponent,
                        public IFXAccessibleWindow {
 public:
  explicit FXTitleBarPanel(platform::Component* AOwner);
  ~FXTitleBarPanel() override;

  FXColorSets& CustomColors() { return *custom_colors_; }
  const FXCompleteColorSet& DrawColors() const { return *draw_colors_; }
  const TRect& DrawRect() const { return draw_rect_; }

  void UpdateTheme(bool UpdateChildren) override;
  void Redraw() override { Invalidate(); }
  bool IsContainer() override { return true; }
  TColor Background() override;

  // The layout of the panel at its current size, for the host form's buttons.
  FXTitleBarLayout Layout() const;
  // The density of the form the bar belongs to, which its icon, caption gap and buttons follow.
  int PixelsPerInch() const;
  // Off for a form that shows its title in its own body (a dialog): its window keeps the caption for the
  // shell and screen readers, the bar leaves it out.
  bool ShowCaption() const { return show_caption_; }
  void SetShowCaption(bool Value);
  FXTitleBarButton HotButton() const { return hot_; }
  // A screen reader reads the bar as the system's title bar: named by the form's caption, not focusable,
  // with its caption buttons as push buttons that its default action presses.
  void ReadAccessible(FXAccessibleDescription& Description) override;
  FXTitleBarButton PressedButton() const { return pressed_; }

  std::function<void(FXTitleBarPanel&)> OnPaint;

 protected:
  void Paint() override;
  LRESULT NcHitTest(int ScreenX, int ScreenY) override;
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
  void MouseMove(platform::ShiftState Shift, int X, int Y) override;
  void MouseLeave() override;
  void MouseDown(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) override;
  void MouseUp(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) override;
  void Resized() override;
  bool EraseBackground(HDC DC) override;

 private:
  void ResolveColors();
  FXForm* HostForm() const;
  void PressButton(FXTitleBarButton Button);
  void SetHot(FXTitleBarButton Button);

  TRect draw_rect_;
  std::unique_ptr<FXCompleteColorSet> draw_colors_;
  std::unique_ptr<FXColorSets> custom_colors_;
  FXTitleBarButton hot_ = FXTitleBarButton::None;
  FXTitleBarButton pressed_ = FXTitleBarButton::None;
  bool show_caption_ = true;
};

}  // namespace lyra
