#pragma once
// Pumps the main thread's messages until a condition holds, for tests of timers, workers and windows.
//
// The display's input (its one pointer and keyboard) is shared by every test process: a window of another
// test appearing under the pointer sends mouse messages to whatever window is there or holds the capture.
// So the pump leaves that input in the queue; what a test posts itself (a click, a key) is a posted
// message and runs. Only tests that drive the display's real input take it, and they run alone.

#include <windows.h>

namespace testing_support {

namespace detail {

// Runs the messages `peek_flags` selects until `done()` holds; false after 30 seconds, a bound that only
// turns a hang into a failure.
template <class Done>
bool PumpSelected(Done& done, UINT peek_flags, DWORD wake_mask) {
  const ULONGLONG give_up = GetTickCount64() + 30000;
  while (!done()) {
    if (GetTickCount64() > give_up)
      return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, wake_mask);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | peek_flags)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return true;
}

}  // namespace detail

// Calls from other threads (synchronised calls), posted messages, timers and painting, not the display's
// input. True once `done()` holds.
template <class Done>
bool PumpUntil(Done done) {
  return detail::PumpSelected(done, PM_QS_SENDMESSAGE | PM_QS_POSTMESSAGE | PM_QS_PAINT,
                              QS_SENDMESSAGE | QS_POSTMESSAGE | QS_TIMER | QS_PAINT);
}

// Everything, the display's input too: for a test that types or points through the system (it runs alone).
template <class Done>
bool PumpInputUntil(Done done) {
  return detail::PumpSelected(done, 0, QS_ALLINPUT);
}

}  // namespace testing_support
