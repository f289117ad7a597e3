#pragma once
// The two animations of the progress bar, each on a worker of its own that hands every frame to the main
// thread: the glide of a value change (26 frames about 10 ms apart, linear) and the indeterminate segment.
// The workers change the animation state only inside their synchronised calls, so the state is only ever
// touched on the main thread; destroying the animator ends both workers and drops their pending frames.
// Platform-independent: the workers come from an AnimationHost.

#include <functional>
#include <memory>

#include "lyra/animation/animation_host.h"
#include "lyra/controls/progress_geometry.h"
#include "lyra/forms/control_types.h"
#include "platform/lifetime.h"

namespace lyra {

class FXProgressAnimator {
 public:
  static constexpr int kGlideSteps = 25;
  static constexpr unsigned kFrameMs = 10;

  explicit FXProgressAnimator(AnimationHost& Host);
  ~FXProgressAnimator();
  FXProgressAnimator(const FXProgressAnimator&) = delete;
  FXProgressAnimator& operator=(const FXProgressAnimator&) = delete;

  // The owner's layout and redraw; runs on the main thread for every frame.
  std::function<void()> OnFrame;

  FXPercent Value = 0;    // the target
  float ValueAdd = 0;     // what the shown value still lies away from the target
  float ValueAddMax = 0;  // the size of that offset when the glide began
  int ProgressPos = 0;    // glide step, 0 ... 25
  FXProgressSegment Segment;
  int TrackLength = 0;  // the owner's track length, set with its layout
  bool ThreadActive = false;

  FXPercent ShownValue() const { return Value + ValueAdd; }
  bool GlideRunning() const { return glide_running_; }
  bool SegmentRunning() const { return segment_worker_ != nullptr; }

  // Glides from `From` to Value; a glide that is running notices a new Value by itself.
  void AnimateValue(FXPercent From);
  // Starts or stops the indeterminate segment; at design time the segment fills the track and stands.
  void SetAnimationThread(bool Active, bool Designing);
  // No segment, an empty bar, and a running glide ends without moving it again.
  void Reset();

 private:
  // One glide frame; false after the last.
  bool GlideStep();
  bool SegmentStep();
  void Frame();

  AnimationHost& host_;
  bool glide_running_ = false;
  FXPercent glide_target_ = 0;
  platform::LifetimeToken lifetime_;
  std::unique_ptr<AnimationWorker> glide_worker_;
  std::unique_ptr<AnimationWorker> segment_worker_;
};

}  // namespace lyra
