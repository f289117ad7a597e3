#pragma once
// The arithmetic of the blur material: the wallpaper file, when a shared image is stale, which piece of a
// desktop-sized image lies under a control, and the tint. Platform-independent.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/geometry.h"

namespace lyra {

enum class FXBlurVersion { WallpaperBlurred, Wallpaper, Screenshot, None };
enum class FXGlassRefreshMode { Automatic, Manual, Timer };

// The transcoded wallpaper under `AppData`: one file on Windows 7 and older; later the numbered copy of
// monitor `Index` (at least three digits), or the main file when `ForceMain` is set or the numbered one is
// missing.
std::wstring WallpaperFileName(const std::wstring& AppData,
                               float WindowsVersion,
                               int Index,
                               bool ForceMain,
                               const std::function<bool(const std::wstring&)>& FileExists);

// The wallpaper images follow the file's size; the screenshot is rebuilt when more than a whole second old.
bool WallpaperImagesStale(bool Built, int32_t BuiltStamp, int32_t Stamp);
bool ScreenshotStale(bool Exists, double SecondsSinceBuild);

// The part of an image that starts at the desktop's top-left corner which lies under `ScreenRect`.
platform::Rect BlurPieceRect(const platform::Rect& ScreenRect, platform::Point DesktopTopLeft);

// The tint's alpha: the dark opacity in the dark theme, the white one in the light theme (the low byte).
uint8_t BlurTintAlpha(bool DarkTheme, int DarkOpacity, int WhiteOpacity);

}  // namespace lyra
