#pragma once
// The lock of one run at a time on an application: a named mutex, and beside it a small named memory that
// tells a later run which window this run shows and which process shows it.

#include <windows.h>

#include <cstdint>
#include <string>

#include "app/host_run_lock.h"

namespace app {

class RunLockHold {
 public:
  RunLockHold() = default;
  ~RunLockHold();
  RunLockHold(const RunLockHold&) = delete;
  RunLockHold& operator=(const RunLockHold&) = delete;

  // The mutex is owned from here to the end of the process (or the hold); one abandoned by a process
  // that died is owned all the same.
  RunLockAnswer Take(const std::wstring& name);
  // Shows the window that the holder of `name` recorded, only when that window is still its process's.
  static bool ShowHolderWindow(const std::wstring& name);
  void RecordWindow(std::uintptr_t window);

 private:
  HANDLE mutex_ = nullptr;
  HANDLE record_ = nullptr;
  void* view_ = nullptr;
};

}  // namespace app
