#include "platform/worker_pool.h"

#include <system_error>

namespace platform {

WorkerPool::WorkerPool(unsigned threads) {
  if (threads == 0)
    threads = 1;
  threads_.reserve(threads);
  // Fewer threads than asked for still do the work; none at all is an error.
  try {
    for (unsigned i = 0; i < threads; ++i)
      threads_.emplace_back([this] { Loop(); });
  } catch (const std::system_error&) {
    if (threads_.empty())
      throw;
  }
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread& thread : threads_)
    thread.join();
}

void WorkerPool::Post(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(task));
  }
  work_.notify_one();
}

void WorkerPool::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

size_t WorkerPool::FailedTasks() {
  std::lock_guard<std::mutex> lock(mutex_);
  return failed_;
}

void WorkerPool::Loop() noexcept {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty())
      return;  // stopping, and nothing left to run
    std::function<void()> task = std::move(queue_.front());
    queue_.pop_front();
    ++running_;
    lock.unlock();
    bool failed = false;
    try {
      task();
    } catch (...) {
      failed = true;
    }
    task = nullptr;  // whatever the task captured goes before it counts as done
    lock.lock();
    --running_;
    if (failed)
      ++failed_;
    if (queue_.empty() && running_ == 0)
      idle_.notify_all();
  }
}

}  // namespace platform
