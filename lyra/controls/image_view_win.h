#pragma once
// The framework's image view is the utility pack's picture control.

#include "lyra/drawing/draw_mode.h"
#include "orb/visual_image_win.h"

namespace lyra {

using FXImageView = orb::OrbImage;
using FXImageViewGif = orb::OrbImageGif;

}  // namespace lyra
