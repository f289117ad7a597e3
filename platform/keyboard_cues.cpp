#include "platform/keyboard_cues.h"

namespace platform {

namespace {

// Virtual-key codes.
constexpr std::uint16_t kKeyTab = 9;
constexpr std::uint16_t kKeyReturn = 13;
constexpr std::uint16_t kKeyAlt = 18;
constexpr std::uint16_t kKeySpace = 32;
constexpr std::uint16_t kKeyLeft = 37;
constexpr std::uint16_t kKeyDown = 40;

}  // namespace

std::optional<UiStateChange> CueChangeForKey(std::uint16_t key, bool alt) {
  if (alt || key == kKeyAlt)
    return UiStateChange{UiStateAction::Clear, kUiHideFocus | kUiHideAccel};
  const bool arrow = key >= kKeyLeft && key <= kKeyDown;
  if (key == kKeyTab || key == kKeyReturn || key == kKeySpace || arrow)
    return UiStateChange{UiStateAction::Clear, kUiHideFocus};
  return std::nullopt;
}

UiStateChange InitialCues(bool always_shown, bool last_input_was_key) {
  const std::uint16_t both = kUiHideFocus | kUiHideAccel;
  return {always_shown || last_input_was_key ? UiStateAction::Clear : UiStateAction::Set, both};
}

std::uint16_t ApplyUiStateChange(std::uint16_t state, UiStateChange change) {
  const std::uint16_t flags = change.Flags & (kUiHideFocus | kUiHideAccel);
  return change.Action == UiStateAction::Clear ? static_cast<std::uint16_t>(state & ~flags)
                                               : static_cast<std::uint16_t>(state | flags);
}

}  // namespace platform
