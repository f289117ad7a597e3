#include "platform/keyboard_cues.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr UiStateChange kShowFocus{UiStateAction::Clear, kUiHideFocus};
constexpr UiStateChange kShowBoth{UiStateAction::Clear, kUiHideFocus | kUiHideAccel};

TEST(KeyboardCuesTest, KeysAPersonMovesOrActsWithShowTheFocusRingAndAltTheAccelerators) {
  const struct {
    std::uint16_t key;
    bool alt;
    std::optional<UiStateChange> change;
  } cases[] = {
      {9, false, kShowFocus},      // Tab (and Shift+Tab)
      {37, false, kShowFocus},     // Left
      {38, false, kShowFocus},     // Up
      {39, false, kShowFocus},     // Right
      {40, false, kShowFocus},     // Down
      {13, false, kShowFocus},     // Enter
      {32, false, kShowFocus},     // Space
      {18, false, kShowBoth},      // Alt, pressed alone
      {65, true, kShowBoth},       // Alt+A
      {27, false, std::nullopt},   // Escape closes, shows nothing
      {65, false, std::nullopt},   // a letter
      {16, false, std::nullopt},   // Shift alone
      {36, false, std::nullopt},   // Home: not an arrow
      {41, false, std::nullopt},   // just past the arrows
      {112, false, std::nullopt},  // F1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " alt " << c.alt);
    EXPECT_EQ(CueChangeForKey(c.key, c.alt), c.change);
  }
}

TEST(KeyboardCuesTest, ANewWindowHidesTheCuesUnlessTheSystemShowsThemAlwaysOrAKeyOpenedIt) {
  const struct {
    bool always;
    bool key;
    UiStateAction action;
  } cases[] = {
      {false, false, UiStateAction::Set},
      {false, true, UiStateAction::Clear},
      {true, false, UiStateAction::Clear},
      {true, true, UiStateAction::Clear},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "always " << c.always << " key " << c.key);
    const UiStateChange initial = InitialCues(c.always, c.key);
    EXPECT_EQ(initial.Action, c.action);
    EXPECT_EQ(initial.Flags, kUiHideFocus | kUiHideAccel);
    EXPECT_EQ(FocusCueShown(ApplyUiStateChange(0, initial)), c.action == UiStateAction::Clear);
  }
}

TEST(KeyboardCuesTest, AChangeSetsOrClearsOnlyItsOwnFlags) {
  const std::uint16_t both = kUiHideFocus | kUiHideAccel;
  const struct {
    std::uint16_t state;
    UiStateChange change;
    std::uint16_t after;
  } cases[] = {
      {both, kShowFocus, kUiHideAccel},
      {kUiHideAccel, kShowFocus, kUiHideAccel},
      {both, kShowBoth, 0},
      {0, {UiStateAction::Set, kUiHideFocus}, kUiHideFocus},
      {kUiHideAccel, {UiStateAction::Set, kUiHideFocus}, both},
      // The active-state flag and unknown bits are not this window's to keep.
      {0, {UiStateAction::Set, 0x4 | 0x80}, 0},
      {both, {UiStateAction::Clear, 0x4}, both},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " flags " << c.change.Flags);
    EXPECT_EQ(ApplyUiStateChange(c.state, c.change), c.after);
  }
  EXPECT_TRUE(FocusCueShown(kUiHideAccel));
  EXPECT_FALSE(FocusCueShown(kUiHideFocus));
}

}  // namespace
}  // namespace platform
