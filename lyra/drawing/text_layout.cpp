/*
 * Decides from measured sizes and flags alone whether text wraps and where its first line starts.
 */
#include "lyra/drawing/text_layout.h"

#include <cmath>

namespace lyra {

int WrappedTextTop(const platform::Rect& Rect, int TextHeight, FXTextFlags Flags) {
  int y = 0;
  if (Flags.Has(FXTextFlag::VerticalCenter)) {
    // Height 23 with text 10 gives 6.5, hence 6; height 25 gives 7.5, hence 8.
    y = static_cast<int>(std::nearbyint(Rect.Height() / 2.0 - TextHeight / 2.0));
  }
  if (Flags.Has(FXTextFlag::Bottom))
    y = Rect.Height() - (y + TextHeight);
  return y + Rect.Top;
}

bool WrapsText(int TextWidth, const platform::Rect& Rect, FXTextFlags Flags) {
  return Flags.Has(FXTextFlag::WordWrap) || (Flags.Has(FXTextFlag::Auto) && TextWidth > Rect.Width());
}

}  // namespace lyra
