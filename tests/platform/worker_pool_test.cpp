/*
 * Posts small counting tasks to pools of different sizes and compares the totals with plain
 * arithmetic, so a lost or repeated task shows as a wrong number.
 */
#include "platform/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace platform {
namespace {

TEST(WorkerPoolTest, RunsEveryTaskBeforeWaitIdleReturns) {
  for (unsigned threads : {0u, 1u, 4u}) {
    WorkerPool pool(threads);
    std::atomic<int> sum{0};
    for (int i = 1; i <= 200; ++i)
      pool.Post([&sum, i] { sum += i; });
    pool.WaitIdle();
    EXPECT_EQ(sum.load(), 200 * 201 / 2) << threads << " threads";
    // Tasks posted by a task count as well.
    pool.Post([&] { pool.Post([&sum] { sum += 1; }); });
    pool.WaitIdle();
    EXPECT_EQ(sum.load(), 200 * 201 / 2 + 1);
  }
}

TEST(WorkerPoolTest, ATaskThatThrowsIsCountedAndTheOthersStillRun) {
  WorkerPool pool(3);
  std::atomic<int> ran{0};
  for (int i = 0; i < 30; ++i) {
    pool.Post([&ran, i] {
      // Of i = 0 to 29, the values 0, 10 and 20 throw before the increment, which leaves 27 runs
      // and 3 failures.
      if (i % 10 == 0)
        throw std::runtime_error("task failed");
      ++ran;
    });
  }
  pool.WaitIdle();
  EXPECT_EQ(ran.load(), 27);
  EXPECT_EQ(pool.FailedTasks(), 3u);
}

TEST(WorkerPoolTest, DestructionRunsWhatIsStillQueued) {
  // Declared outside the block, so it outlives the pool whose tasks refer to it.
  std::atomic<int> ran{0};
  {
    WorkerPool pool(2);
    for (int i = 0; i < 50; ++i)
      pool.Post([&ran] { ++ran; });
  }
  EXPECT_EQ(ran.load(), 50);
}

}  // namespace
}  // namespace platform
