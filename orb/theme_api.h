#pragma once
// The process-wide dark-mode opt-in: undocumented entry points of uxtheme.dll, taken by ordinal where the
// Windows build has them. The rules are portable; the loading is Windows only.

#include <cstdint>
#include <optional>

namespace orb {

struct WindowsVersion {
  unsigned Major = 0;
  unsigned Minor = 0;
  unsigned Build = 0;
};

// Windows 10.0 from build 17763 (1809) on.
bool DarkModeOptInApplies(const WindowsVersion& version);

// Ordinal 135 takes a Boolean (allow dark mode for the application) before build 18362 and a mode number
// (set the preferred application mode) from 18362 on.
enum class AppModeEntry { AllowDarkModeForApp, SetPreferredAppMode };
AppModeEntry AppModeEntryFor(unsigned build);

// Which of the needed entries the library exports.
struct DarkModeEntries {
  bool AllowDarkModeForWindow = false;       // 133
  bool IsDarkModeAllowedForWindow = false;   // 137
  bool RefreshImmersiveColorPolicy = false;  // 104
  bool ShouldAppsUseDarkMode = false;        // 132
  bool AppMode = false;                      // 135, either form
};
bool DarkModeSupported(const DarkModeEntries& entries);

// The utility pack reads "AppsUseLightTheme" its own way: a missing key or value counts as dark.
bool UtilityAppsUseDarkTheme(std::optional<std::uint32_t> apps_use_light_theme);
bool DarkModeEnabled(bool apps_use_dark_theme, bool high_contrast_on);

// Windows only. Runs the opt-in once per process (later calls do nothing); uxtheme.dll comes from the
// system folder only and is freed at process exit.
void InitDarkModeSupport();
bool DarkModeSupportedByProcess();
bool DarkModeEnabledByProcess();

}  // namespace orb
