#pragma once
// Helpers of the form tests: pumping messages until something happens, and reading layered attributes and
// window rectangles through the API.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/geometry.h"
#include "platform/thread_win.h"
#include "platform/window_test_support_win.h"
#include "support/pump_win.h"

namespace form_test {

using testing_support::PumpUntil;

// Handles the messages of a while, for steps that have no state to wait for.
inline void PumpFor(DWORD ms) {
  const ULONGLONG until = GetTickCount64() + ms;
  while (GetTickCount64() < until) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    platform::ProcessMessages();
  }
}

struct LayeredAttributes {
  bool layered = false;
  DWORD flags = 0;
  BYTE alpha = 0;
};

inline LayeredAttributes ReadLayered(HWND hwnd) {
  LayeredAttributes a;
  a.layered = (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
  COLORREF key = 0;
  if (a.layered)
    GetLayeredWindowAttributes(hwnd, &key, &a.alpha, &a.flags);
  return a;
}

inline platform::Rect ScreenRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return {r.left, r.top, r.right, r.bottom};
}

inline platform::Rect ClientScreenRect(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

}  // namespace form_test
