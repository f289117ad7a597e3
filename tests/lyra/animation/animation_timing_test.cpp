/*
 * Checks the arithmetic that paces an animation: the number of steps, the pause between them, the
 * split of a start delay, and how handler time shortens a pause. No clock or thread is involved,
 * since elapsed time is passed in as a number. The table rows use EXPECT, so one failing row
 * doesn't hide the rest.
 */
#include "lyra/animation/animation_timing.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace lyra;

// With 0 steps the count comes from the duration at 10 ms a step, at least 2: 0.5 s gives 50. A
// given count divides the duration instead: 200 ms / 8 = 25 ms.
TEST(StepTimingTest, StepsAndPauseFollowTheRules) {
  struct Case {
    int steps;
    float duration;
    int total_step;
    int sleep_step;
  } cases[] = {
      {0, 0.5f, 50, 10},  // the wizard's page slide
      {0, 2.0f, 200, 10},  {0, 0.01f, 2, 10},
      {0, 0.0f, 2, 1},     {0, 0.125f, 12, 10},  // 12.5 rounds half to even
      {0, 0.135f, 14, 10}, {1, 0.5f, 2, 250},
      {8, 0.2f, 8, 25},    {2, 0.02f, 2, 9},  // single precision 0.02 lies below 0.02; the pause truncates
      {10, 0.0f, 10, 1},   {1000, 0.5f, 1000, 1},
  };
  for (const Case& c : cases) {
    const StepTiming timing = ComputeStepTiming(c.steps, c.duration);
    EXPECT_EQ(timing.total_step, c.total_step) << c.steps << " steps, " << c.duration << " s";
    EXPECT_EQ(timing.sleep_step, c.sleep_step) << c.steps << " steps, " << c.duration << " s";
  }
}

// 250 ms isn't a multiple of 100, so it becomes 25 segments of 10 ms.
TEST(DelaySegmentsTest, LargestSegmentThatDividesTheDelay) {
  struct Case {
    float delay;
    int segment_ms;
    int count;
  } cases[] = {
      {0.0f, 100, 0}, {0.3f, 100, 3}, {0.25f, 10, 25}, {0.007f, 1, 7}, {1.234f, 1, 1234}, {-1.0f, 100, 0},
  };
  for (const Case& c : cases) {
    const DelaySegments segments = ComputeDelaySegments(c.delay);
    EXPECT_EQ(segments.segment_ms, c.segment_ms) << c.delay;
    EXPECT_EQ(segments.count, c.count) << c.delay;
  }
}

TEST(PauseAfterStepTest, LatencyShortensThePauseAndSkipsMissedSteps) {
  struct Case {
    const char* name;
    int step_value;
    int total_step;
    bool latency;
    bool can_skip;
    std::uint64_t elapsed;
    int pause;
    // The loop still adds one to this value, so the cap of total_step - 2 (48 of 50) leads to the
    // final step, 49.
    int next_step_value;
  } cases[] = {
      {"no adjustment ignores the handler's time", 3, 50, false, true, 35, 10, 3},
      {"short handler shortens the pause", 3, 50, true, true, 4, 6, 3},
      {"one interval: no pause, no skip", 3, 50, true, true, 10, 0, 3},
      {"two intervals skip one step", 3, 50, true, true, 20, 0, 4},
      {"three and a half intervals skip two", 3, 50, true, true, 35, 0, 5},
      {"skipping disallowed", 3, 50, true, false, 35, 0, 3},
      {"skip never passes the final step", 45, 50, true, true, 200, 0, 48},
      {"huge elapsed time", 0, 50, true, true, std::numeric_limits<std::uint64_t>::max(), 0, 48},
  };
  for (const Case& c : cases) {
    const StepPause pause = PauseAfterStep(c.step_value, c.total_step, 10, c.latency, c.can_skip, c.elapsed);
    EXPECT_EQ(pause.pause_ms, c.pause) << c.name;
    EXPECT_EQ(pause.step_value, c.next_step_value) << c.name;
  }
}

// Casting NaN or an out-of-range double to int is undefined in C++, so both need handling before
// the cast.
TEST(RoundingTest, HalfToEvenAndTruncationClampToInt) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(1e12), std::numeric_limits<int>::max());
  EXPECT_EQ(TruncToInt(-3.9), -3);
  EXPECT_EQ(TruncToInt(3.9), 3);
  EXPECT_EQ(TruncToInt(-1e12), std::numeric_limits<int>::min());
  EXPECT_EQ(TruncToInt(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
