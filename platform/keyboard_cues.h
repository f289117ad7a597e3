#pragma once
// The system's rule for keyboard cues (the focus ring, the accelerators' underlines): a window hides them
// until the keyboard is used in it. The state is kept by the top-level window and changed through the
// system's UI-state messages; these are the decisions, in the messages' own values (UIS_*, UISF_*).

#include <cstdint>
#include <optional>

namespace platform {

enum class UiStateAction : std::uint16_t { Set = 1, Clear = 2, Initialize = 3 };
inline constexpr std::uint16_t kUiHideFocus = 0x1;
inline constexpr std::uint16_t kUiHideAccel = 0x2;

struct UiStateChange {
  UiStateAction Action = UiStateAction::Set;
  std::uint16_t Flags = 0;
  bool operator==(const UiStateChange&) const = default;
};

// A key pressed in a window (virtual-key code; `alt` when Alt is held): the keys a person moves or acts with
// (Tab, the arrows, Enter, Space) bring the focus ring; Alt also the accelerators. Other keys change nothing.
std::optional<UiStateChange> CueChangeForKey(std::uint16_t key, bool alt);

// The cues of a new top-level window: shown when the system is set to show them always, or when the last
// input was a key (a window opened from the keyboard); hidden otherwise.
UiStateChange InitialCues(bool always_shown, bool last_input_was_key);

// A window's state after a change; Initialize counts as Set here (it is resolved by InitialCues).
std::uint16_t ApplyUiStateChange(std::uint16_t state, UiStateChange change);

inline bool FocusCueShown(std::uint16_t state) {
  return (state & kUiHideFocus) == 0;
}

}  // namespace platform
