#include "lyra/controls/blur_material_rules.h"

#include <cstdio>

namespace lyra {

std::wstring WallpaperFileName(const std::wstring& app_data,
                               float windows_version,
                               int index,
                               bool force_main,
                               const std::function<bool(const std::wstring&)>& file_exists) {
  const std::wstring themes = app_data + L"\\Microsoft\\Windows\\Themes\\";
  if (windows_version <= 6.1f + 1e-4f)
    return themes + L"TranscodedWallpaper.jpg";
  wchar_t number[16];
  std::swprintf(number, 16, L"%03d", index < 0 ? -index : index);
  const std::wstring numbered = themes + L"Transcoded_" + (index < 0 ? L"-" : L"") + number;
  if (force_main || !file_exists(numbered))
    return themes + L"TranscodedWallpaper";
  return numbered;
}

bool WallpaperImagesStale(bool built, int32_t built_stamp, int32_t stamp) {
  return !built || built_stamp != stamp;
}

bool ScreenshotStale(bool exists, double seconds_since_build) {
  return !exists || seconds_since_build > 1;
}

platform::Rect BlurPieceRect(const platform::Rect& screen_rect, platform::Point desktop_top_left) {
  return screen_rect.Offset(-desktop_top_left.X, -desktop_top_left.Y);
}

uint8_t BlurTintAlpha(bool dark_theme, int dark_opacity, int white_opacity) {
  return static_cast<uint8_t>((dark_theme ? dark_opacity : white_opacity) & 0xFF);
}

}  // namespace lyra
