/*
 * Keeps one process-wide atomic flag, false until set, readable from any thread.
 */
#include "orb/run_mode.h"

#include <atomic>

namespace orb {

namespace {
std::atomic<bool> windowless_run{false};
}

void SetWindowlessRun(bool windowless) {
  windowless_run.store(windowless);
}

bool WindowlessRun() {
  return windowless_run.load();
}

}  // namespace orb
