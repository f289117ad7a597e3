#include "lyra/controls/text_box_layout.h"

namespace lyra {

FXTextFlags TextBoxFlags(const FXTextBoxOptions& Options) {
  FXTextFlags flags;
  if (Options.WordWrap) {
    flags.Include(FXTextFlag::WordWrap);
    flags.Include(FXTextFlag::NoClip);
  }
  if (Options.Elipsis)
    flags.Include(FXTextFlag::TrimCutoff);
  if (Options.ShowAccelChar)
    flags.Include(FXTextFlag::ShowAccelChar);
  flags.Include(HorizontalTextFlag(Options.LayoutHorizontal));
  flags.Include(VerticalTextFlag(Options.LayoutVertical));
  return flags;
}

namespace {

TPoint TextSize(const FXTextBoxMeasure& Measure) {
  const int frame_w = Measure.Width - Measure.Content.Width();
  const int frame_h = Measure.Height - Measure.Content.Height();
  if (!Measure.WordWrap)
    return {frame_w + Measure.TextWidth, frame_h + Measure.TextHeight};
  // Taking the measured width would narrow the control by the margins and widen it by the padding on every
  // pass, and each resize runs another pass.
  return {Measure.Width, frame_h + Measure.Wrapped.Height() + 2 * Measure.InnerMargin};
}

}  // namespace

TPoint TextBoxAutoSize(const FXTextBoxMeasure& Measure) {
  const TPoint size = TextSize(Measure);
  return {Measure.AlignedWidth ? Measure.Width : size.X, Measure.AlignedHeight ? Measure.Height : size.Y};
}

}  // namespace lyra
