#pragma once
// The curves of FXIntAnim and FXAsyncIntAnim: the offset from the start value at one step of a run.

#include "lyra/animation/animation_types.h"

namespace lyra {

// t = Step / (TotalSteps - 1) runs from 0 to 1; `Delta` is the distance. Random draws anew on every call.
double AnimationValue(FXAnimationKind Kind, int Step, int TotalSteps, double Delta);

}  // namespace lyra
