#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/application_win.h"
#include "platform/thread_win.h"
#include "support/pump_win.h"

namespace {

using platform::Thread;
using platform::ThreadContext;

// The worker hands five values to the main thread while the main thread waits for it: every value arrives,
// in order, on the main thread, and the wait ends.
TEST(ThreadWinTest, SynchronisedCallsRunOnTheMainThreadWhileItWaits) {
  std::vector<int> delivered;
  bool allOnMainThread = true;
  Thread worker([&](ThreadContext& context) {
    for (int i = 1; i <= 5; ++i) {
      context.Synchronize([&, i] {
        allOnMainThread = allOnMainThread && platform::IsMainThread();
        delivered.push_back(i);
      });
    }
  });
  worker.Start();
  worker.WaitFor();
  EXPECT_TRUE(worker.Finished());
  EXPECT_EQ(delivered, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(allOnMainThread);
}

TEST(ThreadWinTest, SynchronizeOnTheMainThreadRunsTheCallDirectly) {
  int runs = 0;
  EXPECT_TRUE(platform::SynchronizeWithMainThread([&] { ++runs; }));
  EXPECT_EQ(runs, 1);
}

// A call that throws is caught at the main thread's edge; the worker learns of it and goes on. Both the
// call's and the body's failures reach the application's error report, on the main thread.
TEST(ThreadWinTest, ThrowingCallsAndBodiesAreCaughtAtTheEdgeAndReported) {
  platform::Application app;
  std::vector<std::wstring> reports;
  bool reported_on_main_thread = true;
  app.OnException = [&](const std::wstring& message) {
    reports.push_back(message);
    reported_on_main_thread = reported_on_main_thread && platform::IsMainThread();
  };
  std::vector<bool> results;
  Thread worker([&](ThreadContext& context) {
    const bool first = context.Synchronize([] { throw std::runtime_error("handler failed"); });
    const bool second = context.Synchronize([] {});
    context.Synchronize([&] { results = {first, second}; });
    throw std::runtime_error("body failed");
  });
  worker.Start();
  worker.WaitFor();
  EXPECT_TRUE(worker.Finished());
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
  ASSERT_TRUE(testing_support::PumpUntil([&] { return reports.size() == 2; }));
  EXPECT_EQ(reports, (std::vector<std::wstring>{L"handler failed", L"body failed"}));
  EXPECT_TRUE(reported_on_main_thread);
}

// Terminate wakes a worker out of a long sleep; the wait for it returns.
TEST(ThreadWinTest, TerminateEndsASleepingWorker) {
  std::atomic<bool> sleptToTheEnd{true};
  Thread worker([&](ThreadContext& context) {
    context.Synchronize([] {});
    sleptToTheEnd = context.Sleep(600000);
  });
  worker.Start();
  worker.Terminate();
  worker.WaitFor();
  EXPECT_TRUE(worker.Terminated());
  EXPECT_FALSE(sleptToTheEnd);
}

// Destroying the owner while the worker keeps synchronising: the destructor terminates, keeps serving the
// worker's pending call and returns once the worker has ended.
TEST(ThreadWinTest, DestroyingARunningThreadTerminatesAndWaits) {
  std::atomic<bool> bodyEnded{false};
  int calls = 0;
  {
    Thread worker([&](ThreadContext& context) {
      while (!context.Terminated())
        context.Synchronize([&] { ++calls; });
      bodyEnded = true;
    });
    worker.Start();
    while (calls < 3)
      worker.WaitFor(1);
  }
  EXPECT_TRUE(bodyEnded);
  EXPECT_GE(calls, 3);
}

// The owner destroyed inside one of its own thread's synchronised calls cannot wait for it; the thread is left
// to end on its own and does so.
TEST(ThreadWinTest, DestroyingTheOwnerInsideItsOwnCallDoesNotDeadlock) {
  auto ended = std::make_shared<std::atomic<bool>>(false);
  std::unique_ptr<Thread> owner;
  owner = std::make_unique<Thread>([&owner, ended](ThreadContext& context) {
    context.Synchronize([&owner] { owner.reset(); });
    if (context.Terminated())
      ended->store(true);
  });
  owner->Start();
  while (owner) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_SENDMESSAGE);
    platform::ProcessMessages();
  }
  const ULONGLONG giveUp = GetTickCount64() + 20000;
  while (!ended->load() && GetTickCount64() < giveUp)
    Sleep(1);
  EXPECT_TRUE(ended->load());
}

// Inside one of its own synchronised calls the thread cannot end: a wait for it returns at once.
TEST(ThreadWinTest, WaitInsideItsOwnCallReturnsAtOnce) {
  std::vector<bool> waits;
  std::unique_ptr<Thread> worker;
  worker = std::make_unique<Thread>([&](ThreadContext& context) {
    context.Synchronize([&] {
      waits.push_back(worker->WaitFor(1000));
      worker->WaitFor();
      waits.push_back(worker->Finished());
    });
  });
  worker->Start();
  worker->WaitFor();
  EXPECT_EQ(waits, (std::vector<bool>{false, false}));
  EXPECT_TRUE(worker->Finished());
}

// A worker paused before it starts holds at its first pause point until resumed.
TEST(ThreadWinTest, PausedWorkerHoldsUntilResumed) {
  std::atomic<bool> passed{false};
  Thread worker([&](ThreadContext& context) {
    context.WaitWhilePaused();
    passed = true;
  });
  worker.SetPaused(true);
  worker.Start();
  EXPECT_FALSE(worker.WaitFor(50));
  EXPECT_FALSE(passed);
  worker.SetPaused(false);
  worker.WaitFor();
  EXPECT_TRUE(passed);
}

}  // namespace
