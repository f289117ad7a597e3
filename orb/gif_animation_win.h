#pragma once
// Steps the frames of an animated picture on a timer of the main thread, at a speed in percent of the
// picture's own frame delays, looping continuously.

#include <functional>

#include "platform/picture_win.h"
#include "platform/timer_win.h"

namespace orb {

class TGifAnimation {
 public:
  // `frame_changed` runs on the main thread after every step.
  explicit TGifAnimation(std::function<void()> frame_changed);
  TGifAnimation(const TGifAnimation&) = delete;
  TGifAnimation& operator=(const TGifAnimation&) = delete;

  // The picture to step (not owned); nullptr stops. A new picture starts stopped.
  void Attach(platform::Picture* picture);
  platform::Picture* Picture() const { return picture_; }

  bool Animate() const { return animate_; }
  // Starting runs the current frame's delay anew.
  void SetAnimate(bool on);
  int Speed() const { return speed_; }
  void SetSpeed(int percent);

 private:
  void Schedule();
  void Step();

  std::function<void()> frame_changed_;
  platform::Picture* picture_ = nullptr;
  bool animate_ = false;
  int speed_ = 100;
  platform::Timer timer_;
};

}  // namespace orb
