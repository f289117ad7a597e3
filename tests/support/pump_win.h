#pragma once
// Pumps the main thread's messages until a condition holds, for tests of timers, workers and windows.

#include <windows.h>

#include "platform/thread.h"

namespace testing_support {

// True once `done()` holds; false after 30 seconds, a bound that only turns a hang into a failure.
template <class Done>
bool PumpUntil(Done done) {
  const ULONGLONG give_up = GetTickCount64() + 30000;
  while (!done()) {
    if (GetTickCount64() > give_up)
      return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    platform::ProcessMessages();
  }
  return true;
}

}  // namespace testing_support
