#pragma once
// Readers of the Windows settings the framework follows: the apps' light/dark switch, the accent colour and
// the wheel scroll lines. They read through FXUserSettings, so the rules are tested without a registry.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "lyra/core/types.h"

namespace lyra {

// Values of the current user's registry, opened read-only. Nothing when the key or the value is missing;
// a value of another type raises (the readers let that reach their caller).
class FXUserSettings {
 public:
  virtual ~FXUserSettings() = default;
  virtual std::optional<std::uint32_t> ReadInteger(const std::wstring& Key, const std::wstring& Name) const = 0;
  virtual std::optional<std::wstring> ReadString(const std::wstring& Key, const std::wstring& Name) const = 0;
};

// Settings with no values at all: light theme, default accent, three wheel lines.
class FXNoUserSettings : public FXUserSettings {
 public:
  std::optional<std::uint32_t> ReadInteger(const std::wstring&, const std::wstring&) const override { return {}; }
  std::optional<std::wstring> ReadString(const std::wstring&, const std::wstring&) const override { return {}; }
};

inline constexpr wchar_t kPersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize\\";
inline constexpr wchar_t kAppsUseLightTheme[] = L"AppsUseLightTheme";
inline constexpr wchar_t kDwmKey[] = L"Software\\Microsoft\\Windows\\DWM\\";
inline constexpr wchar_t kAccentColorValue[] = L"AccentColor";
inline constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
inline constexpr wchar_t kWheelScrollLinesValue[] = L"WheelScrollLines";

inline constexpr TColor kWindowsDefaultAccent = 14120960;  // #0078D7
inline constexpr int kWheelLinePixels = 25;

// True only when "AppsUseLightTheme" exists and is not 1.
bool ReadAppsDarkTheme(const FXUserSettings& Settings);
// "AccentColor" without its opaque alpha byte (#0078D7 when missing); brightened by 50 with Lighten.
TColor ReadAccentColor(const FXUserSettings& Settings, bool Lighten);
// "WheelScrollLines" as an integer (-1: one page); 3 when missing or not an integer.
int ReadWheelScrollLines(const FXUserSettings& Settings);
// Pixels to scroll for a wheel delta: a page per notch when the lines are -1, else 25 pixels a line,
// against the direction of Delta. A zero delta scrolls nothing.
int WheelScrollAmount(const FXUserSettings& Settings, int Delta, int PageSize);

// The same against the current user's registry, once the Windows layer has installed it (until then, and
// on other platforms, there are no values).
void SetCurrentUserSettings(std::shared_ptr<const FXUserSettings> Settings);
const FXUserSettings& CurrentUserSettings();
bool ReadAppsDarkTheme();
TColor ReadAccentColor(bool Lighten);
int ReadWheelScrollLines();
int WheelScrollAmount(int Delta, int PageSize);

}  // namespace lyra
