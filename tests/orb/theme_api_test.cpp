/*
 * Checks the decisions about dark mode as plain functions of their inputs: the Windows version,
 * the entry points found, the stored theme value and high contrast.
 */
#include "orb/theme_api.h"

#include <gtest/gtest.h>

namespace orb {
namespace {

struct VersionCase {
  WindowsVersion version;
  bool applies;
};

class DarkModeOptInTest : public testing::TestWithParam<VersionCase> {};

TEST_P(DarkModeOptInTest, OnlyWindows10From1809) {
  EXPECT_EQ(DarkModeOptInApplies(GetParam().version), GetParam().applies);
}

// The build number counts only together with version 10.0, so 10.1.20000 and 11.0.30000 are
// refused although their builds are higher than 17763.
INSTANTIATE_TEST_SUITE_P(Cases,
                         DarkModeOptInTest,
                         testing::Values(VersionCase{{10, 0, 17763}, true},
                                         VersionCase{{10, 0, 17762}, false},
                                         VersionCase{{10, 0, 22631}, true},
                                         VersionCase{{6, 3, 9600}, false},
                                         VersionCase{{10, 1, 20000}, false},
                                         VersionCase{{11, 0, 30000}, false}));

TEST(DarkModeOptInTest, Ordinal135ChangesItsMeaningAt18362) {
  EXPECT_EQ(AppModeEntryFor(17763), AppModeEntry::AllowDarkModeForApp);
  EXPECT_EQ(AppModeEntryFor(18361), AppModeEntry::AllowDarkModeForApp);
  EXPECT_EQ(AppModeEntryFor(18362), AppModeEntry::SetPreferredAppMode);
}

TEST(DarkModeOptInTest, SupportedOnlyWithEveryNeededEntry) {
  const DarkModeEntries all{true, true, true, true, true};
  EXPECT_TRUE(DarkModeSupported(all));
  // Clears one entry at a time from the full set through a pointer to member, so each is shown to
  // be needed on its own. An entry added to the struct must be added to this list too.
  for (bool DarkModeEntries::*entry :
       {&DarkModeEntries::AllowDarkModeForWindow, &DarkModeEntries::IsDarkModeAllowedForWindow,
        &DarkModeEntries::RefreshImmersiveColorPolicy, &DarkModeEntries::ShouldAppsUseDarkMode,
        &DarkModeEntries::AppMode}) {
    DarkModeEntries missing = all;
    missing.*entry = false;
    EXPECT_FALSE(DarkModeSupported(missing));
  }
}

// The stored value 1 means light and 0 means dark. The second argument of DarkModeEnabled is high
// contrast, which turns dark mode off even when the first is true.
TEST(DarkModeOptInTest, TheUtilityReadingCountsMissingAsDarkAndHighContrastWins) {
  EXPECT_TRUE(UtilityAppsUseDarkTheme(std::nullopt));
  EXPECT_TRUE(UtilityAppsUseDarkTheme(0));
  EXPECT_FALSE(UtilityAppsUseDarkTheme(1));
  EXPECT_TRUE(DarkModeEnabled(true, false));
  EXPECT_FALSE(DarkModeEnabled(true, true));
  EXPECT_FALSE(DarkModeEnabled(false, false));
}

}  // namespace
}  // namespace orb
