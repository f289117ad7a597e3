#pragma once
// The lock of one run at a time, and the other run's window, recorded.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/host_run_lock.h"

namespace app::testing {

class FakeRunLock : public virtual HostRunLock {
 public:
  RunLockAnswer TakeRunLock(const std::wstring& name) override {
    run_locks_asked.push_back(name);
    if (!run_lock_unavailable.empty())
      return {RunLockAnswer::State::Unavailable, run_lock_unavailable};
    if (run_locks_held_elsewhere.count(name) != 0)
      return {RunLockAnswer::State::HeldByAnother, L""};
    run_locks_taken.push_back(name);
    return {RunLockAnswer::State::Taken, L""};
  }
  bool ShowRunWindow(const std::wstring& name) override {
    run_windows_shown.push_back(name);
    return other_run_shows_window;
  }
  void RecordRunWindow(std::uintptr_t window) override { recorded_run_window = window; }

  std::vector<std::wstring> run_locks_asked;
  std::vector<std::wstring> run_locks_taken;
  std::set<std::wstring> run_locks_held_elsewhere;  // by runs that are still at work
  std::wstring run_lock_unavailable;                // why the lock cannot be asked, or "" when it can
  bool other_run_shows_window = true;
  std::vector<std::wstring> run_windows_shown;
  std::uintptr_t recorded_run_window = 0;
};

}  // namespace app::testing
