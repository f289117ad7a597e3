#pragma once
// A control with a window of its own. One static window procedure finds the object (stored when the window
// is created) and dispatches into typed virtual hooks; nothing throws out of it. Only windows created here
// are destroyed here.

#include <windows.h>

#include <string>
#include <vector>

#include "platform/control_win.h"
#include "platform/keyboard_cues.h"

namespace platform {

struct CreateParams {
  std::wstring Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  UINT ClassStyle = 0;
  HWND WndParent = nullptr;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
};

// The cues a new top-level window starts with: the system's setting and the last input (InitialCues).
UiStateChange NewWindowCues();

// Children are created with new: a windowed control deletes the children that are still on it when it is
// deleted, whoever owns them.
class WinControl : public Control {
 public:
  explicit WinControl(Component* owner);
  ~WinControl() override;

  // The window, created on first use (the parent's first).
  HWND Handle();
  HWND WindowHandle() const { return handle_; }
  bool HandleAllocated() const { return handle_ != nullptr; }
  void HandleNeeded() { Handle(); }
  // While hidden, the control's window (and its children's) waits until it is first shown or asked for,
  // instead of being made with its parent's: a form's hidden pages cost nothing until they are needed.
  void SetWindowWhenShown(bool on) { window_when_shown_ = on; }
  // The object of a window created by this layer; nullptr for any other window.
  static WinControl* FromHandle(HWND hwnd);
  // Sends the message to the window, or straight to the window procedure while there is none.
  LRESULT Perform(UINT msg, WPARAM wparam, LPARAM lparam);
  // Sends the message to every windowed child, in control order.
  void Broadcast(UINT msg, WPARAM wparam, LPARAM lparam);

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  Control* Controls(int index) const { return controls_.at(static_cast<size_t>(index)); }
  const std::vector<Control*>& ControlList() const { return controls_; }

  const Spacing& Padding() const { return padding_; }
  void SetPadding(const Spacing& padding);
  // Places the aligned and anchored children; skipped while being built or while alignment is disabled.
  void Realign();
  void AdjustSize();
  void DisableAlign() { ++align_disabled_; }
  void EnableAlign();
  bool Aligning() const { return aligning_; }
  // Sizes the control to its children after each alignment (see ControlExtents).
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool on);
  // The space the children take: the bounds of the unaligned visible children, with their margins when
  // they align with margins, grown by the padding. Aligned children follow the control's size and do not
  // count. Empty without such children.
  virtual Rect ControlExtents() const;
  void ChangeScale(int m, int d, bool is_dpi_change) override;

  const std::wstring& Text() const { return text_; }
  void SetText(const std::wstring& text);

  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool on) { tab_stop_ = on; }
  int TabOrder() const;
  void SetTabOrder(int order);
  bool Focused() const;
  // Visible and enabled, up to the form.
  virtual bool CanFocus() const;
  void SetFocus();
  // The window's keyboard cues (UISF_* flags), as the system's UI-state messages set them: a new child
  // takes its parent's, a new top-level window the system's rule (InitialCues).
  std::uint16_t UiState() const { return ui_state_; }
  // Asks for a change of the cues of the whole top-level window (WM_CHANGEUISTATE).
  void RequestUiState(UiStateChange change);

  // The window's client area once it exists; before, the whole bounds.
  Rect ClientRect() const override;
  void Invalidate() override;
  void Update();  // paints pending invalid parts now
  void SetEnabled(bool enabled) override;

  std::function<void(Control&, WORD& key, ShiftState)> OnKeyDown;
  std::function<void(Control&, WORD& key, ShiftState)> OnKeyUp;
  std::function<void(Control&, wchar_t& key)> OnKeyPress;
  std::function<void(Control&)> OnEnter;
  std::function<void(Control&)> OnExit;

 protected:
  friend class Control;
  friend class Application;

  virtual void CreateParams(CreateParams& params);
  virtual void CreateHandle();
  void DestroyHandle();
  // After the window and the children's windows were created.
  virtual void HandleCreated() {}
  // Every message of the window comes here first; overrides call the base for the typed hooks.
  virtual LRESULT WndProc(UINT msg, WPARAM wparam, LPARAM lparam);
  LRESULT DefaultHandler(UINT msg, WPARAM wparam, LPARAM lparam);

  virtual void PaintWindow(HDC dc, const Rect& update);
  // Returns true when the background counts as erased. The base fills with Color() unless opaque.
  virtual bool EraseBackground(HDC dc);
  virtual LRESULT NcHitTest(int screen_x, int screen_y);
  virtual void Moved() {}
  // A key pressed while this control has the focus, before the control sees it. Returns true when the
  // key was used for focus navigation (Tab, arrows) and must not reach the control.
  virtual bool DialogKey(WORD key, ShiftState shift);
  // The focus came here by the keyboard's focus navigation (Tab, arrows).
  virtual void FocusedFromKeyboard() {}
  // After WM_UPDATEUISTATE changed this window's keyboard cues.
  virtual void UiStateChanged() {}
  virtual void KeyDown(WORD& key, ShiftState shift);
  virtual void KeyUp(WORD& key, ShiftState shift);
  virtual void KeyPress(wchar_t& key);
  virtual void DoEnter();
  virtual void DoExit();
  virtual void TextChanged() { Invalidate(); }

  // The rectangle in which children are aligned; the base takes off the padding.
  virtual void AdjustClientRect(Rect& rect);
  virtual void AlignControls(Rect& rect);
  void Loaded() override;
  void ApplyBounds() override;
  void VisibleChanged() override;
  void ColorChanged() override;
  void FontChanged() override;

  // Bounds as the window has them now, in the coordinates SetBounds takes.
  virtual Rect WindowBounds() const;
  // Whether a move lets the system carry the window's pixels to the new place. A control that presents its
  // whole window right after moving answers false: carried pixels could show before that.
  virtual bool MoveCarriesPixels() const { return true; }

 private:
  friend LRESULT CALLBACK PlatformWindowProc(HWND, UINT, WPARAM, LPARAM) noexcept;
  void InsertControl(Control* control);
  void RemoveControl(Control* control);
  void SyncBoundsFromWindow();
  LRESULT HandleMouse(UINT msg, WPARAM wparam, LPARAM lparam);
  bool WaitsToBeShown() const { return window_when_shown_ && !Visible(); }
  // What the system's default window procedure does with the UI-state messages (Wine's keeps no state).
  void ChangeUiState(WPARAM wparam);
  void UpdateUiState(WPARAM wparam);

  HWND handle_ = nullptr;
  bool owns_handle_ = false;
  std::vector<Control*> controls_;
  std::vector<WinControl*> tab_list_;
  Spacing padding_;
  int align_disabled_ = 0;
  bool aligning_ = false;
  bool auto_size_ = false;
  std::wstring text_;
  bool tab_stop_ = false;
  bool mouse_inside_ = false;
  bool left_pressed_ = false;
  bool window_when_shown_ = false;
  std::uint16_t ui_state_ = 0;
};

}  // namespace platform
