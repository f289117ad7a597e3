#pragma once
// The text box's arithmetic: its options as text flags and the size that fits its text. Platform-independent.

#include "lyra/core/types.h"
#include "lyra/drawing/shape_geometry.h"
#include "lyra/drawing/text_flags.h"

namespace lyra {

struct FXTextBoxOptions {
  bool WordWrap = false;
  bool Elipsis = false;
  bool ShowAccelChar = false;
  types::FXLayout LayoutHorizontal = types::FXLayout::Beginning;
  types::FXLayout LayoutVertical = types::FXLayout::Center;
};

FXTextFlags TextBoxFlags(const FXTextBoxOptions& Options);

// What the automatic size starts from: the control's size, its content rectangle (what is left inside the
// margins and the padding), and the text as measured with the control's font.
struct FXTextBoxMeasure {
  int Width = 0;
  int Height = 0;
  TRect Content;
  bool WordWrap = false;
  int InnerMargin = 0;
  // One line: the text's extent.
  int TextWidth = 0;
  int TextHeight = 0;
  // Word-wrapped: the rectangle the lines occupy, laid out inside the inner margin.
  TRect Wrapped;
  // The sides that the control's alignment gives it: those follow the parent, not the text.
  bool AlignedWidth = false;
  bool AlignedHeight = false;
};

// One line: margins and padding plus the bare text (the inner margin is not added, so it clips the text's
// edges). Word-wrapped: the width stays, since the lines were broken to fit it; the height is margins and
// padding plus the lines with the inner margin above and below them. Aligned sides keep their size.
TPoint TextBoxAutoSize(const FXTextBoxMeasure& Measure);

}  // namespace lyra
