#include "lyra/core/framework_registry_win.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "orb/run_mode.h"
#include "orb/win_registry_win.h"
#include "support/test_registry_key_win.h"

namespace {

using namespace testing_support;

class FrameworkRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { orb::SetWindowlessRun(true); }
  TestRegistryKey key_;
};

TEST_F(FrameworkRegistryTest, OnlyLongHiveNamesAsWritten) {
  RawWriteString(HKEY_CURRENT_USER, key_.Key(), L"v", L"found");
  lyra::FXRegistry registry;
  const struct {
    std::wstring path;
    const wchar_t* expected;
  } cases[] = {
      {L"HKEY_CURRENT_USER\\" + key_.Key(), L"found"},
      {L"Computer\\HKEY_CURRENT_USER\\" + key_.Key(), L"found"},
      {key_.Key(), L"found"},
      {L"HKCU\\" + key_.Key(), L""},
      {L"hkey_current_user\\" + key_.Key(), L""},
      {L"HKEY_USER\\" + key_.Key(), L""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(registry.GetStringValue(c.path, L"v"), c.expected) << c.path;
}

TEST_F(FrameworkRegistryTest, AnEmptyKeyPathOpensNothing) {
  lyra::FXRegistry framework;
  orb::TWinRegistry utility;
  EXPECT_TRUE(framework.GetKeyNames(L"HKEY_CURRENT_USER").empty());
  const std::vector<std::wstring> keys = utility.GetKeyNames(L"HKEY_CURRENT_USER");
  EXPECT_NE(std::find(keys.begin(), keys.end(), L"Software"), keys.end());
  EXPECT_TRUE(framework.KeyExists(L"HKEY_CURRENT_USER\\Software")) << "a key directly below the root";
}

TEST_F(FrameworkRegistryTest, ErrorsNeverSetLastError) {
  RawWriteString(HKEY_CURRENT_USER, key_.Key(), L"s", L"text");
  lyra::FXRegistry registry;
  EXPECT_TRUE(registry.ErrorMessage());
  EXPECT_EQ(registry.GetIntValue(key_.Key(), L"s"), 0);
  EXPECT_FALSE(registry.DeleteKey(L"HKEY_CURRENT_USER"));
  EXPECT_EQ(registry.LastError(), lyra::TRegistryError::reNone);
  EXPECT_EQ(registry.RegistryMode(), lyra::TRegistryMode::rmUnloaded);
  registry.SetRegistryMode(lyra::TRegistryMode::rmWindows32);
  EXPECT_TRUE(registry.WinModeLoaded());
  EXPECT_EQ(registry.RegistryMode(), lyra::TRegistryMode::rmWindows32);
}

TEST_F(FrameworkRegistryTest, QuickRegRoundTrip) {
  const std::wstring app = L"HKEY_CURRENT_USER\\" + key_.Sub(L"App");
  EXPECT_FALSE(lyra::FXQuickReg::KeyExists(app));
  EXPECT_TRUE(lyra::FXQuickReg::CreateKey(app));
  RawWriteString(HKEY_CURRENT_USER, key_.Sub(L"App"), L"v", L"x");
  EXPECT_TRUE(lyra::FXQuickReg::GetValueExists(app, L"v"));
  EXPECT_EQ(lyra::FXQuickReg::GetStringValue(app, L"v"), L"x");
  EXPECT_TRUE(lyra::FXQuickReg::DeleteValue(app, L"v"));
  EXPECT_FALSE(lyra::FXQuickReg::GetValueExists(app, L"v"));
  EXPECT_TRUE(lyra::FXQuickReg::RenameKey(app, L"Renamed"));
  EXPECT_FALSE(RawKeyExists(HKEY_CURRENT_USER, key_.Sub(L"App")));
  EXPECT_TRUE(lyra::FXQuickReg::DeleteKey(L"HKEY_CURRENT_USER\\" + key_.Sub(L"Renamed")));
  EXPECT_FALSE(RawKeyExists(HKEY_CURRENT_USER, key_.Sub(L"Renamed")));
}

}  // namespace
