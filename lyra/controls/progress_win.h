#pragma once
// FXProgress: a thin rounded track with a thicker rounded bar, horizontal or vertical, in four kinds. A new
// value glides in over about a quarter of a second; the indeterminate kind runs a moving segment. Both run
// on lowest-priority workers that hand every frame to the main thread.

#include <memory>

#include "lyra/controls/progress_animator.h"
#include "lyra/controls/progress_geometry.h"
#include "lyra/forms/controls_win.h"
#include "lyra/theme/color_sets.h"

namespace lyra {

// The bar's workers: the system's threads at the lowest priority, so frames never compete with the program.
AnimationHost& ProgressAnimationHost();

class FXProgress : public FXWindowsControl {
 public:
  explicit FXProgress(platform::Component* AOwner);
  ~FXProgress() override;

  FXPercent Value() const { return animator_->Value; }
  // Values outside 0 ... 100 are ignored.
  void SetValue(FXPercent Value);
  bool Animations() const { return animations_; }
  void SetAnimations(bool Value) { animations_ = Value; }
  FXOrientation Orientation() const { return orientation_; }
  // A placed bar turns its bounds with it.
  void SetOrientation(FXOrientation Value);
  FXProgressKind ProgressKind() const { return kind_; }
  void SetProgressKind(FXProgressKind Value);
  int ProgressActiveLineSize() const { return active_line_size_; }
  void SetProgressActiveLineSize(int Value);
  int ProgressLineSize() const { return line_size_; }
  void SetProgressLineSize(int Value);
  FXCompleteColorSets& CustomColors() { return *custom_colors_; }
  FXColorSets& CustomOtherColors() { return *custom_other_colors_; }

  // Stops the segment and empties the bar at once.
  void Reset();
  TColor Background() override { return draw_colors_->BackGround; }
  void DescribeAccessible(FXAccessibleDescription& Description) override;

  // What the bar shows now.
  const FXCompleteColorSet& DrawColors() const { return *draw_colors_; }
  const FXColorSet& OtherColors() const { return *other_colors_; }
  TColor BarColor() const;
  const TRect& DrawRect() const { return draw_rect_; }
  const TRect& FilledRect() const { return filled_rect_; }
  const TRect& LineRect() const { return line_rect_; }
  FXPercent ShownValue() const { return animator_->ShownValue(); }
  bool GlideRunning() const { return animator_->GlideRunning(); }
  bool SegmentRunning() const { return animator_->SegmentRunning(); }
  const FXProgressSegment& Segment() const { return animator_->Segment; }

 protected:
  void UpdateColors() override;
  void UpdateRects() override;
  void PaintBuffer() override;

 private:
  bool animations_ = true;
  FXOrientation orientation_ = FXOrientation::Horizontal;
  FXProgressKind kind_ = FXProgressKind::Normal;
  int active_line_size_ = 4;
  int line_size_ = 2;
  std::unique_ptr<FXCompleteColorSets> custom_colors_;
  std::unique_ptr<FXColorSets> custom_other_colors_;
  std::unique_ptr<FXCompleteColorSet> draw_colors_;
  std::unique_ptr<FXColorSet> other_colors_;
  TRect draw_rect_;
  TRect filled_rect_;
  TRect line_rect_;
  std::unique_ptr<FXProgressAnimator> animator_;
};

}  // namespace lyra
