#include "lyra/drawing/text_layout.h"

#include <cmath>

namespace lyra {

int WrappedTextTop(const platform::Rect& rect, int text_height, FXTextFlags flags) {
  int y = 0;
  if (flags.Has(FXTextFlag::VerticalCenter)) {
    y = static_cast<int>(std::nearbyint(rect.Height() / 2.0 - text_height / 2.0));
  }
  if (flags.Has(FXTextFlag::Bottom))
    y = rect.Height() - (y + text_height);
  return y + rect.Top;
}

bool WrapsText(int text_width, const platform::Rect& rect, FXTextFlags flags) {
  return flags.Has(FXTextFlag::WordWrap) || (flags.Has(FXTextFlag::Auto) && text_width > rect.Width());
}

}  // namespace lyra
