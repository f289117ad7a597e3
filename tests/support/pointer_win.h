#pragma once
// Puts the display's pointer on a point for one test and back where it was afterwards. The test session
// parks the pointer where no test window reaches, and the tests that run next rely on that: a window that
// appears under the pointer gets mouse messages from it.

#include <windows.h>

namespace testing_support {

class PointerAt {
 public:
  explicit PointerAt(POINT screen) {
    GetCursorPos(&before_);
    SetCursorPos(screen.x, screen.y);
  }
  ~PointerAt() { SetCursorPos(before_.x, before_.y); }
  PointerAt(const PointerAt&) = delete;
  PointerAt& operator=(const PointerAt&) = delete;

 private:
  POINT before_{};
};

}  // namespace testing_support
