#include "platform/timer_win.h"

#include <windows.h>

#include <exception>
#include <map>

#include "platform/application_win.h"

namespace platform {
namespace {

// Live timers by system timer id. A tick whose timer was destroyed finds nothing and does nothing.
std::map<UINT_PTR, Timer*>& LiveTimers() {
  static std::map<UINT_PTR, Timer*> timers;
  return timers;
}

void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD) noexcept {
  auto found = LiveTimers().find(id);
  if (found == LiveTimers().end() || !found->second->OnTimer)
    return;
  try {
    found->second->OnTimer();
  } catch (...) {
    ReportException(std::current_exception());
  }
}

}  // namespace

Timer::Timer() {
  Update();
}

Timer::~Timer() {
  enabled_ = false;
  Update();
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_)
    return;
  enabled_ = enabled;
  Update();
}

void Timer::SetInterval(unsigned ms) {
  if (ms == interval_)
    return;
  interval_ = ms;
  Update();
}

void Timer::Update() {
  if (id_) {
    KillTimer(nullptr, static_cast<UINT_PTR>(id_));
    LiveTimers().erase(static_cast<UINT_PTR>(id_));
    id_ = 0;
  }
  if (!enabled_ || interval_ == 0)
    return;
  const UINT_PTR id = SetTimer(nullptr, 0, interval_, TimerProc);
  if (!id)
    return;  // out of system timers: the timer stays silent, as a disabled one
  id_ = id;
  LiveTimers()[id] = this;
}

}  // namespace platform
