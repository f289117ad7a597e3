#pragma once
// What a window's icon is, read back as the shell reads it: WM_GETICON, then the icon's bitmap.

#include <windows.h>

namespace testing_support {

// The size of the icon's picture; 0 x 0 when the handle is no icon (any more).
inline SIZE IconBitmapSize(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info))
    return {0, 0};
  BITMAP bitmap{};
  SIZE size{0, 0};
  if (GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap)) {
    // A monochrome icon's mask holds the AND and the XOR halves one above the other.
    size = {bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};
  }
  if (info.hbmColor)
    DeleteObject(info.hbmColor);
  if (info.hbmMask)
    DeleteObject(info.hbmMask);
  return size;
}

inline HICON WindowIcon(HWND window, WPARAM which) {
  return reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
}

inline bool SameSize(SIZE a, SIZE b) {
  return a.cx == b.cx && a.cy == b.cy;
}

}  // namespace testing_support
