#pragma once
// The wizard seen from outside, as a person meets it: its windows found by their texts, its buttons pressed
// the way the mouse does. Used by the end-to-end tests and by the screenshot driver.

#include <windows.h>

#include <string>

namespace wizard_windows {

// Waits for `done`, polling; the bound only guards against a hang.
template <class Done>
bool WaitUntil(Done done, ULONGLONG bound_ms = 60000) {
  const ULONGLONG give_up = GetTickCount64() + bound_ms;
  while (!done()) {
    if (GetTickCount64() > give_up)
      return false;
    Sleep(50);
  }
  return true;
}

struct TextSearch {
  const wchar_t* text;
  bool part;  // the window's text holds `text`, rather than being it
  HWND found;
};

inline BOOL CALLBACK MatchText(HWND child, LPARAM param) {
  auto* s = reinterpret_cast<TextSearch*>(param);
  wchar_t buffer[1024] = {};
  GetWindowTextW(child, buffer, 1024);
  const std::wstring shown(buffer);
  const bool match = s->part ? shown.find(s->text) != std::wstring::npos : shown == s->text;
  if (match && IsWindowVisible(child)) {
    s->found = child;
    return FALSE;
  }
  return TRUE;
}

// A shown child window of `top` whose text is `text`, or nullptr.
inline HWND ShownChildWithText(HWND top, const wchar_t* text) {
  TextSearch search{text, false, nullptr};
  EnumChildWindows(top, MatchText, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A shown child window of `top` whose text holds `part`, or nullptr.
inline HWND ShownChildContaining(HWND top, const wchar_t* part) {
  TextSearch search{part, true, nullptr};
  EnumChildWindows(top, MatchText, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

inline std::wstring WindowText(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

struct ProcessWindowSearch {
  DWORD pid;
  HWND found;
};

inline BOOL CALLBACK MatchProcessDialog(HWND window, LPARAM param) {
  auto* s = reinterpret_cast<ProcessWindowSearch*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == s->pid && IsWindowVisible(window) && ShownChildWithText(window, L"Ok") != nullptr) {
    s->found = window;
    return FALSE;
  }
  return TRUE;
}

// The framework dialog the process shows (a window of its own with an "Ok" button), or nullptr.
inline HWND ProcessDialog(DWORD pid) {
  ProcessWindowSearch search{pid, nullptr};
  EnumWindows(MatchProcessDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Presses a framework button the way the mouse does, once it takes input (not while a page slides in).
inline bool Press(HWND button) {
  if (button == nullptr || !WaitUntil([&] { return IsWindowEnabled(button) != FALSE; }))
    return false;
  RECT r{};
  GetClientRect(button, &r);
  const LPARAM centre = MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2);
  PostMessageW(button, WM_MOUSEMOVE, 0, centre);
  PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, centre);
  PostMessageW(button, WM_LBUTTONUP, 0, centre);
  return true;
}

// Types a key through the system's input, as a person does: it goes to the window with the display's focus.
inline void TypeKey(WORD key, bool shift = false) {
  INPUT inputs[4] = {};
  int n = 0;
  auto add = [&](WORD vk, bool up) {
    inputs[n].type = INPUT_KEYBOARD;
    inputs[n].ki.wVk = vk;
    inputs[n].ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ++n;
  };
  if (shift)
    add(VK_SHIFT, false);
  add(key, false);
  add(key, true);
  if (shift)
    add(VK_SHIFT, true);
  SendInput(static_cast<UINT>(n), inputs, sizeof(INPUT));
}

// The window that has the keyboard focus in the thread of `window`, also in another process.
inline HWND FocusIn(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (window == nullptr || !GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info))
    return nullptr;
  return info.hwndFocus;
}

}  // namespace wizard_windows
