#pragma once
// The button's state colours: which palette a kind uses, the colours of None, Hover and Press derived from
// the base colours, and the greying of a disabled button. Platform-independent.

#include "lyra/controls/button_types.h"
#include "lyra/theme/color_sets.h"

namespace lyra {

// Toggle kinds take the accent look while checked.
FXButtonKind ColorKindOf(FXButtonKind Kind, bool Checked);

// Fills the state colours of `ColorKind` (see ColorKindOf) from the base colours and returns the width of
// the plain border that kind draws.
float LoadButtonStateColors(FXColorStateSet& Colors,
                            FXButtonKind ColorKind,
                            const FXCompleteColorSet& Base,
                            bool DarkTheme);

// Only the None state is greyed: a disabled button receives no hover or press.
void GreyDisabledButton(FXColorStateSet& Colors);

// The colour painted at a point of a cross-fade from the previous to the current state colour; Position
// runs 0..255.
TColor CrossFadeColor(TColor Previous, TColor Current, int Position);

}  // namespace lyra
