#pragma once
// What Enter and Space do where the keyboard focus is, as in a Windows dialog: Enter presses the form's
// default button from any control but a button, which presses itself; Space presses a focused button and
// toggles a focused check box. Keys are the characters (and virtual keys) 13 and 32.

#include <cstdint>

namespace lyra {

// What the focused control is to these keys.
enum class FXKeyRole { Other, Button, CheckBox };
enum class FXKeyCommand { None, PressDefault, PressFocused, ToggleFocused };

FXKeyCommand DialogKeyCommand(std::uint16_t Key, FXKeyRole Role);

}  // namespace lyra
