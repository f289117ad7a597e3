#pragma once
// A top-level window (or, with a parent, a child window that behaves as a form): caption, border, position,
// alpha blending, colour key, stay-on-top, the modal loop and closing. A form is built in code: its
// construction runs with the "being built" state on, and BuildForm (or Application::CreateForm) ends it
// with one loaded notification and the create event.

#include <functional>
#include <string>
#include <utility>

#include "platform/win_control_win.h"
#include "platform/window_fit.h"
#include "platform/window_icons_win.h"

namespace platform {

enum class BorderStyle { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWin };
enum BorderIcon : unsigned {
  BorderIconSystemMenu = 1,
  BorderIconMinimize = 2,
  BorderIconMaximize = 4,
  BorderIconHelp = 8
};
using BorderIcons = unsigned;
enum class FormPosition { Designed, Default, ScreenCenter, DesktopCenter, MainFormCenter, OwnerFormCenter };
enum class FormStyle { Normal, StayOnTop };
enum class WindowState { Normal, Minimized, Maximized };
enum class CloseAction { None, Hide, Free, Minimize };

// The pixel density that forms built in code are designed for.
inline constexpr int kDesignPixelsPerInch = 96;

class Form : public WinControl {
 public:
  explicit Form(Component* owner);
  ~Form() override;

  // Ends the build if it is still running (one loaded notification), then fires the create event once.
  void FinishBuild();

  const std::wstring& Caption() const { return Text(); }
  void SetCaption(const std::wstring& caption) { SetText(caption); }
  BorderStyle GetBorderStyle() const { return border_style_; }
  void SetBorderStyle(BorderStyle style);
  BorderIcons GetBorderIcons() const { return border_icons_; }
  void SetBorderIcons(BorderIcons icons);
  FormPosition Position() const { return position_; }
  void SetPosition(FormPosition position) { position_ = position; }
  FormStyle GetFormStyle() const { return form_style_; }
  void SetFormStyle(FormStyle style);
  WindowState GetWindowState() const;
  void SetWindowState(WindowState state);

  Rect ClientRect() const override;
  void SetClientWidth(int width);
  void SetClientHeight(int height);
  void SetClientSize(int width, int height);

  bool AlphaBlend() const { return alpha_blend_; }
  void SetAlphaBlend(bool on);
  uint8_t AlphaBlendValue() const { return alpha_value_; }
  void SetAlphaBlendValue(uint8_t alpha);
  bool TransparentColor() const { return transparent_color_; }
  void SetTransparentColor(bool on);
  uint32_t TransparentColorValue() const { return transparent_color_value_; }
  void SetTransparentColorValue(uint32_t color);

  // Shows the form and runs a message loop until ModalResult is set (and the close query agrees) or the
  // application ends; other forms are disabled meanwhile. Returns the modal result.
  int ShowModal();
  bool Modal() const { return modal_; }
  int ModalResult() const { return modal_result_; }
  void SetModalResult(int result) { modal_result_ = result; }
  // Asks the close query, then runs the close event and does what it decided: hide (the default),
  // free, minimise or nothing. Closing the main form ends the application.
  void Close();
  virtual bool CloseQuery();
  // Frees the form once the messages that are already queued for it have been handled.
  void Release();

  WinControl* ActiveControl() const { return active_control_.Get(); }
  void SetActiveControl(WinControl* control);
  // Moves the focus to the next (or previous) control in tab order, wrapping around. With `same_parent`
  // only the siblings of `current` take part. Returns false when no other control can take the focus.
  bool SelectNext(WinControl* current, bool forward, bool check_tab_stop, bool same_parent = false);

  // The form's key events (OnKeyDown and the others) see every key before its focused control does; a
  // handler that sets the key to 0 keeps it from the control.
  bool KeyPreview() const { return key_preview_; }
  void SetKeyPreview(bool on) { key_preview_ = on; }

  // The icon resource of the program that a top-level form hands the shell (taskbar, Alt+Tab, system
  // menu), big and small at its monitor's density and again after a change of density; 0, the default,
  // leaves the system's icon.
  int IconResource() const { return icon_resource_; }
  void SetIconResource(int resource);

  // The pixel density the form is laid out for; a monitor change rescales the form and its controls.
  int PixelsPerInch() const { return pixels_per_inch_; }
  // A scaled form is designed for 96 pixels per inch: when its build ends, it and its controls scale to the
  // monitor's density the way a later change of monitor scales them. Off by default: a form that lays
  // itself out in code after its build would have only the part built before scaled.
  bool Scaled() const { return scaled_; }
  void SetScaled(bool on);
  // A scaled form that lays itself out in code after its build (a dialog sized to its texts) holds its
  // scaling when the build ends, and calls ScaleToMonitor once that layout is done.
  void SetHoldScaling(bool on) { hold_scaling_ = on; }
  // Scales a scaled form and its controls from the density it is laid out for to its monitor's; a form
  // already there stays as it is. A top-level form that the monitor's density would make larger than the
  // monitor's work area takes the largest smaller density at which it fits (FittingPixelsPerInch).
  void ScaleToMonitor();

  std::function<void(Form&)> OnCreate;
  std::function<void(Form&)> OnDestroy;
  std::function<void(Form&)> OnShow;
  std::function<void(Form&)> OnHide;
  std::function<void(Form&)> OnActivate;
  std::function<void(Form&)> OnDeactivate;
  std::function<void(Form&, bool& can_close)> OnCloseQuery;
  std::function<void(Form&, CloseAction& action)> OnClose;

  void SetVisible(bool visible) override;

 protected:
  void CreateParams(platform::CreateParams& params) override;
  void HandleCreated() override;
  // Scales the client area, not the system's frame; a child form scales like any control.
  void ChangeScale(int m, int d, bool is_dpi_change) override;
  // The pixel density of the monitor the form is on, or will open on.
  virtual int MonitorPixelsPerInch() const;
  // The work area of the monitor that holds the most of `place` (a window rectangle).
  virtual Rect MonitorWorkArea(const Rect& place) const;
  // Moves a top-level form into the work area of its monitor, with its size.
  void KeepInWorkArea();
  LRESULT WndProc(UINT msg, WPARAM wparam, LPARAM lparam) override;
  void VisibleChanged() override;
  virtual void DoCreate();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(CloseAction& action);
  virtual void Activated(bool active);
  // Minimum and maximum tracking size; the base applies Constraints().
  virtual void SizeLimits(MINMAXINFO& info);
  // Once, right after a top-level form painted its first frame: work that frame does not show.
  virtual void FirstFrameShown() {}
  bool ShowedFirstFrame() const { return first_frame_shown_; }

 private:
  void ComputeStyles(DWORD& style, DWORD& ex_style) const;
  void ApplyStyles();
  void ApplyLayeredAttributes();
  void PlaceOnFirstShow();
  Rect FrameExtents() const;
  // The density the form takes on a monitor of `monitor_dpi` whose work area holds the most of `place`.
  int FittingDensity(int monitor_dpi, const Rect& place) const;
  void ApplyDpiChange(int dpi, const RECT* suggested);

  BorderStyle border_style_ = BorderStyle::Sizeable;
  BorderIcons border_icons_ = BorderIconSystemMenu | BorderIconMinimize | BorderIconMaximize;
  FormPosition position_ = FormPosition::Designed;
  FormStyle form_style_ = FormStyle::Normal;
  WindowState window_state_ = WindowState::Normal;
  bool alpha_blend_ = false;
  uint8_t alpha_value_ = 255;
  bool transparent_color_ = false;
  uint32_t transparent_color_value_ = 0;
  bool modal_ = false;
  int modal_result_ = mrNone;
  bool created_event_fired_ = false;
  bool placed_ = false;
  bool release_pending_ = false;
  bool key_preview_ = false;
  int pixels_per_inch_ = kDesignPixelsPerInch;
  bool scaled_ = false;
  bool hold_scaling_ = false;
  int icon_resource_ = 0;
  WindowIcons icons_;
  bool opening_ = false;        // the window is being made to be shown
  bool icons_pending_ = false;  // its icons wait for its first frame
  bool first_frame_shown_ = false;
  WeakRef<WinControl> active_control_;
};

// Builds a form of type T: the constructor runs with the form being built, then the build ends.
template <class T, class... Args>
T* BuildForm(Args&&... args) {
  T* form = new T(std::forward<Args>(args)...);
  try {
    form->FinishBuild();
  } catch (...) {
    delete form;
    throw;
  }
  return form;
}

}  // namespace platform
