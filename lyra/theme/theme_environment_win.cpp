#include <windows.h>

#include "lyra/theme/colors.h"
#include "lyra/theme/registry_user_settings_win.h"
#include "lyra/theme/registry_watch_win.h"
#include "lyra/theme/theme_environment.h"
#include "lyra/theme/theme_environment_win.h"
#include "orb/theme_api.h"
#include "platform/application_win.h"
#include "platform/timer_win.h"

namespace lyra {
namespace {

TColor SystemColorOf(int Index) {
  return static_cast<TColor>(GetSysColor(Index));
}

int CALLBACK FoundFont(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM Found) {
  *reinterpret_cast<bool*>(Found) = true;
  return 0;
}

class FXWindowsThemeEnvironment : public FXPortableThemeEnvironment {
 public:
  explicit FXWindowsThemeEnvironment(std::shared_ptr<const FXUserSettings> Settings) : settings_(std::move(Settings)) {}

  const FXUserSettings& Settings() const override { return *settings_; }

  // The screen's font families by exact face name, as the platform's screen font list holds them.
  bool ScreenFontInstalled(const std::wstring& Name) const override {
    if (Name.empty() || Name.size() >= LF_FACESIZE)
      return false;
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    Name.copy(query.lfFaceName, Name.size());
    bool found = false;
    HDC screen = GetDC(nullptr);
    if (screen == nullptr)
      return false;
    EnumFontFamiliesExW(screen, &query, FoundFont, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
  }

  // The program uses no styles of its own, so the active one is always the plain Windows look.
  std::wstring ActiveStyleName() const override { return L"Windows"; }

  // The application's forms in creation order; without an application object, the form list set by hand.
  std::vector<platform::Component*> Forms() const override {
    const platform::Application* application = platform::Application::Current();
    if (application == nullptr)
      return FXPortableThemeEnvironment::Forms();
    return {application->Forms().begin(), application->Forms().end()};
  }

  TimerHandle StartTimer(unsigned IntervalMs, std::function<void()> Tick) override {
    auto timer = std::make_shared<platform::Timer>();
    timer->OnTimer = std::move(Tick);
    timer->SetInterval(IntervalMs);
    timer->SetEnabled(true);
    return timer;
  }

  // Registry settings are watched through the system's change notifications; others cannot be.
  std::unique_ptr<SettingsWatch> WatchSettings(std::function<void()> Changed) override {
    const auto* registry = dynamic_cast<const FXRegistryUserSettings*>(settings_.get());
    if (registry == nullptr)
      return nullptr;
    return WatchUserKeys({registry->KeyPath(kPersonalizeKey), registry->KeyPath(kDwmKey)}, std::move(Changed));
  }

 private:
  std::shared_ptr<const FXUserSettings> settings_;
};

}  // namespace

std::shared_ptr<FXThemeEnvironment> CreateWindowsThemeEnvironment(std::shared_ptr<const FXUserSettings> Settings) {
  return std::make_shared<FXWindowsThemeEnvironment>(std::move(Settings));
}

void InstallWindowsThemeEnvironment() {
  orb::InitDarkModeSupport();
  SetSystemColorResolver(SystemColorOf);
  auto settings = std::make_shared<FXRegistryUserSettings>();
  SetCurrentUserSettings(settings);
  SetThemeEnvironmentFactory([settings] { return CreateWindowsThemeEnvironment(settings); });
}

}  // namespace lyra
