#include "lyra/theme_environment.h"

namespace lyra {

std::vector<platform::Component*> FXPortableThemeEnvironment::Forms() const { return ApplicationForms(); }

#ifndef _WIN32
// Without Windows there are no settings, fonts or timers: light theme, default accent, no polling.
std::shared_ptr<FXThemeEnvironment> CreatePlatformThemeEnvironment() {
  return std::make_shared<FXPortableThemeEnvironment>();
}

const FXUserSettings& CurrentUserSettings() {
  static const FXNoUserSettings settings;
  return settings;
}
#endif

}  // namespace lyra
