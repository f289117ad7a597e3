/*
 * Advances an animated picture with a timer that is armed anew for each frame, because delays can
 * differ between frames. SetAnimate, SetSpeed and Step all go through Schedule, which leaves the
 * timer off when there is nothing to run.
 */
#include "orb/gif_animation_win.h"

#include "orb/visual_image_layout.h"

namespace orb {

TGifAnimation::TGifAnimation(std::function<void()> frame_changed) : frame_changed_(std::move(frame_changed)) {
  timer_.SetEnabled(false);
  // The timer belongs to this object and stops with it, so the callback never outlives it.
  timer_.OnTimer = [this] { Step(); };
}

void TGifAnimation::Attach(platform::Picture* picture) {
  // The pointer is not owned: detach it before the picture is destroyed.
  picture_ = picture;
  animate_ = false;
  timer_.SetEnabled(false);
}

void TGifAnimation::SetAnimate(bool on) {
  animate_ = on;
  Schedule();
}

void TGifAnimation::SetSpeed(int percent) {
  speed_ = percent;
  if (animate_)
    Schedule();
}

void TGifAnimation::Schedule() {
  timer_.SetEnabled(false);
  if (!animate_ || !picture_ || picture_->FrameCount() < 2)
    return;
  const unsigned interval = GifFrameInterval(picture_->FrameDelayMs(picture_->ActiveFrame()), speed_);
  if (interval == 0)
    return;
  timer_.SetInterval(interval);
  timer_.SetEnabled(true);
}

void TGifAnimation::Step() {
  if (!picture_)
    return;
  picture_->SetActiveFrame(NextGifFrame(picture_->ActiveFrame(), picture_->FrameCount()));
  // Scheduling comes before the callback, so a callback that stops the animation or attaches
  // another picture has the last word.
  Schedule();
  if (frame_changed_)
    frame_changed_();
}

}  // namespace orb
