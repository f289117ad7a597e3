/*
 * Side-effect-free decisions of the blur material; the file lookup is passed in by the caller.
 */
#include "lyra/controls/blur_material_rules.h"

#include <cstdio>

namespace lyra {

std::wstring WallpaperFileName(const std::wstring& AppData,
                               float WindowsVersion,
                               int Index,
                               bool ForceMain,
                               const std::function<bool(const std::wstring&)>& FileExists) {
  const std::wstring themes = AppData + L"\\Microsoft\\Windows\\Themes\\";
  // The small margin absorbs float rounding in a version of 6.1.
  if (WindowsVersion <= 6.1f + 1e-4f)
    return themes + L"TranscodedWallpaper.jpg";
  wchar_t number[16];
  // The sign is written separately because %03d would count it in the width: -1 becomes -001, not
  // -01.
  std::swprintf(number, 16, L"%03d", Index < 0 ? -Index : Index);
  const std::wstring numbered = themes + L"Transcoded_" + (Index < 0 ? L"-" : L"") + number;
  if (ForceMain || !FileExists(numbered))
    return themes + L"TranscodedWallpaper";
  return numbered;
}

bool WallpaperImagesStale(bool Built, int32_t BuiltStamp, int32_t Stamp) {
  return !Built || BuiltStamp != Stamp;
}

bool ScreenshotStale(bool Exists, double SecondsSinceBuild) {
  return !Exists || SecondsSinceBuild > 1;
}

platform::Rect BlurPieceRect(const platform::Rect& ScreenRect, platform::Point DesktopTopLeft) {
  // With a monitor left of the primary one the desktop may start at -1920, so screen x 100 lies at
  // image x 2020.
  return ScreenRect.Offset(-DesktopTopLeft.X, -DesktopTopLeft.Y);
}

uint8_t BlurTintAlpha(bool DarkTheme, int DarkOpacity, int WhiteOpacity) {
  // Values wrap rather than clamp: 300 becomes 44.
  return static_cast<uint8_t>((DarkTheme ? DarkOpacity : WhiteOpacity) & 0xFF);
}

}  // namespace lyra
