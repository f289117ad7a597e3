#pragma once
// Types of the control base that the controls, layouts and forms share. Platform-independent.

#include <cstdint>

namespace lyra {

enum class FXRedrawFlag : unsigned {
  RedrawBuffer = 1,
  Paint = 2,
  Invalidate = 4,
  UpdateChildren = 8,
  UpdateAbove = 16,
  Force = 32,
};

// A set of FXRedrawFlag values.
class FXRedrawFlags {
 public:
  constexpr FXRedrawFlags() = default;
  constexpr FXRedrawFlags(FXRedrawFlag Flag) : bits_(static_cast<unsigned>(Flag)) {}  // NOLINT: a set of one
  constexpr bool Has(FXRedrawFlag Flag) const { return (bits_ & static_cast<unsigned>(Flag)) != 0; }
  constexpr unsigned Bits() const { return bits_; }
  constexpr FXRedrawFlags operator|(FXRedrawFlags Other) const { return FromBits(bits_ | Other.bits_); }
  constexpr FXRedrawFlags Without(FXRedrawFlag Flag) const { return FromBits(bits_ & ~static_cast<unsigned>(Flag)); }
  friend constexpr bool operator==(FXRedrawFlags, FXRedrawFlags) = default;

 private:
  static constexpr FXRedrawFlags FromBits(unsigned Bits) {
    FXRedrawFlags f;
    f.bits_ = Bits;
    return f;
  }
  unsigned bits_ = 0;
};

constexpr FXRedrawFlags operator|(FXRedrawFlag A, FXRedrawFlag B) {
  return FXRedrawFlags(A) | B;
}

// What Redraw(RedrawAbove) stands for.
constexpr FXRedrawFlags RedrawFlagsFor(bool RedrawAbove) {
  const FXRedrawFlags base = FXRedrawFlag::RedrawBuffer | FXRedrawFlag::Paint | FXRedrawFlag::UpdateChildren;
  return RedrawAbove ? base | FXRedrawFlag::UpdateAbove : base;
}

enum class FXFocusFlag : unsigned { CatchTab = 1, CatchLeft = 2, CatchUp = 4, CatchRight = 8, CatchDown = 16 };

// A set of FXFocusFlag values.
class FXFocusFlags {
 public:
  constexpr FXFocusFlags() = default;
  constexpr FXFocusFlags(FXFocusFlag Flag) : bits_(static_cast<unsigned>(Flag)) {}  // NOLINT: a set of one
  constexpr bool Has(FXFocusFlag Flag) const { return (bits_ & static_cast<unsigned>(Flag)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr FXFocusFlags operator|(FXFocusFlags Other) const {
    FXFocusFlags f;
    f.bits_ = bits_ | Other.bits_;
    return f;
  }
  friend constexpr bool operator==(FXFocusFlags, FXFocusFlags) = default;

 private:
  unsigned bits_ = 0;
};

constexpr FXFocusFlags operator|(FXFocusFlag A, FXFocusFlag B) {
  return FXFocusFlags(A) | B;
}

// Percent, 0 to 100.
using FXPercent = float;

// Which shade of the resolved colours fills a container.
enum class FXBackgroundColor { Background, Content };

// The framework's message range: a container passes every message of it on to its children.
inline constexpr unsigned kFXMessageFirst = 1536;  // 0x0600
inline constexpr unsigned kFXMessageLast = 2036;   // 0x07F4
// Sent by a framework form to its children after it moved or was resized.
inline constexpr unsigned FXM_FORM_MOVED = 1537;
inline constexpr unsigned FXM_FORM_RESIZED = 1538;

constexpr bool IsFrameworkMessage(unsigned Msg) {
  return Msg >= kFXMessageFirst && Msg <= kFXMessageLast;
}

}  // namespace lyra
