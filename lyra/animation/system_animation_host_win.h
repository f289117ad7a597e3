#pragma once
// The animation host of the program: platform threads, the system's tick count and Sleep.

#include "lyra/animation/animation_host.h"

namespace lyra {

AnimationHost& SystemAnimationHost();

}  // namespace lyra
