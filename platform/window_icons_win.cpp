/*
 * Loads an icon pair at density-dependent sizes and swaps it into a window. Apply hands over the
 * new pair before it frees the old one, and Detach clears the window's icons before freeing them.
 * Both end in Destroy, which nulls the handles so that a later call or the destructor frees
 * nothing twice. The destructor sends no message, so a window that outlives this object needs
 * Detach first.
 */
#include "platform/window_icons_win.h"

#include "platform/system_library_win.h"

namespace platform {

namespace {

int MetricForDpi(int metric, int pixels_per_inch) {
  // Windows 10 1607 and later; before, one density for the whole system.
  using MetricsForDpiFn = int(WINAPI*)(int, UINT);
  // Looked up once, on the first call; a null result sends every call to GetSystemMetrics below.
  static const auto for_dpi = LoadedSystemEntry<MetricsForDpiFn>(L"user32.dll", "GetSystemMetricsForDpi");
  if (for_dpi && pixels_per_inch > 0) {
    if (const int value = for_dpi(metric, static_cast<UINT>(pixels_per_inch)); value > 0)
      return value;
  }
  return GetSystemMetrics(metric);
}

HICON LoadProgramIcon(int resource, SIZE size) {
  // Without LR_SHARED the icon belongs to the caller, which must pass it to DestroyIcon.
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource), IMAGE_ICON, size.cx, size.cy, 0));
}

}  // namespace

SIZE BigIconSize(int pixels_per_inch) {
  return {MetricForDpi(SM_CXICON, pixels_per_inch), MetricForDpi(SM_CYICON, pixels_per_inch)};
}

SIZE SmallIconSize(int pixels_per_inch) {
  return {MetricForDpi(SM_CXSMICON, pixels_per_inch), MetricForDpi(SM_CYSMICON, pixels_per_inch)};
}

WindowIcons::~WindowIcons() {
  Destroy();
}

void WindowIcons::Apply(HWND window, int resource, int pixels_per_inch) {
  if (!window)
    return;
  HICON big = LoadProgramIcon(resource, BigIconSize(pixels_per_inch));
  HICON small_icon = LoadProgramIcon(resource, SmallIconSize(pixels_per_inch));
  // Both or neither: a lone icon is freed, and the earlier pair is withdrawn too.
  if (!big || !small_icon) {
    if (big)
      DestroyIcon(big);
    if (small_icon)
      DestroyIcon(small_icon);
    Detach(window);
    return;
  }
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon));
  // The window holds the new pair now; the old one is no one's.
  Destroy();
  big_ = big;
  small_ = small_icon;
}

void WindowIcons::Detach(HWND window) {
  if (window && (big_ || small_)) {
    SendMessageW(window, WM_SETICON, ICON_BIG, 0);
    SendMessageW(window, WM_SETICON, ICON_SMALL, 0);
  }
  Destroy();
}

void WindowIcons::Destroy() {
  if (big_)
    DestroyIcon(big_);
  if (small_)
    DestroyIcon(small_);
  big_ = nullptr;
  small_ = nullptr;
}

}  // namespace platform
