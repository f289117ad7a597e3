/*
 * Holds a new thread first before its own code and then inside it, and checks that
 * SomeThreadIsStarting tells the two states apart.
 */
#include "support/thread_starts_win.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

struct Events {
  // Both events are manual-reset, so a signal set before the other side waits is not lost.
  HANDLE running = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ~Events() {
    CloseHandle(running);
    CloseHandle(release);
  }
};

DWORD WINAPI RunUntilReleased(LPVOID param) {
  auto* events = static_cast<Events*>(param);
  SetEvent(events->running);
  WaitForSingleObject(events->release, INFINITE);
  return 0;
}

TEST(ThreadStartsWinTest, AThreadCountsAsStartingUntilItsOwnCodeRuns) {
  Events events;
  ASSERT_TRUE(events.running && events.release);
  HANDLE thread = CreateThread(nullptr, 0, RunUntilReleased, &events, CREATE_SUSPENDED, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_TRUE(test_support::SomeThreadIsStarting()) << "a suspended new thread has not started";

  ResumeThread(thread);
  // ResumeThread returns before the thread has necessarily run, so its own signal is awaited
  // first.
  EXPECT_EQ(WaitForSingleObject(events.running, 20000), WAIT_OBJECT_0);
  EXPECT_FALSE(test_support::SomeThreadIsStarting()) << "a thread running its own code has started";

  SetEvent(events.release);
  // The thread uses the events on this stack, so its end is awaited before they close.
  EXPECT_EQ(WaitForSingleObject(thread, 20000), WAIT_OBJECT_0);
  CloseHandle(thread);
}

}  // namespace
