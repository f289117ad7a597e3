#pragma once
// The base of every custom-drawn framework control. A control never paints straight to the screen: it
// renders into a back buffer, swaps it to the front and copies the front buffer to its window with its
// effective opacity. A transparent control composes its background from its parent's front buffer and from
// the lower siblings it overlaps; component creation order is the stacking order.

#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lyra/core/classes.h"
#include "lyra/core/interfaces.h"
#include "lyra/core/types.h"
#include "lyra/drawing/shape_geometry.h"
#include "lyra/forms/accessible_win.h"
#include "lyra/forms/control_layout.h"
#include "lyra/forms/control_types.h"
#include "lyra/forms/dialog_keys.h"
#include "lyra/forms/frame_record.h"
#include "platform/bitmap_win.h"
#include "platform/canvas_win.h"
#include "platform/custom_control_win.h"
#include "platform/lifetime.h"
#include "platform/properties.h"

namespace lyra {

class FXWindowsControl;
struct FXAccessibleDescription;

// What the control base needs of a popup menu: showing it at a screen point.
class IFXPopupMenu {
 public:
  virtual void PopupAtPoint(int X, int Y) = 0;

 protected:
  ~IFXPopupMenu() = default;
};

using FXControlOnPaint = std::function<void(platform::Component& Sender)>;

// The control's width (X) and height (Y); writing resizes the control.
class FXControlSize : public FXPointGeneric {
 public:
  explicit FXControlSize(FXWindowsControl& Control);
  int GetX() const override;
  int GetY() const override;
  void SetX(int Value) override;
  void SetY(int Value) override;
  std::string ClassName() const override { return "FXControlSize"; }

 private:
  FXWindowsControl& control_;
};

// The control's left (X) and top (Y); writing moves the control.
class FXControlPosition : public FXPointGeneric {
 public:
  explicit FXControlPosition(FXWindowsControl& Control);
  int GetX() const override;
  int GetY() const override;
  void SetX(int Value) override;
  void SetY(int Value) override;
  std::string ClassName() const override { return "FXControlPosition"; }

 private:
  FXWindowsControl& control_;
};

class FXCustomControl : public platform::CustomControl {
 public:
  using platform::CustomControl::CustomControl;
};

// Reachable by name (Left, Top, Width, Height, Opacity, Tag) for the animation component.
class FXWindowsControl : public FXCustomControl,
                         public IFXControl,
                         public IFXComponent,
                         public IFXAccessibleWindow,
                         public platform::PropertyObject {
 public:
  explicit FXWindowsControl(platform::Component* AOwner);
  ~FXWindowsControl() override;

  // Properties.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool Value);
  bool Invisible() const { return opacity_ == 0; }
  void SetInvisible(bool Value);
  FXPercent Opacity() const { return opacity_; }
  // Values outside 0..100 are ignored.
  void SetOpacity(FXPercent Value);
  TRect AbsoluteRect() const { return TRect::FromSize(0, 0, Width(), Height()); }
  // AbsoluteRect less InnerMarginsFill.
  TRect ClientRect() const override;
  // ClientRect less PaddingFill.
  virtual TRect ContentRect() const;
  IFXPopupMenu* PopupMenu() const { return popup_menu_.Get(); }
  // The menu's lifetime token lets a destroyed menu drop out by itself.
  void SetPopupMenu(IFXPopupMenu* Menu, std::weak_ptr<void> MenuLifetime);
  FXSideValues& InnerMarginsFill() { return *inner_margins_; }
  FXSideValues& MarginsFill() { return *margins_; }
  FXSideValues& PaddingFill() { return *padding_; }
  FXControlSize& Size() { return *size_; }
  FXControlPosition& Position() { return *position_; }
  void SetSize(const platform::Point& Value) { size_->SetPoint(Value); }
  void SetPosition(const platform::Point& Value) { position_->SetPoint(Value); }
  FXFocusFlags FocusFlags() const { return focus_flags_; }
  void SetFocusFlags(FXFocusFlags Value) { focus_flags_ = Value; }
  bool HitTest() const { return hit_test_; }
  void SetHitTest(bool Value) { hit_test_ = Value; }
  bool AutoFocusLine() const { return auto_focus_line_; }
  void SetAutoFocusLine(bool Value) { auto_focus_line_ = Value; }
  // The focus line shows once the keyboard is used in the window: the window's keyboard cues (its UI state,
  // the system's rule) show the focus, and a mouse press hides them again.
  bool HasEnteredTab() const { return has_entered_tab_; }
  // Shows (True) or hides the focus cues of the whole window, as a key or a mouse press does.
  void SetHasEnteredTab(bool Value);
  const platform::Font& TextFont() const { return text_font_; }
  // Takes the font's attributes, then FontUpdate.
  void SetTextFont(const platform::Font& Value);
  FXControlState InteractionState() const { return interaction_; }
  void SetInteractionState(FXControlState Value) { SetNewInteractionState(Value, false, true); }
  FXControlState PreviousInteractionState() const { return previous_interaction_; }
  // The canvas of the back buffer, where PaintBuffer draws.
  platform::Canvas& Buffer();
  // The last finished frame.
  platform::Bitmap& FrontBuffer();
  std::chrono::steady_clock::time_point LastDraw() const { return last_draw_; }
  bool BufferedComponent() const { return buffered_component_; }

  FXControlOnPaint OnPaint;
  FXControlOnPaint OnPaintBuffer;

  // Operations.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void Inflate(int ALeft, int ATop, int AWidth, int AHeight);
  void DrawTo(platform::Canvas& ACanvas, const TRect& Destination);
  void DrawTo(const TRect& Client, platform::Canvas& ACanvas, const TRect& Destination);
  TColor GetParentBackgroundColor(TColor Default) const;
  void Invalidate() override;
  std::vector<FXWindowsControl*> GetControlsAbove() const;
  std::vector<platform::Control*> GetChildControls() const;
  void AllocateHandles();
  // The platform's scaling (bounds, margins and children by M / D), then ScaleChanged(M / D); a DPI change
  // also lays out and redraws.
  void ChangeScale(int M, int D, bool IsDpiChange) override;

  void Redraw() override { Redraw(true); }
  virtual void Redraw(bool RedrawAbove);
  virtual void Redraw(FXRedrawFlags Flags);
  virtual void RedrawChildren();
  virtual void RedrawControlsAbove();
  bool IsContainer() override { return false; }
  TColor Background() override { return Color(); }
  void UpdateTheme(bool UpdateChildren) override;
  FXPercent EffectiveOpacity() const;
  const platform::PropertyRegistry& Properties() const override;
  // What a screen reader reads of the control: the base gives the text as its name and the states every
  // control has; controls add their role, value, default action and items.
  virtual void DescribeAccessible(FXAccessibleDescription& Description);
  // The description, and for a control that has no name of its own but takes one from a label (a list, a
  // progress bar), the label's: the one set here, else a label just before it among its siblings, as the
  // system names its own controls.
  void ReadAccessible(FXAccessibleDescription& Description) override;
  // The text, or the row of texts, that names this control for screen readers; nullptr: the rule above.
  void SetAccessibleLabel(platform::WinControl* Label) {
    accessible_label_ = Label ? Label->MakeWeak(Label) : platform::WeakRef<platform::WinControl>();
  }

 protected:
  virtual void PresentBuffer();
  virtual void PaintBuffer();
  virtual void UpdateRects() {}
  virtual void UpdateColors() {}
  virtual void Sized();
  void Moved() override {}
  virtual void InnerMarginsUpdated();
  virtual void PaddingUpdated();
  virtual void BoundsUpdated();
  virtual void DrawBackground(platform::Bitmap& Background, bool OnlyFill);
  virtual void ComponentCreated();
  virtual void UpdateFocusRect();
  virtual void FontUpdate();
  virtual void OpenPopupMenu(int X, int Y);
  virtual void ScaleChanged(float Scaling);
  virtual void HandleKeyDown(bool& CanHandle, WORD Key, platform::ShiftState Shift);
  virtual void FocusChanged(bool Focused);
  virtual void InteractionStateChanged(FXControlState AState);
  // Whether the frame stays right when the control only moves: true for an opaque control, whose frame is
  // its own content; a transparent one shows what lies behind it, which differs at the new place. A control
  // that draws something of where it stands answers false.
  virtual bool MoveKeepsFrame() const { return !transparent_; }
  // The default action a screen reader asked for: a click.
  virtual void DoAccessibleDefaultAction();
  // What Enter and Space are to this control while it has the focus (DialogKeyCommand).
  virtual FXKeyRole KeyRole() const { return FXKeyRole::Other; }
  // The button that Enter presses from anywhere on the form.
  virtual bool IsDefaultButton() const { return false; }
  // Presses the form's shown, enabled default button; false when it has none.
  bool PressDefaultButton();
  static FXWindowsControl* FindDefaultButton(platform::WinControl& Container);

  void PaintBackground(bool OnlyFill);
  bool CanUpdate() const;
  void StandardUpdateDraw();
  void StandardUpdateLayout();
  void StandardUpdateComplete();
  bool IsReading() const { return IsLoading(); }
  bool Destroyed() const { return IsDestroying() || Parent() == nullptr; }
  bool Creating() const { return !created_; }
  void SetNewInteractionState(FXControlState AState, bool Force, bool UpdatePrevious);
  bool FocusLineVisible() const;
  const TRect& FocusRect() const { return focus_rect_; }
  void SetFocusRect(const TRect& Value) { focus_rect_ = Value; }
  // The rendered background of PaintBackground.
  platform::Bitmap& BackgroundBitmap() { return background_; }

  // Platform hooks.
  void HandleCreated() override;
  void Loaded() override;
  void PaintWindow(HDC DC, const platform::Rect& Update) override;
  bool EraseBackground(HDC DC) override;
  void Resized() override;
  LRESULT NcHitTest(int ScreenX, int ScreenY) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) override;
  void MouseUp(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) override;
  void DoEnter() override;
  void DoExit() override;
  bool DialogKey(WORD Key, platform::ShiftState Shift) override;
  void FocusedFromKeyboard() override;
  void UiStateChanged() override;
  void EnabledChanged() override;
  void VisibleChanged() override;
  void ColorChanged() override {}
  void FontChanged() override {}
  void AdjustClientRect(platform::Rect& Rect) override;
  // The platform's extents grown by PaddingFill, for auto-size.
  platform::Rect ControlExtents() const override;
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
  // A move that keeps the frame presents the whole window afterwards (PresentMoved).
  bool MoveCarriesPixels() const override { return !presenting_move_; }

 private:
  platform::WeakRef<platform::WinControl> accessible_label_;
  platform::Bitmap& BackBuffer() { return buffer_secondary_ ? buffer2_ : buffer1_; }
  // The front buffer as it is: without pixels while the frame is one colour that nobody read yet.
  platform::Bitmap& Front() { return buffer_secondary_ ? buffer1_ : buffer2_; }
  // The back buffer at the size ResizeBuffer gave it, with pixel memory.
  platform::Bitmap& DrawnBack();
  // Where the frame is one colour without pixels, fills Destination as a copy of Source from the frame
  // would; false when the frame has pixels to copy.
  bool FillAsFrame(platform::Canvas& Target, const TRect& Source, const TRect& Destination) const;
  void ResizeBuffer();
  void SwapBuffers() { buffer_secondary_ = !buffer_secondary_; }
  // The fill of the back buffer that Redraw and an opaque PaintBackground ask for waits until something
  // draws there, so that a background drawn over all of it, or the same fill as the front's, costs nothing.
  void FillPending();
  // The painted frame becomes the front buffer, unless it shows the same pixels as the front already does.
  void FinishFrame();
  // What DrawBackground reads, as it reads it, for the check that the composed background still holds.
  FXBackgroundKey BackgroundSources(bool OnlyFill);
  // Each visible framework sibling below this control that it overlaps, with the copy of it behind this one;
  // the background's key and its composition read the same ones.
  template <class Visit>
  void ForEachLowerSibling(platform::WinControl& Parent, Visit& AVisit);
  // Whether the shown window got the current frame as a plain copy, so that presenting it again changes
  // nothing.
  bool WindowShowsFrame();
  // Draws the front buffer (blended over the background below full opacity) and the focus line; true when
  // that was a plain copy of the front buffer.
  bool PresentTo(platform::Canvas& Target);
  void RedrawControls(const std::vector<platform::Control*>& Controls);
  // Presents the window and its children at once after a move that kept no pixels.
  void PresentMoved();
  // Marks a move whose window presents itself afterwards, for as long as the move lasts.
  class PresentingMove {
   public:
    PresentingMove(FXWindowsControl& Control, bool Presenting);
    ~PresentingMove();
    PresentingMove(const PresentingMove&) = delete;
    PresentingMove& operator=(const PresentingMove&) = delete;

   private:
    FXWindowsControl& control_;
    std::weak_ptr<void> alive_;
  };
  // Whether the parent, whose window is being made, draws this control's first frame with its own.
  bool FirstFrameFromParent() const;
  void MarginsChanged();
  void PlaceInStackingOrder();

  platform::WeakRef<IFXPopupMenu> popup_menu_;
  bool buffered_component_ = true;
  TRect focus_rect_;
  bool auto_focus_line_ = false;
  bool has_entered_tab_ = false;
  FXControlState interaction_ = FXControlState::None;
  FXControlState previous_interaction_ = FXControlState::None;
  bool created_ = false;
  FXPercent opacity_ = 100;
  platform::Bitmap background_;
  platform::Font text_font_;
  FXFocusFlags focus_flags_;
  bool hit_test_ = true;
  bool transparent_ = true;
  std::unique_ptr<FXSideValues> inner_margins_;
  std::unique_ptr<FXSideValues> margins_;
  std::unique_ptr<FXSideValues> padding_;
  std::unique_ptr<FXControlSize> size_;
  std::unique_ptr<FXControlPosition> position_;
  std::chrono::steady_clock::time_point last_draw_{};
  platform::Bitmap buffer1_;
  platform::Bitmap buffer2_;
  bool buffer_secondary_ = false;
  int back_width_ = 0;
  int back_height_ = 0;
  std::optional<TColor> pending_fill_;
  // A frame of one colour needs no pixels until something reads them: its size is kept instead.
  bool front_unpainted_ = false;
  int unpainted_width_ = 0;
  int unpainted_height_ = 0;
  FXFrameRecord frame_;
  FXBackgroundKey background_sources_;
  // The device context of the paint in progress, where PresentBuffer draws; otherwise the window's own.
  HDC paint_dc_ = nullptr;
  bool presenting_move_ = false;
};

// A framework control that holds other controls; opaque unless told otherwise.
class FXContainerWindowsControl : public FXWindowsControl {
 public:
  explicit FXContainerWindowsControl(platform::Component* AOwner);
};

}  // namespace lyra
