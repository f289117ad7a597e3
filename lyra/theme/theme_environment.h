#pragma once
// The theme manager's environment where the platform offers nothing: no registry values, no installed
// fonts, no visual style, no timer, no watch; the forms come from the form layer's list.

#include "lyra/theme/theme_manager.h"

namespace lyra {

class FXPortableThemeEnvironment : public FXThemeEnvironment {
 public:
  const FXUserSettings& Settings() const override { return settings_; }
  bool ScreenFontInstalled(const std::wstring&) const override { return false; }
  std::wstring ActiveStyleName() const override { return L"Windows"; }
  Clock::time_point Now() const override { return Clock::now(); }
  TimerHandle StartTimer(unsigned, std::function<void()>) override { return nullptr; }
  std::unique_ptr<SettingsWatch> WatchSettings(std::function<void()>) override { return nullptr; }
  std::vector<platform::Component*> Forms() const override;

 private:
  FXNoUserSettings settings_;
};

}  // namespace lyra
