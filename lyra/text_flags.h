/*
 * Packs drawing options into one 16-bit value, where each enumerator's position is its bit number.
 * The enumerators are unnumbered, so inserting or reordering one changes the meaning of values
 * passed through Bits and FromBits, and a seventeenth would not fit.
 */
#pragma once
// Text drawing options of the framework: a 16-bit set in this bit order. Platform-independent.

#include <cstdint>
#include <initializer_list>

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
  // Shifts 1 by the enumerator's position: WordWrap gives 1, and TrimPath, at position 15, gives
  // 0x8000, the top bit.
  static constexpr uint16_t Bit(FXTextFlag f) { return static_cast<uint16_t>(1u << static_cast<unsigned>(f)); }
  uint16_t bits_ = 0;
};

}  // namespace lyra
