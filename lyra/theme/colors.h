#pragma once
// Colour arithmetic of the framework: hover and press shades, mixtures, disabled looks, text contrast and
// the conversion to GDI+ values. Platform-independent.

#include <cstdint>

#include "lyra/core/types.h"

namespace lyra {

// Resolves a system colour index (0..255) to its current RGB value. The Windows layer installs the system's
// lookup; until then system colours resolve to black.
using SystemColorResolver = TColor (*)(int index);
void SetSystemColorResolver(SystemColorResolver Resolver);

// The colour as RGB: system colours replaced by their current value, plain colours unchanged.
TColor ColorToRGB(TColor Color);

// Delta added to red, green and blue separately, each clamped to 0..255; system colours are resolved first.
TColor AdjustColorBrightness(TColor Color, int Delta);

// Per channel From + Amount * (To - From) / 255, truncated toward zero and clamped; raw colour bytes.
TColor BlendColors(TColor From, TColor To, int Amount);

// (red + green + blue) / 3 truncated, on the raw colour bytes.
int ColorLuminance(TColor Color);

// The resolved colour's channel average as grey.
TColor GrayscaleColor(TColor Color);

// Light background (#F3F3F3) behind a dark colour (luminance at most 150), else the dark one (#202020).
TColor ContrastBackground(TColor Color);

// GDI+ ARGB: alpha in the top byte, then red, green, blue.
std::uint32_t ToArgb(TColor Color, std::uint8_t Alpha = 255);

// Percent / 100 clamped to 0..1, times 255, rounded half to even.
std::uint8_t OpacityToAlpha(double Percent);

}  // namespace lyra
