#include "lyra/theme/theme_manager.h"

#include <utility>

#include "lyra/theme/colors.h"
#include "platform/lifetime.h"

namespace lyra {

FXThemeManager::FXThemeManager(std::shared_ptr<FXThemeEnvironment> Environment) : environment_(std::move(Environment)) {
  designing_ = environment_->ActiveStyleName() == kDesigningStyleName;
  // Stored directly: nothing is applied or notified while the manager is being made.
  dark_theme_ = designing_ ? false : ReadAppsDarkTheme(environment_->Settings());
  dark_theme_mode_ = FXDarkSetting::Auto;
  auto_accent_color_ = true;
  last_update_ = environment_->Now();
  LoadFontSettings();
  system_color_set_ = std::make_unique<FXCompleteColorSets>();
  system_color_ = std::make_unique<FXCompleteColorSet>(*system_color_set_, dark_theme_);
  system_gray_control_ = std::make_unique<FXSingleColorStateSets>();
  system_accent_interact_states_ = std::make_unique<FXSingleColorStateSet>(*system_gray_control_, dark_theme_);
  UpdateColors();
  system_tool_tip_ = std::make_unique<FXCompleteColorSets>();
  if (!designing_) {
    watch_ = environment_->WatchSettings([this] { SettingsChanged(); });
    if (!watch_)
      StartPoll();
  }
}

FXThemeManager::~FXThemeManager() {
  watch_.reset();
  timer_.reset();
}

void FXThemeManager::StartPoll() {
  timer_ = environment_->StartTimer(kThemePollInterval, [this] { PollTick(); });
}

void FXThemeManager::SetDarkTheme(bool Value) {
  // Polling calls this ten times a second; the early return keeps an unchanged setting from
  // reloading everything and repainting the forms.
  if (Value == dark_theme_)
    return;
  dark_theme_ = Value;
  UpdateSettings();
}

void FXThemeManager::SetDarkThemeMode(FXDarkSetting Value) {
  dark_theme_mode_ = Value;
  // Back to Auto the Windows switch is read again soon, as the poll's next tick would.
  if (Value == FXDarkSetting::Auto && watch_)
    watch_->Recheck();
  bool wanted = dark_theme_;
  if (Value == FXDarkSetting::ForceDark)
    wanted = true;
  if (Value == FXDarkSetting::ForceLight)
    wanted = false;
  SetDarkTheme(wanted);
}

void FXThemeManager::SetAccentColor(TColor Value) {
  // Must be cleared before UpdateSettings, or UpdateColors would replace the given colour with the
  // Windows accent.
  auto_accent_color_ = false;
  accent_color_ = Value;
  UpdateSettings();
}

void FXThemeManager::SetAutoAccentColor(bool Value) {
  auto_accent_color_ = Value;
  // Switching off keeps the current accent, so there is nothing to recompute.
  if (Value)
    UpdateSettings();
}

void FXThemeManager::UpdateSettings() {
  last_update_ = environment_->Now();
  LoadFontSettings();
  UpdateColors();
  NotifyUpdate();
}

void FXThemeManager::MeasuredUpdateSettings() {
  const auto elapsed = environment_->Now() - last_update_;
  // The cast truncates toward zero: 999 ms gives 0 and is skipped, 1000 ms gives 1 and updates.
  // The negative test covers a system clock set back, which would otherwise block updates until it
  // caught up.
  const auto whole_seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
  if (whole_seconds >= 1 || whole_seconds <= -1)
    UpdateSettings();
}

void FXThemeManager::UpdateThemeInformation() {
  SetDarkTheme(ReadAppsDarkTheme(environment_->Settings()));
}

void FXThemeManager::UpdateColors() {
  system_color_->LoadFrom(*system_color_set_, dark_theme_);
  if (auto_accent_color_)
    accent_color_ = ReadAccentColor(environment_->Settings(), true);
  // Assigned after LoadFrom so that the current accent replaces whatever the load put there.
  system_color_->Accent = accent_color_;
  system_color_set_->SetAccent(accent_color_);
  system_gray_control_->Accent = accent_color_;
  system_accent_interact_states_->LoadColors(accent_color_, AdjustColorBrightness(accent_color_, 25),
                                             AdjustColorBrightness(accent_color_, -25));
}

void FXThemeManager::LoadFontSettings() {
  icon_font_ = environment_->ScreenFontInstalled(kFluentIconFont) ? kFluentIconFont : kMdl2IconFont;
  form_font_ = kFormFont;
  form_font_height_ = 22;
  large_font_height_ = -20;
}

void FXThemeManager::NotifyUpdate() {
  // A form's update may close another form; one that is gone by its turn is skipped.
  std::vector<platform::WeakRef<platform::Component>> forms;
  for (platform::Component* form : environment_->Forms()) {
    if (form != nullptr)
      forms.push_back(form->MakeWeak(form));
  }
  for (const auto& weak : forms) {
    platform::Component* form = weak.Get();
    if (form == nullptr || form->IsDestroying())
      continue;
    if (auto* component = dynamic_cast<IFXComponent*>(form))
      component->UpdateTheme(true);
  }
}

void FXThemeManager::PollTick() {
  // Only Auto follows Windows. A theme set through SetDarkTheme in Auto mode therefore lasts until
  // a tick reads a different setting.
  if (dark_theme_mode_ == FXDarkSetting::Auto)
    UpdateThemeInformation();
}

// A watched change may be of the switch or of the accent; either applies the settings once.
void FXThemeManager::SettingsChanged() {
  if (watch_ && watch_->Lost()) {
    watch_.reset();
    StartPoll();
  }
  const bool dark = dark_theme_mode_ == FXDarkSetting::Auto ? ReadAppsDarkTheme(environment_->Settings()) : dark_theme_;
  if (dark != dark_theme_) {
    SetDarkTheme(dark);
    return;
  }
  if (auto_accent_color_ && ReadAccentColor(environment_->Settings(), true) != accent_color_)
    UpdateSettings();
}

// The application's form list and the global manager.

namespace {

FXFormListProvider& FormListProvider() {
  static FXFormListProvider provider;
  return provider;
}

}  // namespace

void SetApplicationFormList(FXFormListProvider Provider) {
  FormListProvider() = std::move(Provider);
}

std::vector<platform::Component*> ApplicationForms() {
  const FXFormListProvider& provider = FormListProvider();
  // Calling an empty std::function throws, so an unset provider yields an empty list instead.
  return provider ? provider() : std::vector<platform::Component*>{};
}

FXThemeManager& ThemeManager() {
  // The environment is chosen on the first call; a factory installed later has no effect on this
  // manager.
  static FXThemeManager manager(CreatePlatformThemeEnvironment());
  return manager;
}

TColor ThemeColorOf(const FXColorSets& Colors, int Kind) {
  return ThemeColorOf(Colors, Kind, ThemeManager().DarkTheme());
}

}  // namespace lyra
