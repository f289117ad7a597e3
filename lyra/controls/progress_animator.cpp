#include "lyra/controls/progress_animator.h"
#include "lyra/animation/worker_steps.h"

#include <utility>

namespace lyra {

FXProgressAnimator::FXProgressAnimator(AnimationHost& Host) : host_(Host) {}

FXProgressAnimator::~FXProgressAnimator() {
  // Pending frames see the cleared token and do nothing; the workers end at their next check.
  lifetime_.Clear();
  ProgressPos = kGlideSteps;
  ThreadActive = false;
  segment_worker_.reset();
  glide_worker_.reset();
}

void FXProgressAnimator::Frame() {
  if (OnFrame)
    OnFrame();
}

void FXProgressAnimator::AnimateValue(FXPercent From) {
  if (glide_running_)
    return;
  ValueAdd = ValueAddMax = From - Value;
  ProgressPos = 0;
  glide_target_ = Value;
  glide_running_ = true;
  const platform::LifetimeWatch watch = lifetime_.Watch();
  // The previous worker has delivered its last frame; replacing it lets it end.
  std::unique_ptr<AnimationWorker> previous = std::move(glide_worker_);
  glide_worker_ = host_.CreateWorker([this, watch](platform::ThreadContext& context) {
    RunSteps(context, watch, kFrameMs, [this] { return GlideStep(); });
  });
  try {
    glide_worker_->Start();
  } catch (...) {
    // Without a worker the bar shows the new value at once rather than staying at the old one.
    glide_worker_.reset();
    glide_running_ = false;
    ValueAdd = 0;
    throw;
  }
}

bool FXProgressAnimator::GlideStep() {
  if (Value != glide_target_) {
    // A new target: the shown value jumps to the previous one and glides from there.
    ValueAdd = ValueAddMax = glide_target_ - Value;
    ProgressPos = 0;
    glide_target_ = Value;
  }
  if (ProgressPos >= kGlideSteps) {
    ValueAdd = 0;
    glide_running_ = false;
    Frame();
    return false;
  }
  ValueAdd = static_cast<float>(kGlideSteps - ProgressPos) / kGlideSteps * ValueAddMax;
  ++ProgressPos;
  Frame();
  return true;
}

void FXProgressAnimator::SetAnimationThread(bool Active, bool Designing) {
  if (Active == ThreadActive)
    return;
  if (!Active) {
    ThreadActive = false;
    if (segment_worker_) {
      segment_worker_->Terminate();
      segment_worker_->WaitFor();
      segment_worker_.reset();
    }
    return;
  }
  ThreadActive = true;
  Segment.Offset = 0;
  if (Designing) {
    Segment.InterSize = TrackLength;
    return;
  }
  ValueAdd = 0;
  const platform::LifetimeWatch watch = lifetime_.Watch();
  segment_worker_ = host_.CreateWorker([this, watch](platform::ThreadContext& context) {
    RunSteps(context, watch, kFrameMs, [this] { return SegmentStep(); });
  });
  try {
    segment_worker_->Start();
  } catch (...) {
    segment_worker_.reset();
    ThreadActive = false;
    throw;
  }
}

bool FXProgressAnimator::SegmentStep() {
  if (!ThreadActive)
    return false;
  AdvanceProgressSegment(Segment, TrackLength);
  // The frame may stop the segment, or end the owner and this animator with it.
  const platform::LifetimeWatch watch = lifetime_.Watch();
  Frame();
  return platform::IsAlive(watch) && ThreadActive;
}

void FXProgressAnimator::Reset() {
  SetAnimationThread(false, false);
  Value = 0;
  ValueAdd = 0;
  ValueAddMax = 0;
  glide_target_ = 0;
  ProgressPos = kGlideSteps;
  Segment.Offset = 0;
  Segment.InterSize = 0;
}

}  // namespace lyra
