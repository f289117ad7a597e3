#pragma once
// A timer of the message loop of the thread that enables it (the main thread, as every control lives there).

#include <functional>

namespace platform {

class Timer {
 public:
  Timer();
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Disabled timers and an interval of 0 do not tick. The timer starts enabled, 1000 ms, as a form's timer.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned ms);

  // Runs on the thread that enabled the timer. Exceptions are caught at the timer's edge.
  std::function<void()> OnTimer;

 private:
  void Update();

  bool enabled_ = true;
  unsigned interval_ = 1000;
  unsigned long long id_ = 0;
};

}  // namespace platform
