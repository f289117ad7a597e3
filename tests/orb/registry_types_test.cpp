/*
 * Fixes three small mappings as tables: an error to its message, a registry mode to the flag that
 * selects a view, and two answers about the system to a mode.
 */
#include "orb/registry_types.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using orb::TRegistryError;
using orb::TRegistryMode;

TEST(RegistryTypesTest, ErrorMessages) {
  const struct {
    TRegistryError error;
    const wchar_t* message;
  } cases[] = {
      {TRegistryError::None, L""},
      {TRegistryError::AccessDenied, L"Windows Registry Error: Access Denied"},
      {TRegistryError::KeyNoExist, L"Windows Registry Error: The specified key does not exist"},
      {TRegistryError::ReadError, L"Windows Registry Error: Cannot read from the Windows Registry"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(orb::RegistryErrorMessage(c.error), c.message);
}

// The two values are the Windows access flags KEY_WOW64_32KEY and KEY_WOW64_64KEY; 0 requests no
// particular view.
TEST(RegistryTypesTest, ViewFlagOfEachMode) {
  const struct {
    TRegistryMode mode;
    std::uint32_t flag;
  } cases[] = {
      {TRegistryMode::Unloaded, 0},
      {TRegistryMode::Windows32, 0x0200},
      {TRegistryMode::Windows64, 0x0100},
      {TRegistryMode::Automatic, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(orb::RegistryViewFlag(c.mode), c.flag) << static_cast<int>(c.mode);
}

// Windows32 needs both a process outside WOW64 and a lookup that answered true. A missing answer
// counts like false and gives Windows64.
TEST(RegistryTypesTest, ModeFromTheSystemsAnswers) {
  const struct {
    bool process_is_wow64;
    std::optional<bool> looked_up;
    TRegistryMode mode;
  } cases[] = {
      {true, std::nullopt, TRegistryMode::Windows64}, {true, false, TRegistryMode::Windows64},
      {false, false, TRegistryMode::Windows64},       {false, std::nullopt, TRegistryMode::Windows64},
      {false, true, TRegistryMode::Windows32},
  };
  for (const auto& c : cases) {
    // The failure text shows -1 for a missing answer, to keep it apart from false, shown as 0.
    EXPECT_EQ(orb::ChooseRegistryMode(c.process_is_wow64, c.looked_up), c.mode)
        << c.process_is_wow64 << " " << (c.looked_up ? int(*c.looked_up) : -1);
  }
}

}  // namespace
