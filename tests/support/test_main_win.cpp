// The tests' entry point on Windows, in place of GoogleTest's own.
//
// GoogleTest starts a thread of its own at the first SCOPED_TRACE (the watcher of the thread's trace stack).
// A test that ended a millisecond later could end the whole run with Wine's segmentation fault after its
// last line had passed (see thread_starts_win.h), so the run returns only once every thread has started.
#include <windows.h>

#include <gtest/gtest.h>

#include "support/thread_starts_win.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Windows' own setting: keyboard cues hidden until the keyboard is used (a Wine prefix shows them always).
  // For this process only; the prefix keeps its setting.
  SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, nullptr, 0);
  const int result = RUN_ALL_TESTS();
  test_support::WaitUntilNoThreadIsStarting();
  return result;
}
