/*
 * Maps a key and the focused control's role to a command, without any state: Enter is settled
 * before the role switch and never gives None, while Space depends on the role.
 */
#include "lyra/forms/dialog_keys.h"

namespace lyra {

namespace {

constexpr std::uint16_t kEnter = 13;
constexpr std::uint16_t kSpace = 32;

}  // namespace

FXKeyCommand DialogKeyCommand(std::uint16_t Key, FXKeyRole Role) {
  if (Key == kEnter)
    return Role == FXKeyRole::Button ? FXKeyCommand::PressFocused : FXKeyCommand::PressDefault;
  if (Key != kSpace)
    return FXKeyCommand::None;
  switch (Role) {
    case FXKeyRole::Button:
      return FXKeyCommand::PressFocused;
    case FXKeyRole::CheckBox:
      return FXKeyCommand::ToggleFocused;
    case FXKeyRole::Other:
      return FXKeyCommand::None;
  }
  return FXKeyCommand::None;
}

}  // namespace lyra
