#pragma once
// Value types and enumerations shared by every framework unit. Platform-independent.

#include <cstdint>

namespace lyra {

// A platform colour: red in the lowest byte, then green, then blue. A plain colour has a zero top byte;
// a top byte of 0xFF names a system colour by its index in the lowest byte (negative as a signed value).
using TColor = std::uint32_t;

inline constexpr TColor kSystemColorFlag = 0xFF000000u;

constexpr TColor RGBColor(std::uint8_t Red, std::uint8_t Green, std::uint8_t Blue) {
  return static_cast<TColor>(Red) | (static_cast<TColor>(Green) << 8) | (static_cast<TColor>(Blue) << 16);
}
constexpr std::uint8_t RedOf(TColor Color) {
  return static_cast<std::uint8_t>(Color & 0xFF);
}
constexpr std::uint8_t GreenOf(TColor Color) {
  return static_cast<std::uint8_t>((Color >> 8) & 0xFF);
}
constexpr std::uint8_t BlueOf(TColor Color) {
  return static_cast<std::uint8_t>((Color >> 16) & 0xFF);
}
constexpr bool IsSystemColor(TColor Color) {
  return (Color & kSystemColorFlag) == kSystemColorFlag;
}

// The enumerations live in their own namespace because the layout control takes the name FXLayout in
// lyra itself; everything but FXLayout is also reachable as lyra::Name.
namespace types {

enum class FXDarkSetting { Auto, ForceDark, ForceLight };
enum class FXThemeType { Redraw, Colorization, AppTheme };
enum class FXControlState { None, Hover, Press };
enum class FXIconType { None, Image, BitMap, ImageList, SegoeIcon };

// Placement inside a rectangle.
enum class FXLayout { Beginning, Center, Ending };
enum class FXDrawLayout { Left, Top, Right, Bottom };
enum class FXOrientation { Horizontal, Vertical };

}  // namespace types

using types::FXControlState;
using types::FXDarkSetting;
using types::FXDrawLayout;
using types::FXIconType;
using types::FXOrientation;
using types::FXThemeType;

}  // namespace lyra
