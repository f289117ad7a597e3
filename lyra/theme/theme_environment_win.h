#pragma once
// Windows only. Call once on the main thread at start-up, before anything asks for ThemeManager(): the
// process opts into dark mode, system colours resolve through the system, the setting readers use the
// current user's registry, and the theme manager gets the screen fonts, a watch of the registry settings and,
// where that watch cannot run, a message-loop timer.

#include <memory>

#include "lyra/theme/theme_manager.h"

namespace lyra {

void InstallWindowsThemeEnvironment();

// The Windows environment over the given settings (the installed one reads the current user's registry).
std::shared_ptr<FXThemeEnvironment> CreateWindowsThemeEnvironment(std::shared_ptr<const FXUserSettings> Settings);

}  // namespace lyra
