/*
 * Opts the process in to dark mode through uxtheme.dll and keeps the outcome. The work is done in
 * the constructor of a single ThemeApi, created by whichever public function runs first; later
 * calls only read its flags. The constructor checks the Windows version, loads the library, looks
 * up the entries, opts in if the required ones exist, and then reads the user's settings.
 * Supported and enabled are separate answers: the second can be true while the first is false, but
 * an unsuitable version or a failed load leaves both false.
 */
#include <windows.h>

#include "orb/theme_api.h"
#include "platform/registry_win.h"
#include "platform/system_library_win.h"

namespace orb {
namespace {

using AllowDarkModeForWindowFn = bool(WINAPI*)(HWND, bool);
using IsDarkModeAllowedForWindowFn = bool(WINAPI*)(HWND);
using RefreshImmersiveColorPolicyStateFn = void(WINAPI*)();
using ShouldAppsUseDarkModeFn = bool(WINAPI*)();
using ShouldSystemUseDarkModeFn = bool(WINAPI*)();
using IsHighContrastFn = bool(WINAPI*)();
using AllowDarkModeForAppFn = bool(WINAPI*)(bool);
using SetPreferredAppModeFn = int(WINAPI*)(int);
using SetWindowCompositionAttributeFn = BOOL(WINAPI*)(HWND, void*);

constexpr int kPreferredAppModeAllowDark = 1;

// GetVersionEx reports what the manifest allows; the kernel's own call tells the real build.
WindowsVersion CurrentWindowsVersion() {
  const std::optional<OSVERSIONINFOW> info = platform::KernelVersion();
  // Version 0.0.0 fails DarkModeOptInApplies, so an unknown version ends the set-up before
  // uxtheme.dll is loaded.
  if (!info)
    return WindowsVersion{};
  return {info->dwMajorVersion, info->dwMinorVersion, info->dwBuildNumber};
}

std::optional<std::uint32_t> ReadAppsUseLightTheme() {
  platform::Registry registry(KEY_READ);
  registry.SetRootKey(HKEY_CURRENT_USER);
  if (!registry.OpenKeyReadOnly(L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"))
    return {};
  if (!registry.ValueExists(L"AppsUseLightTheme"))
    return {};
  return static_cast<std::uint32_t>(registry.ReadInteger(L"AppsUseLightTheme"));
}

bool HighContrastOn() {
  HIGHCONTRASTW contrast{};
  // The system checks cbSize, so it must be set before the call. A failed query counts as high
  // contrast off.
  contrast.cbSize = sizeof(contrast);
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

// Owns the library handle, the entries taken from it and the results. Copying is deleted because
// two copies would free the same module twice.
class ThemeApi {
 public:
  ThemeApi() {
    const WindowsVersion version = CurrentWindowsVersion();
    if (!DarkModeOptInApplies(version))
      return;
    uxtheme_ = platform::LoadSystemLibrary(L"uxtheme.dll");
    if (uxtheme_ == nullptr)
      return;
    allow_dark_mode_for_window_ = platform::SystemEntry<AllowDarkModeForWindowFn>(uxtheme_, WORD{133});
    is_high_contrast_ = platform::SystemEntry<IsHighContrastFn>(uxtheme_, WORD{106});
    is_dark_mode_allowed_for_window_ = platform::SystemEntry<IsDarkModeAllowedForWindowFn>(uxtheme_, WORD{137});
    refresh_policy_ = platform::SystemEntry<RefreshImmersiveColorPolicyStateFn>(uxtheme_, WORD{104});
    should_apps_use_dark_mode_ = platform::SystemEntry<ShouldAppsUseDarkModeFn>(uxtheme_, WORD{132});
    should_system_use_dark_mode_ = platform::SystemEntry<ShouldSystemUseDarkModeFn>(uxtheme_, WORD{138});
    // The same ordinal takes a different argument on each side of the boundary, so it must be cast
    // to the matching type: build 17763 gets the Boolean form, 19041 the mode number. At most one
    // of the two pointers is set, and that later tells which call to make.
    if (AppModeEntryFor(version.Build) == AppModeEntry::AllowDarkModeForApp) {
      allow_dark_mode_for_app_ = platform::SystemEntry<AllowDarkModeForAppFn>(uxtheme_, WORD{135});
    } else {
      set_preferred_app_mode_ = platform::SystemEntry<SetPreferredAppModeFn>(uxtheme_, WORD{135});
    }
    set_window_composition_attribute_ =
        platform::LoadedSystemEntry<SetWindowCompositionAttributeFn>(L"user32.dll", "SetWindowCompositionAttribute");

    // The values must follow the field order of DarkModeEntries. The high-contrast, system-mode
    // and composition entries are not among them, so their absence does not prevent the opt-in.
    const DarkModeEntries found{allow_dark_mode_for_window_ != nullptr, is_dark_mode_allowed_for_window_ != nullptr,
                                refresh_policy_ != nullptr, should_apps_use_dark_mode_ != nullptr,
                                allow_dark_mode_for_app_ != nullptr || set_preferred_app_mode_ != nullptr};
    if (DarkModeSupported(found)) {
      supported_ = true;
      if (allow_dark_mode_for_app_ != nullptr) {
        allow_dark_mode_for_app_(true);
      } else {
        set_preferred_app_mode_(kPreferredAppModeAllowDark);
      }
      // Comes after the opt-in, so that the refresh happens with the new mode already set.
      refresh_policy_();
    }
    try {
      enabled_ = DarkModeEnabled(UtilityAppsUseDarkTheme(ReadAppsUseLightTheme()), HighContrastOn());
    } catch (...) {
      // A value of another type: the flag stays off; start-up must not fail over an unused reading.
      enabled_ = false;
    }
  }

  ~ThemeApi() {
    if (uxtheme_ != nullptr)
      FreeLibrary(uxtheme_);
  }

  ThemeApi(const ThemeApi&) = delete;
  ThemeApi& operator=(const ThemeApi&) = delete;

  bool Supported() const { return supported_; }
  bool Enabled() const { return enabled_; }

 private:
  HMODULE uxtheme_ = nullptr;
  AllowDarkModeForWindowFn allow_dark_mode_for_window_ = nullptr;
  IsHighContrastFn is_high_contrast_ = nullptr;
  IsDarkModeAllowedForWindowFn is_dark_mode_allowed_for_window_ = nullptr;
  RefreshImmersiveColorPolicyStateFn refresh_policy_ = nullptr;
  ShouldAppsUseDarkModeFn should_apps_use_dark_mode_ = nullptr;
  ShouldSystemUseDarkModeFn should_system_use_dark_mode_ = nullptr;
  AllowDarkModeForAppFn allow_dark_mode_for_app_ = nullptr;
  SetPreferredAppModeFn set_preferred_app_mode_ = nullptr;
  SetWindowCompositionAttributeFn set_window_composition_attribute_ = nullptr;
  bool supported_ = false;
  bool enabled_ = false;
};

const ThemeApi& Instance() {
  // A local static is constructed once even if several threads arrive together. Its destructor
  // frees the library at normal process exit.
  static const ThemeApi api;
  return api;
}

}  // namespace

void InitDarkModeSupport() {
  Instance();
}
bool DarkModeSupportedByProcess() {
  return Instance().Supported();
}
bool DarkModeEnabledByProcess() {
  return Instance().Enabled();
}

}  // namespace orb
