/*
 * Holds the process-wide environment factory and user settings, with portable fallbacks until
 * others are set. Both live in function-local statics, so they are constructed on first use, even
 * during another file's static initialization.
 */
#include "lyra/theme/theme_environment.h"

namespace lyra {
namespace {

FXThemeEnvironmentFactory& EnvironmentFactory() {
  static FXThemeEnvironmentFactory factory;
  return factory;
}

std::shared_ptr<const FXUserSettings>& UserSettings() {
  static std::shared_ptr<const FXUserSettings> settings = std::make_shared<FXNoUserSettings>();
  return settings;
}

}  // namespace

std::vector<platform::Component*> FXPortableThemeEnvironment::Forms() const {
  return ApplicationForms();
}

void SetThemeEnvironmentFactory(FXThemeEnvironmentFactory Factory) {
  EnvironmentFactory() = std::move(Factory);
}

std::shared_ptr<FXThemeEnvironment> CreatePlatformThemeEnvironment() {
  const FXThemeEnvironmentFactory& factory = EnvironmentFactory();
  return factory ? factory() : std::make_shared<FXPortableThemeEnvironment>();
}

void SetCurrentUserSettings(std::shared_ptr<const FXUserSettings> Settings) {
  // Null is replaced by empty settings, so CurrentUserSettings can dereference without a check.
  // References it returned earlier may dangle after this call.
  UserSettings() = Settings ? std::move(Settings) : std::make_shared<FXNoUserSettings>();
}

const FXUserSettings& CurrentUserSettings() {
  return *UserSettings();
}

}  // namespace lyra
