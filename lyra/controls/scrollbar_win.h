#pragma once
// FXScrollbar: a rounded track with a rounded thumb and two triangular arrow buttons. At rest it is thin
// (the track fades into the background, the thumb is a line along one edge); hovered or pressed it expands,
// the track fading in. Position, Min and Max are 64-bit.

#include <cstdint>
#include <functional>
#include <memory>

#include "lyra/animation/animation_controller.h"
#include "lyra/controls/scrollbar_layout.h"
#include "lyra/forms/controls_win.h"
#include "lyra/theme/color_sets.h"
#include "platform/timer_win.h"

namespace lyra {

class FXScrollbar : public FXWindowsControl {
 public:
  using TNotifyEvent = std::function<void(FXScrollbar& Sender)>;

  explicit FXScrollbar(platform::Component* AOwner);
  ~FXScrollbar() override;

  const TRect& DrawRect() const { return geometry_.DrawRect; }
  const TRect& SliderRect() const { return geometry_.SliderRect; }
  const TRect& Button1() const { return geometry_.Button1; }
  const TRect& Button2() const { return geometry_.Button2; }
  int ThumbLength() const { return geometry_.ThumbLength; }

  // After a user action moved the position; after every accepted position request.
  TNotifyEvent OnChange;
  TNotifyEvent OnChangeValue;

  FXOrientation Orientation() const { return orientation_; }
  void SetOrientation(FXOrientation Value);
  // The bar's value; it takes the place of the control's location, which stays reachable as
  // FXWindowsControl::Position().
  std::int64_t Position() const { return position_; }
  void SetPosition(std::int64_t Value);
  std::int64_t Min() const { return min_; }
  void SetMin(std::int64_t Value);
  std::int64_t Max() const { return max_; }
  void SetMax(std::int64_t Value);
  int SmallChange() const { return small_change_; }
  void SetSmallChange(int Value);
  int CustomScrollbarSize() const { return custom_size_; }
  void SetCustomScrollbarSize(int Value);
  int PageSize() const { return page_size_; }
  void SetPageSize(int Value);
  bool EnableButtons() const { return enable_buttons_; }
  void SetEnableButtons(bool Value);
  bool AutoMinimise() const { return auto_minimise_; }
  void SetAutoMinimise(bool Value) { auto_minimise_ = Value; }
  bool Minimised() const { return minimised_; }
  void SetMinimised(bool Value);
  bool PreferLeftSide() const { return prefer_left_side_; }
  void SetPreferLeftSide(bool Value);
  bool Animation() const { return animation_; }
  void SetAnimation(bool Value) { animation_ = Value; }
  FXCompleteColorSets& CustomColors() { return *custom_colors_; }
  const FXCompleteColorSet& DrawColors() const { return *draw_colors_; }
  // The track's fade: 0 shows the background only, 255 the background interior.
  int ExpandValue() const;
  bool Dragging() const { return drag_active_; }

  double GetPercentageCustom(std::int64_t Value) const { return ScrollbarPercentage(Value, min_, max_); }
  double GetPercentage() const { return GetPercentageCustom(position_); }

  TColor Background() override;
  void DescribeAccessible(FXAccessibleDescription& Description) override;

 protected:
  void UpdateRects() override;
  void UpdateColors() override;
  void PaintBuffer() override;
  void ScaleChanged(float Scaling) override;
  void InteractionStateChanged(FXControlState AState) override;
  void MouseDown(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) override;
  void MouseUp(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) override;
  void MouseMove(platform::ShiftState Shift, int X, int Y) override;
  void KeyPress(wchar_t& Key) override;
  void Loaded() override;

 private:
  // The position set as the user's doing, then OnChange.
  void UserChange(std::int64_t Value);
  void RepeatStep();
  void DrawArrows(platform::Canvas& Canvas);

  FXScrollbarGeometry geometry_;
  FXOrientation orientation_ = FXOrientation::Vertical;
  std::int64_t position_ = 0;
  std::int64_t min_ = 0;
  std::int64_t max_ = 100;
  int small_change_ = 1;
  int custom_size_ = 0;
  int page_size_ = 1;
  bool enable_buttons_ = true;
  bool auto_minimise_ = true;
  bool minimised_ = true;
  bool prefer_left_side_ = false;
  bool animation_ = true;
  bool drag_active_ = false;
  bool over_button1_ = false;
  bool over_button2_ = false;
  std::unique_ptr<FXCompleteColorSets> custom_colors_;
  std::unique_ptr<FXCompleteColorSet> draw_colors_;
  std::unique_ptr<platform::Timer> repeat_timer_;
  std::unique_ptr<FXIntAnim> expand_animation_;
};

}  // namespace lyra
