#pragma once
// The theme manager: whether the application is drawn light or dark, the accent colour, the fonts and the
// framework's default colours, and the notification of every framework form when any of them changes.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lyra/core/types.h"
#include "lyra/theme/color_sets.h"
#include "lyra/theme/user_settings.h"
#include "platform/component.h"

namespace lyra {

inline constexpr wchar_t kFluentIconFont[] = L"Segoe Fluent Icons";
inline constexpr wchar_t kMdl2IconFont[] = L"Segoe MDL2 Assets";
inline constexpr wchar_t kFormFont[] = L"Segoe UI";
inline constexpr wchar_t kDesigningStyleName[] = L"Mountain_Mist";
inline constexpr unsigned kThemePollInterval = 100;  // ms

// Everything the manager takes from the platform. The Windows layer supplies the real one; tests a fake.
class FXThemeEnvironment {
 public:
  using Clock = std::chrono::system_clock;
  // A running timer; it stops when the last reference goes.
  using TimerHandle = std::shared_ptr<void>;

  virtual ~FXThemeEnvironment() = default;
  virtual const FXUserSettings& Settings() const = 0;
  // The platform's list of installed screen fonts contains `Name`.
  virtual bool ScreenFontInstalled(const std::wstring& Name) const = 0;
  virtual std::wstring ActiveStyleName() const = 0;
  virtual Clock::time_point Now() const = 0;
  // A repeating timer of the calling (main) thread's message loop.
  virtual TimerHandle StartTimer(unsigned IntervalMs, std::function<void()> Tick) = 0;

  // A watch of the light/dark and accent settings; it stops when it is destroyed.
  class SettingsWatch {
   public:
    virtual ~SettingsWatch() = default;
    // One more `Changed` call soon, from the message loop, as after a change.
    virtual void Recheck() = 0;
    // The platform can no longer watch; a last `Changed` call follows.
    virtual bool Lost() const = 0;
  };
  // Calls `Changed` from the main thread's message loop after the settings may have changed (and once after
  // the start), and not otherwise. Null where the platform cannot watch them: the manager then polls.
  virtual std::unique_ptr<SettingsWatch> WatchSettings(std::function<void()> Changed) = 0;
  // The application's forms in the platform's form-list order.
  virtual std::vector<platform::Component*> Forms() const = 0;
};

class FXThemeManager {
 public:
  explicit FXThemeManager(std::shared_ptr<FXThemeEnvironment> Environment);
  ~FXThemeManager();
  FXThemeManager(const FXThemeManager&) = delete;
  FXThemeManager& operator=(const FXThemeManager&) = delete;

  bool DarkTheme() const { return dark_theme_; }
  void SetDarkTheme(bool Value);
  FXDarkSetting DarkThemeMode() const { return dark_theme_mode_; }
  void SetDarkThemeMode(FXDarkSetting Value);
  TColor AccentColor() const { return accent_color_; }
  // Turns the automatic accent off.
  void SetAccentColor(TColor Value);
  bool AutoAccentColor() const { return auto_accent_color_; }
  // True re-reads the Windows accent.
  void SetAutoAccentColor(bool Value);

  const std::wstring& FormFont() const { return form_font_; }
  const std::wstring& IconFont() const { return icon_font_; }
  int FormFontHeight() const { return form_font_height_; }
  int LargeFontHeight() const { return large_font_height_; }
  bool Designing() const { return designing_; }
  // How the Windows settings are followed: told of their changes, or else read on a timer.
  bool Watching() const { return watch_ != nullptr; }
  bool Polling() const { return timer_ != nullptr; }

  FXCompleteColorSets& SystemColorSet() { return *system_color_set_; }
  FXCompleteColorSet& SystemColor() { return *system_color_; }
  FXSingleColorStateSets& SystemGrayControl() { return *system_gray_control_; }
  FXSingleColorStateSet& SystemAccentInteractStates() { return *system_accent_interact_states_; }
  FXCompleteColorSets& SystemToolTip() { return *system_tool_tip_; }

  // Last update := now, fonts, colours, then every framework form.
  void UpdateSettings();
  // UpdateSettings unless less than one whole second has passed since the last update.
  void MeasuredUpdateSettings();
  // Follows the Windows light/dark switch.
  void UpdateThemeInformation();
  void UpdateColors();
  void LoadFontSettings();
  // UpdateTheme(true) on every form that is a framework component.
  void NotifyUpdate();

  // Black when dark, white when light.
  TColor GetThemePrimaryColor() const { return dark_theme_ ? 0u : 16777215u; }

  void LoadColorSet(FXColorSet& ColorSet) const { ColorSet.Assign(*system_color_); }
  void LoadColorSet(FXCompleteColorSet& ColorSet) const { ColorSet.Assign(*system_color_); }
  void LoadColorSet(FXColorSets& ColorSet) const { ColorSet.Assign(*system_color_set_); }
  void LoadColorSet(FXCompleteColorSets& ColorSet) const { ColorSet.Assign(*system_color_set_); }

  const FXThemeEnvironment& Environment() const { return *environment_; }

 private:
  void PollTick();
  void SettingsChanged();
  void StartPoll();

  std::shared_ptr<FXThemeEnvironment> environment_;
  std::unique_ptr<FXThemeEnvironment::SettingsWatch> watch_;
  FXThemeEnvironment::TimerHandle timer_;
  bool dark_theme_ = false;
  FXDarkSetting dark_theme_mode_ = FXDarkSetting::Auto;
  std::wstring form_font_;
  std::wstring icon_font_;
  int form_font_height_ = 0;
  int large_font_height_ = 0;
  TColor accent_color_ = 0;
  bool auto_accent_color_ = true;
  FXThemeEnvironment::Clock::time_point last_update_;
  bool designing_ = false;
  std::unique_ptr<FXCompleteColorSets> system_color_set_;
  std::unique_ptr<FXCompleteColorSet> system_color_;
  std::unique_ptr<FXSingleColorStateSets> system_gray_control_;
  std::unique_ptr<FXSingleColorStateSet> system_accent_interact_states_;
  std::unique_ptr<FXCompleteColorSets> system_tool_tip_;
};

// The application's single theme manager, created on first use (before any form: the form layer asks for it
// when its first form is built) on the main thread, and destroyed at process exit.
FXThemeManager& ThemeManager();

// The form layer's list of the application's forms, in the platform's form-list order. The manager walks
// it on every change; until it is set there are no forms.
using FXFormListProvider = std::function<std::vector<platform::Component*>()>;
void SetApplicationFormList(FXFormListProvider Provider);
std::vector<platform::Component*> ApplicationForms();

// The environment the global manager is made with: the installed factory's, else one without settings,
// fonts or timer. The Windows layer installs its own with InstallWindowsThemeEnvironment() at start-up.
using FXThemeEnvironmentFactory = std::function<std::shared_ptr<FXThemeEnvironment>()>;
void SetThemeEnvironmentFactory(FXThemeEnvironmentFactory Factory);
std::shared_ptr<FXThemeEnvironment> CreatePlatformThemeEnvironment();

// A role of a source set for ThemeManager's current theme (see the three-argument form).
TColor ThemeColorOf(const FXColorSets& Colors, int Kind);

}  // namespace lyra
