#pragma once
// The framework's image view: the utility pack's picture control, which screen readers read as a picture.
// A picture takes no input: it is never offered as focusable, and it is named by its hint (empty for a
// decorative one).

#include "lyra/drawing/draw_mode.h"
#include "lyra/forms/accessible_win.h"
#include "orb/visual_image_win.h"

namespace lyra {

class FXImageView : public orb::OrbImage, public IFXAccessibleWindow {
 public:
  using orb::OrbImage::OrbImage;
  void ReadAccessible(FXAccessibleDescription& Description) override;

 protected:
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
};

using FXImageViewGif = orb::OrbImageGif;

}  // namespace lyra
