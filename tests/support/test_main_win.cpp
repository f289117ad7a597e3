// The tests' entry point on Windows, in place of GoogleTest's own.
//
// GoogleTest starts a thread of its own at the first SCOPED_TRACE (the watcher of the thread's trace stack).
// A test that ended a millisecond later could end the whole run with Wine's segmentation fault after its
// last line had passed (see thread_starts_win.h), so the run returns only once every thread has started.
#include <gtest/gtest.h>

#include "support/thread_starts_win.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  test_support::WaitUntilNoThreadIsStarting();
  return result;
}
