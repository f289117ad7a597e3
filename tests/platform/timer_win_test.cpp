/*
 * Runs real timers and checks when their handlers are called. Ticks arrive while PumpUntil handles
 * messages on the enabling thread, so the tests pump until a count is reached instead of sleeping.
 * Where no tick is expected, a second timer called witness shows that enough time has passed for
 * one to arrive.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/application_win.h"
#include "platform/thread_win.h"
#include "platform/timer_win.h"
#include "support/pump_win.h"

namespace {

using testing_support::PumpUntil;

TEST(TimerWinTest, TicksOnTheThreadThatEnabledIt) {
  platform::Timer timer;
  int ticks = 0;
  bool onMainThread = true;
  timer.OnTimer = [&] {
    ++ticks;
    onMainThread = onMainThread && platform::IsMainThread();
  };
  timer.SetInterval(5);
  ASSERT_TRUE(PumpUntil([&] { return ticks >= 3; }));
  EXPECT_TRUE(onMainThread);
}

// A handler may disable or destroy its own timer; no tick arrives afterwards.
TEST(TimerWinTest, HandlerCanStopOrDestroyItsTimer) {
  auto timer = std::make_unique<platform::Timer>();
  platform::Timer other;
  int ticks = 0;
  int otherTicks = 0;
  timer->OnTimer = [&] {
    // Counted before reset(), which destroys the timer while its own handler is still running.
    ++ticks;
    timer.reset();
  };
  timer->SetInterval(5);
  other.OnTimer = [&] {
    // Disabling inside the third tick has to take effect at once, so the count stays at exactly 3.
    if (++otherTicks == 3)
      other.SetEnabled(false);
  };
  other.SetInterval(5);
  ASSERT_TRUE(PumpUntil([&] { return otherTicks >= 3 && !timer; }));
  // Let further ticks arrive if they wrongly would.
  platform::Timer witness;
  int witnessTicks = 0;
  witness.OnTimer = [&] { ++witnessTicks; };
  witness.SetInterval(5);
  ASSERT_TRUE(PumpUntil([&] { return witnessTicks >= 3; }));
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(otherTicks, 3);
  EXPECT_FALSE(other.Enabled());
}

// A handler that throws reaches the application's error report, and the timer keeps ticking.
TEST(TimerWinTest, AFailingHandlerIsReportedAndTheTicksGoOn) {
  // The application has to exist before the first tick, since its OnException receives what the
  // handler throws.
  platform::Application app;
  std::vector<std::wstring> reports;
  app.OnException = [&](const std::wstring& message) { reports.push_back(message); };
  platform::Timer timer;
  int ticks = 0;
  timer.OnTimer = [&] {
    // Only the first tick throws. Reaching 3 therefore proves that two more ticks followed the
    // failure, and the list must hold a single report.
    if (++ticks == 1)
      throw std::runtime_error("tick failed");
  };
  timer.SetInterval(5);
  ASSERT_TRUE(PumpUntil([&] { return ticks >= 3; }));
  EXPECT_EQ(reports, (std::vector<std::wstring>{L"tick failed"}));
}

TEST(TimerWinTest, DisabledTimerAndZeroIntervalDoNotTick) {
  platform::Timer disabled;
  platform::Timer zero;
  platform::Timer witness;
  int ticks = 0;
  int witnessTicks = 0;
  // Both timers count into the same variable, so one check at the end covers the disabled timer
  // and the zero interval.
  disabled.OnTimer = zero.OnTimer = [&] { ++ticks; };
  disabled.SetInterval(5);
  disabled.SetEnabled(false);
  zero.SetInterval(0);
  witness.OnTimer = [&] { ++witnessTicks; };
  witness.SetInterval(5);
  ASSERT_TRUE(PumpUntil([&] { return witnessTicks >= 3; }));
  EXPECT_EQ(ticks, 0);
}

}  // namespace
