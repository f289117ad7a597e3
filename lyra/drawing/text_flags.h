#pragma once
// Text drawing options of the framework: a 16-bit set in this bit order. Platform-independent.

#include <cstdint>
#include <initializer_list>

#include "lyra/core/types.h"

namespace lyra {

enum class FXTextFlag : uint8_t {
  WordWrap,
  Top,
  VerticalCenter,
  Bottom,
  Left,
  Center,
  Right,
  Auto,
  NoClip,
  HotkeyChars,
  ShowAccelChar,
  TrimCutoff,
  TrimDots,
  TrimCharacter,
  TrimWord,
  TrimPath,
};

class FXTextFlags {
 public:
  constexpr FXTextFlags() = default;
  constexpr FXTextFlags(std::initializer_list<FXTextFlag> flags) {
    for (FXTextFlag f : flags)
      Include(f);
  }

  constexpr bool Has(FXTextFlag f) const { return (bits_ & Bit(f)) != 0; }
  constexpr void Include(FXTextFlag f) { bits_ = static_cast<uint16_t>(bits_ | Bit(f)); }
  constexpr void Exclude(FXTextFlag f) { bits_ = static_cast<uint16_t>(bits_ & ~Bit(f)); }
  constexpr uint16_t Bits() const { return bits_; }
  static constexpr FXTextFlags FromBits(uint16_t bits) {
    FXTextFlags f;
    f.bits_ = bits;
    return f;
  }

  friend constexpr bool operator==(FXTextFlags, FXTextFlags) = default;

 private:
  static constexpr uint16_t Bit(FXTextFlag f) { return static_cast<uint16_t>(1u << static_cast<unsigned>(f)); }
  uint16_t bits_ = 0;
};

// The flag that places text at the beginning, the centre or the end of its rectangle.
constexpr FXTextFlag HorizontalTextFlag(types::FXLayout layout) {
  switch (layout) {
    case types::FXLayout::Center:
      return FXTextFlag::Center;
    case types::FXLayout::Ending:
      return FXTextFlag::Right;
    default:
      return FXTextFlag::Left;
  }
}

constexpr FXTextFlag VerticalTextFlag(types::FXLayout layout) {
  switch (layout) {
    case types::FXLayout::Center:
      return FXTextFlag::VerticalCenter;
    case types::FXLayout::Ending:
      return FXTextFlag::Bottom;
    default:
      return FXTextFlag::Top;
  }
}

}  // namespace lyra
