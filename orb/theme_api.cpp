/*
 * Decides the dark-mode questions from plain values handed in, without calling Windows.
 */
#include "orb/theme_api.h"

namespace orb {

bool DarkModeOptInApplies(const WindowsVersion& version) {
  // Windows 11 also reports version 10.0, with higher build numbers, so it passes.
  return version.Major == 10 && version.Minor == 0 && version.Build >= 17763;
}

AppModeEntry AppModeEntryFor(unsigned build) {
  return build < 18362 ? AppModeEntry::AllowDarkModeForApp : AppModeEntry::SetPreferredAppMode;
}

bool DarkModeSupported(const DarkModeEntries& e) {
  return e.RefreshImmersiveColorPolicy && e.ShouldAppsUseDarkMode && e.AllowDarkModeForWindow &&
         e.IsDarkModeAllowedForWindow && e.AppMode;
}

bool UtilityAppsUseDarkTheme(std::optional<std::uint32_t> apps_use_light_theme) {
  // Only a stored 1 means light; 0 or 2 counts as dark.
  return !apps_use_light_theme.has_value() || *apps_use_light_theme != 1;
}

bool DarkModeEnabled(bool apps_use_dark_theme, bool high_contrast_on) {
  return apps_use_dark_theme && !high_contrast_on;
}

}  // namespace orb
