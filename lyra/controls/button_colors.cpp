/*
 * Derives the colours a button paints in its None, Hover and Press states from a few base colours.
 * ColorKindOf first reduces a toggle to a kind with a palette of its own, LoadButtonStateColors
 * then fills the set, and GreyDisabledButton can afterwards replace the None colours. Nothing is
 * kept between calls, so the caller has to follow that order.
 */
#include "lyra/controls/button_colors.h"

#include "lyra/theme/colors.h"

namespace lyra {

FXButtonKind ColorKindOf(FXButtonKind Kind, bool Checked) {
  switch (Kind) {
    case FXButtonKind::Toggle:
      return Checked ? FXButtonKind::Accent : FXButtonKind::Normal;
    case FXButtonKind::FlatToggle:
      return Checked ? FXButtonKind::Accent : FXButtonKind::Flat;
    default:
      return Kind;
  }
}

float LoadButtonStateColors(FXColorStateSet& Colors,
                            FXButtonKind ColorKind,
                            const FXCompleteColorSet& Base,
                            bool DarkTheme) {
  // The steps change sign with the theme: dark gives a = 10 and b = -5, light gives -10 and 5. The
  // accent press uses b - a, in dark -15 against -10 for hover, so it goes further in the same
  // direction.
  const int a = DarkTheme ? 10 : -10;
  const int b = DarkTheme ? -5 : 5;
  const TColor interior = Base.BackGroundInterior;
  const TColor bg = Base.BackGround;
  const TColor fg = Base.ForeGround;
  const TColor acc = Base.Accent;
  Colors.Accent = acc;
  switch (ColorKind) {
    case FXButtonKind::Accent:
      Colors.BackgroundNone = acc;
      Colors.BackgroundHover = AdjustColorBrightness(acc, -a);
      Colors.BackgroundPress = AdjustColorBrightness(acc, b - a);
      Colors.ForeGroundNone = bg;
      Colors.ForeGroundHover = bg;
      // 100 on the 0..255 scale moves the text about 39 percent of the way to the face colour.
      Colors.ForeGroundPress = BlendColors(bg, acc, 100);
      return 1.0f;
    case FXButtonKind::Link:
      Colors.BackgroundNone = bg;
      Colors.BackgroundHover = AdjustColorBrightness(bg, a);
      Colors.BackgroundPress = AdjustColorBrightness(bg, b);
      Colors.ForeGroundNone = acc;
      Colors.ForeGroundHover = acc;
      Colors.ForeGroundPress = AdjustColorBrightness(acc, -a);
      return 0.0f;
    case FXButtonKind::Flat:
      Colors.BackgroundNone = bg;
      Colors.BackgroundHover = AdjustColorBrightness(bg, a);
      Colors.BackgroundPress = AdjustColorBrightness(interior, -a);
      Colors.ForeGroundNone = fg;
      Colors.ForeGroundHover = fg;
      Colors.ForeGroundPress = BlendColors(fg, bg, 100);
      return 0.0f;
    default: {
      // Normal and Dropdown; the toggle kinds never get here (ColorKindOf maps them).
      const TColor none = AdjustColorBrightness(interior, b);
      Colors.BackgroundNone = none;
      Colors.BackgroundHover = AdjustColorBrightness(none, a);
      Colors.BackgroundPress = AdjustColorBrightness(interior, -a);
      Colors.ForeGroundNone = fg;
      Colors.ForeGroundHover = fg;
      Colors.ForeGroundPress = BlendColors(fg, none, 100);
      return 1.0f;
    }
  }
}

void GreyDisabledButton(FXColorStateSet& Colors) {
  Colors.Accent = GrayscaleColor(Colors.Accent);
  Colors.BackgroundNone = GrayscaleColor(Colors.BackgroundNone);
  // The background must be grey by now: the text colour starts from it and goes only 100/255 of
  // the way to its own grey.
  Colors.ForeGroundNone = BlendColors(Colors.BackgroundNone, GrayscaleColor(Colors.ForeGroundNone), 100);
}

TColor CrossFadeColor(TColor Previous, TColor Current, int Position) {
  return BlendColors(Previous, Current, Position);
}

}  // namespace lyra
