#pragma once
// FXForm: the base of every framework window. Theme colours and font, its own title bar (drawn by an
// FXTitleBarPanel in place of the system caption), a slightly translucent window, full screen, a dark
// overlay while one of its dialogs is modal, an optional animated colour transition on theme changes, and
// the theme update of every framework component the form owns.

#include <functional>
#include <memory>

#include "lyra/core/interfaces.h"
#include "lyra/core/types.h"
#include "lyra/forms/accessible_win.h"
#include "lyra/forms/control_types.h"
#include "lyra/forms/title_bar_colors.h"
#include "lyra/theme/color_sets.h"
#include "platform/form_win.h"

namespace lyra {

class FXTitleBarPanel;
class FXSmokeOverlay;
class TIntAni;

inline constexpr uint8_t kMicaAlpha = 251;
inline constexpr uint8_t kSmokeAlpha = 150;

// The form's own title bar: switched on at the first show, drawn by Control in Colors.
struct FXCustomTitleBar {
  bool Enabled = false;
  bool SystemButtons = true;
  bool SystemColors = true;
  bool SystemHeight = true;
  int Height = 0;
  FXTitleBarPanel* Control = nullptr;
  FXTitleBarColors Colors;
};

class FXForm : public platform::Form, public IFXControl, public IFXComponent, public IFXAccessibleWindow {
 public:
  explicit FXForm(platform::Component* AOwner);
  ~FXForm() override;

  void UpdateTheme(bool UpdateChildren) override;
  void Redraw() override { Invalidate(); }
  bool IsContainer() override { return true; }
  TColor Background() override { return Color(); }
  bool IsResizable() const;
  // The height of the last title bar panel among the form's own children; 0 without one.
  int GetTitlebarHeight() const;

  FXColorSets& CustomColors() { return *custom_colors_; }
  const FXColorSet& DrawColors() const { return *draw_colors_; }

  bool MicaEffect() const { return mica_effect_; }
  void SetMicaEffect(bool Value);
  bool SmokeEffect() const { return smoke_effect_; }
  void SetSmokeEffect(bool Value);
  bool AllowThemeChangeAnimation() const { return allow_theme_change_anim_; }
  void SetAllowThemeChangeAnimation(bool Value) { allow_theme_change_anim_ = Value; }
  bool FullScreen() const { return full_screen_; }
  void SetFullScreen(bool Value);
  bool WindowUpdateLocked() const { return window_update_lock_; }
  void SetWindowUpdateLocked(bool Value);
  bool DisableTitlebarAlign() const { return disable_titlebar_align_; }
  void SetDisableTitlebarAlign(bool Value);

  const FXCustomTitleBar& CustomTitleBar() const { return title_bar_; }
  FXCustomTitleBar& CustomTitleBar() { return title_bar_; }
  FXTitleBarPanel* TitleBarPanel() const { return title_bar_control_; }
  bool TitlebarInitialized() const { return titlebar_initialized_; }
  // The overlay window, or nullptr before the form is built.
  FXSmokeOverlay* SmokeOverlay() const { return smoke_.get(); }
  // Whether the form's window is the active one, as its title bar shows it.
  bool ActiveLook() const { return active_look_; }

  // Keeps the size while the overlay is shown: the form cannot be resized then.
  void SetBounds(int Left, int Top, int AWidth, int AHeight) override;
  void ChangeScale(int M, int D, bool IsDpiChange) override;

  FXThemeChange OnThemeChange;
  std::function<void(FXForm&)> OnMove;

  // A screen reader reads the form's client area as the system's: named by its caption, its children its
  // child windows.
  void ReadAccessible(FXAccessibleDescription& Description) override;

 protected:
  // Runs once, when the form's build ends (after the constructors, before the create event).
  virtual void InitForm();
  void Loaded() override;
  void DoShow() override;
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
  void AdjustClientRect(platform::Rect& Rect) override;
  void AlignControls(platform::Rect& Rect) override;
  void Moved() override;
  // The caption is drawn by the title bar panel.
  void TextChanged() override;
  void Resized() override;
  void SizeLimits(MINMAXINFO& Info) override;
  // A title bar panel that leaves the form is forgotten.
  void Notification(platform::Component* Component, platform::ComponentOperation Operation) override;

 private:
  friend void ApplyTitleBarColors(FXForm& Form, TColor Back, TColor Fore);

  void SwitchTitleBar(bool On);
  void ApplyFrame();
  bool TitleBarReplacesCaption() const;
  LRESULT TitleBarHitTest(LRESULT SystemAnswer, int ScreenX, int ScreenY);
  void UpdateOwnedComponents(bool UpdateChildren);
  void RunThemeTransition(TColor Previous, TColor Foreground);
  void ProcessPendingMessages();
  void LockDrawing();
  void UnlockDrawing();

  std::unique_ptr<FXColorSets> custom_colors_;
  std::unique_ptr<FXColorSet> draw_colors_;
  bool window_update_lock_ = false;
  bool full_screen_ = false;
  platform::Rect restored_position_;
  platform::BorderStyle restored_border_ = platform::BorderStyle::Sizeable;
  bool mica_effect_ = false;
  bool smoke_effect_ = false;
  bool allow_theme_change_anim_ = false;
  TColor dest_color_ = 0;
  bool titlebar_initialized_ = false;
  bool enable_titlebar_ = false;
  FXTitleBarPanel* title_bar_control_ = nullptr;
  bool disable_titlebar_align_ = false;
  bool post_mica_blend_ = false;
  uint8_t post_mica_blend_value_ = 255;
  bool form_initialized_ = false;
  bool theme_animating_ = false;
  bool active_look_ = true;
  int draw_lock_count_ = 0;
  bool redraw_switched_off_ = false;
  FXCustomTitleBar title_bar_;
  std::unique_ptr<FXSmokeOverlay> smoke_;
  std::unique_ptr<TIntAni> smoke_animation_;  // after the overlay: destroyed first, it may still touch it
};

// Gives the form's title bar the colours derived from Back and Fore and repaints it.
void ApplyTitleBarColors(FXForm& Form, TColor Back, TColor Fore);

}  // namespace lyra
