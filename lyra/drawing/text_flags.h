/*
 * Packs text options into one small value that can be tested and changed at compile time. An
 * enumerator's position is its bit number, which the set shifts into a mask. The two layout
 * helpers each supply the flag for one axis, ready to be put into a set.
 */
#pragma once
// Text drawing options of the framework: a 16-bit set in this bit order. Platform-independent.

#include <cstdint>
#include <initializer_list>

#include "lyra/core/types.h"

namespace lyra {

// WordWrap is bit 0 and TrimPath bit 15, so the sixteen bits are full: one more flag needs a wider
// type, and reordering changes the meaning of raw values passed through Bits and FromBits.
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
  // {Center, VerticalCenter} sets bits 5 and 2, giving 0x24; a repeated flag changes nothing.
  constexpr FXTextFlags(std::initializer_list<FXTextFlag> Flags) {
    for (FXTextFlag f : Flags)
      Include(f);
  }

  constexpr bool Has(FXTextFlag F) const { return (bits_ & Bit(F)) != 0; }
  constexpr void Include(FXTextFlag F) { bits_ = static_cast<uint16_t>(bits_ | Bit(F)); }
  constexpr void Exclude(FXTextFlag F) { bits_ = static_cast<uint16_t>(bits_ & ~Bit(F)); }
  constexpr uint16_t Bits() const { return bits_; }
  static constexpr FXTextFlags FromBits(uint16_t Bits) {
    FXTextFlags f;
    f.bits_ = Bits;
    return f;
  }

  friend constexpr bool operator==(FXTextFlags, FXTextFlags) = default;

 private:
  static constexpr uint16_t Bit(FXTextFlag F) { return static_cast<uint16_t>(1u << static_cast<unsigned>(F)); }
  uint16_t bits_ = 0;
};

// The flag that places text at the beginning, the centre or the end of its rectangle.
constexpr FXTextFlag HorizontalTextFlag(types::FXLayout Layout) {
  switch (Layout) {
    case types::FXLayout::Center:
      return FXTextFlag::Center;
    case types::FXLayout::Ending:
      return FXTextFlag::Right;
    default:
      return FXTextFlag::Left;
  }
}

constexpr FXTextFlag VerticalTextFlag(types::FXLayout Layout) {
  switch (Layout) {
    case types::FXLayout::Center:
      return FXTextFlag::VerticalCenter;
    case types::FXLayout::Ending:
      return FXTextFlag::Bottom;
    default:
      return FXTextFlag::Top;
  }
}

}  // namespace lyra
