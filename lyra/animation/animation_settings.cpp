/*
 * Each setter drops a value outside its range and keeps the previous one, so timing never sees a
 * negative duration.
 */
#include "lyra/animation/animation_settings.h"

namespace lyra {

void FXAnimationSettings::SetDelayMaxSegment(int Value) {
  if (Value >= 0)
    delay_max_segment_ = Value;
}

void FXAnimationSettings::SetDuration(float Seconds) {
  if (Seconds >= 0)
    duration_ = Seconds;
}

void FXAnimationSettings::SetSteps(int Value) {
  if (Value >= fewest_steps_)
    steps_ = Value;
}

}  // namespace lyra
