#include <windows.h>

#include "orb/theme_api.h"
#include "platform/registry_win.h"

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
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
  WindowsVersion version;
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  auto rtl_get_version = ntdll ? reinterpret_cast<RtlGetVersionFn>(
                                     reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
                               : nullptr;
  if (rtl_get_version == nullptr) return version;
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  if (rtl_get_version(&info) != 0) return version;
  return {info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber};
}

std::optional<std::uint32_t> ReadAppsUseLightTheme() {
  platform::Registry registry(KEY_READ);
  registry.SetRootKey(HKEY_CURRENT_USER);
  if (!registry.OpenKeyReadOnly(L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize")) return {};
  if (!registry.ValueExists(L"AppsUseLightTheme")) return {};
  return static_cast<std::uint32_t>(registry.ReadInteger(L"AppsUseLightTheme"));
}

bool HighContrastOn() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof(contrast);
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

template <class Fn>
Fn Ordinal(HMODULE module, WORD ordinal) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal))));
}

class ThemeApi {
 public:
  ThemeApi() {
    const WindowsVersion version = CurrentWindowsVersion();
    if (!DarkModeOptInApplies(version)) return;
    uxtheme_ = LoadLibraryExW(L"uxtheme.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (uxtheme_ == nullptr) return;
    allow_dark_mode_for_window_ = Ordinal<AllowDarkModeForWindowFn>(uxtheme_, 133);
    is_high_contrast_ = Ordinal<IsHighContrastFn>(uxtheme_, 106);
    is_dark_mode_allowed_for_window_ = Ordinal<IsDarkModeAllowedForWindowFn>(uxtheme_, 137);
    refresh_policy_ = Ordinal<RefreshImmersiveColorPolicyStateFn>(uxtheme_, 104);
    should_apps_use_dark_mode_ = Ordinal<ShouldAppsUseDarkModeFn>(uxtheme_, 132);
    should_system_use_dark_mode_ = Ordinal<ShouldSystemUseDarkModeFn>(uxtheme_, 138);
    if (AppModeEntryFor(version.Build) == AppModeEntry::AllowDarkModeForApp) {
      allow_dark_mode_for_app_ = Ordinal<AllowDarkModeForAppFn>(uxtheme_, 135);
    } else {
      set_preferred_app_mode_ = Ordinal<SetPreferredAppModeFn>(uxtheme_, 135);
    }
    if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
      set_window_composition_attribute_ = reinterpret_cast<SetWindowCompositionAttributeFn>(
          reinterpret_cast<void*>(GetProcAddress(user32, "SetWindowCompositionAttribute")));
    }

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
    if (uxtheme_ != nullptr) FreeLibrary(uxtheme_);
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
  static const ThemeApi api;
  return api;
}

}  // namespace

void InitDarkModeSupport() { Instance(); }
bool DarkModeSupportedByProcess() { return Instance().Supported(); }
bool DarkModeEnabledByProcess() { return Instance().Enabled(); }

}  // namespace orb
