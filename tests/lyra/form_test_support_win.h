#pragma once
// Helpers of the form tests: pumping messages until something happens, a registry key of the test alone,
// and reading layered attributes and window rectangles through the API.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/geometry.h"
#include "platform/registry_win.h"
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

// A key below HKCU of this test and process alone, removed afterwards.
class TestUserKey {
 public:
  TestUserKey() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    base_ = L"Software\\UninstallerTests\\" + std::wstring(name.begin(), name.end()) + L"_" +
            std::to_wstring(GetCurrentProcessId());
    for (wchar_t& ch : base_) {
      if (ch == L'/')
        ch = L'_';
    }
  }
  ~TestUserKey() {
    platform::Registry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    registry.DeleteKey(base_);
  }
  const std::wstring& Base() const { return base_; }

  void WriteInteger(const std::wstring& key, const std::wstring& name, std::uint32_t value) {
    platform::Registry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    std::wstring path = base_ + L"\\" + key;
    while (path.back() == L'\\')
      path.pop_back();
    ASSERT_TRUE(registry.OpenKey(path, true));
    registry.WriteInteger(name, static_cast<int>(value));
  }

 private:
  std::wstring base_;
};

}  // namespace form_test
