#include "lyra/forms/dialog_keys.h"

#include <gtest/gtest.h>

namespace lyra {
namespace {

TEST(DialogKeysTest, EnterPressesTheDefaultButtonFromAnyControlButAButtonAndSpaceActsOnTheFocusedOne) {
  const struct {
    std::uint16_t key;
    FXKeyRole role;
    FXKeyCommand command;
  } cases[] = {
      {13, FXKeyRole::CheckBox, FXKeyCommand::PressDefault},  // Enter never toggles a check box
      {13, FXKeyRole::Other, FXKeyCommand::PressDefault},     // a list, a progress bar
      {13, FXKeyRole::Button, FXKeyCommand::PressFocused},    // a focused button is pressed itself
      {32, FXKeyRole::CheckBox, FXKeyCommand::ToggleFocused},
      {32, FXKeyRole::Button, FXKeyCommand::PressFocused},
      {32, FXKeyRole::Other, FXKeyCommand::None},
      {27, FXKeyRole::Button, FXKeyCommand::None},  // Escape is the form's
      {9, FXKeyRole::CheckBox, FXKeyCommand::None},
      {10, FXKeyRole::Other, FXKeyCommand::None},  // a line feed (Ctrl+Enter's character) is no Enter
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " role " << static_cast<int>(c.role));
    EXPECT_EQ(DialogKeyCommand(c.key, c.role), c.command);
  }
}

}  // namespace
}  // namespace lyra
