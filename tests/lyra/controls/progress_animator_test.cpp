/*
 * Checks, frame by frame, how a progress bar's shown value glides to a new one and how its running
 * segment sweeps the track. The test host normally runs an animation inside the call that starts
 * it, so all frames are recorded by the time AnimateValue or SetAnimationThread returns; with
 * deferWorkers it holds the work until RunWorkers. New targets, stops and resets arrive in mid-run
 * from within OnFrame. The host also records the requested sleeps, so the pacing can be compared
 * as numbers.
 */
#include "lyra/controls/progress_animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "lyra/animation_test_host.h"

namespace {

using lyra::FXProgressAnimator;
using lyra_test::TestAnimationHost;

// Records the value every frame shows; `during` runs at a chosen frame, as a change made while gliding.
struct GlideRecorder {
  FXProgressAnimator& animator;
  std::vector<float> shown;
  int at_frame = -1;
  std::function<void()> during;

  explicit GlideRecorder(FXProgressAnimator& a) : animator(a) {
    // The callback captures this, so the recorder must stay in place while the animator can still
    // raise frames.
    animator.OnFrame = [this] {
      shown.push_back(animator.ShownValue());
      // The value is stored before the count is compared, so at_frame counts from 1 and the chosen
      // frame is itself recorded. The default of -1 matches no frame.
      if (static_cast<int>(shown.size()) == at_frame && during)
        during();
    };
  }
};

std::vector<float> Linear(float from, float to) {
  std::vector<float> frames;
  // For 33 to 67 this gives 33, then 67 - 24/25 * 34 = 34.36, and 65.64 as the last step before 67
  // is added. The literal 25 has to match kGlideSteps, or the expected values no longer start at
  // the old value and step evenly.
  for (int pos = 0; pos < FXProgressAnimator::kGlideSteps; ++pos)
    frames.push_back(to + (25.0f - pos) / 25.0f * (from - to));
  frames.push_back(to);
  return frames;
}

void ExpectFrames(const std::vector<float>& actual, const std::vector<float>& expected) {
  // A failed size check leaves only this helper, which keeps the loop from indexing past the
  // shorter list; the calling test goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-3) << "frame " << i;
}

struct GlideCase {
  const char* name;
  float from, to;
};

class ProgressGlideTest : public testing::TestWithParam<GlideCase> {};

// 26 frames, 10 ms apart: the old value, 24 steps between, and the new value.
TEST_P(ProgressGlideTest, GlidesLinearlyInTwentySixFrames) {
  const GlideCase& c = GetParam();
  TestAnimationHost host;
  FXProgressAnimator animator(host);
  GlideRecorder recorder(animator);
  // Value takes the target first, and AnimateValue is then given the old value to start from.
  animator.Value = c.to;
  animator.AnimateValue(c.from);
  ExpectFrames(recorder.shown, Linear(c.from, c.to));
  // The sleeps lie between frames, so 26 frames need 25 of them.
  EXPECT_EQ(host.sleeps, std::vector<unsigned>(25, 10));
  EXPECT_FALSE(animator.GlideRunning());
  EXPECT_EQ(animator.ValueAdd, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         ProgressGlideTest,
                         testing::Values(GlideCase{"Up", 33, 67},
                                         GlideCase{"Down", 100, 0},
                                         GlideCase{"FirstStep", 0, 33}),
                         [](const testing::TestParamInfo<GlideCase>& info) { return info.param.name; });

TEST(ProgressGlideTest, ANewTargetDuringTheGlideJumpsToThePreviousOneAndGlidesOn) {
  TestAnimationHost host;
  FXProgressAnimator animator(host);
  GlideRecorder recorder(animator);
  recorder.at_frame = 10;
  recorder.during = [&] {
    const float previous = animator.Value;
    animator.Value = 100;
    animator.AnimateValue(previous);  // the running glide takes it over
  };
  animator.Value = 67;
  animator.AnimateValue(33);
  std::vector<float> expected = Linear(33, 67);
  // Ten frames of the first glide stay, the tenth at 45.24. The next frame shows 67, the old
  // target, and a full glide of 26 frames to 100 follows, so 36 are expected.
  expected.resize(10);
  const std::vector<float> second = Linear(67, 100);
  expected.insert(expected.end(), second.begin(), second.end());
  ExpectFrames(recorder.shown, expected);
  EXPECT_FALSE(animator.GlideRunning());
}

TEST(ProgressGlideTest, AGlideAfterAnEndedOneStartsAgain) {
  TestAnimationHost host;
  FXProgressAnimator animator(host);
  GlideRecorder recorder(animator);
  animator.Value = 33;
  animator.AnimateValue(0);
  animator.Value = 67;
  animator.AnimateValue(33);
  std::vector<float> expected = Linear(0, 33);
  const std::vector<float> second = Linear(33, 67);
  expected.insert(expected.end(), second.begin(), second.end());
  ExpectFrames(recorder.shown, expected);
}

TEST(ProgressGlideTest, ResetDuringTheGlideEmptiesTheBarWithoutGlidingBack) {
  TestAnimationHost host;
  FXProgressAnimator animator(host);
  GlideRecorder recorder(animator);
  recorder.at_frame = 5;
  recorder.during = [&] { animator.Reset(); };
  animator.Value = 100;
  animator.AnimateValue(0);
  // Five frames come from the glide, and the sixth shows the emptied bar. A glide back to 0 would
  // have added many more.
  ASSERT_EQ(recorder.shown.size(), 6u);
  EXPECT_EQ(recorder.shown.back(), 0);
  EXPECT_FALSE(animator.GlideRunning());
}

TEST(ProgressGlideTest, DestroyingTheAnimatorDropsTheFramesOfItsWorker) {
  TestAnimationHost host;
  host.deferWorkers = true;
  int frames = 0;
  {
    FXProgressAnimator animator(host);
    animator.OnFrame = [&] { ++frames; };
    animator.Value = 50;
    animator.AnimateValue(0);
    // The work is still waiting when the animator goes out of scope, so RunWorkers below runs it
    // against a destroyed animator and it must raise no frame.
    EXPECT_EQ(host.PendingWorkers(), 1);
  }
  host.RunWorkers();
  EXPECT_EQ(frames, 0);
}

// A host that cannot start threads.
class FailingHost : public lyra::AnimationHost {
 public:
  struct Worker : lyra::AnimationWorker {
    // The exception leaves from Start, after the worker object exists, so the animator has to undo
    // a run it had already begun to set up.
    void Start() override { throw std::runtime_error("no thread"); }
    void Terminate() override {}
    bool Finished() const override { return false; }
    void WaitFor() override {}
    void SetPaused(bool) override {}
  };
  std::unique_ptr<lyra::AnimationWorker> CreateWorker(Body) override { return std::make_unique<Worker>(); }
  std::uint64_t NowMs() override { return 0; }
  void Sleep(unsigned) override {}
};

TEST(ProgressGlideTest, AWorkerThatCannotStartLeavesTheNewValueShownAndTheAnimatorUsable) {
  FailingHost host;
  FXProgressAnimator animator(host);
  animator.Value = 67;
  EXPECT_THROW(animator.AnimateValue(33), std::runtime_error);
  EXPECT_FALSE(animator.GlideRunning());
  // With no frames to come, the shown value must be the target 67 and not the start value 33.
  EXPECT_EQ(animator.ShownValue(), 67);
  EXPECT_THROW(animator.SetAnimationThread(true, false), std::runtime_error);
  EXPECT_FALSE(animator.ThreadActive);
  EXPECT_FALSE(animator.SegmentRunning());
}

// Records the segment at every frame and stops it at the 31st.
TEST(ProgressSegmentRunTest, SweepsTheTrackUntilStopped) {
  TestAnimationHost host;
  FXProgressAnimator animator(host);
  animator.TrackLength = 300;
  std::vector<int> offsets;
  animator.OnFrame = [&] {
    offsets.push_back(animator.Segment.Offset);
    // Stopping from inside the callback makes this the last frame: 31 frames with 30 sleeps
    // between them.
    if (offsets.size() == 31)
      animator.SetAnimationThread(false, false);
  };
  animator.Value = 40;
  animator.ValueAdd = 5;
  animator.SetAnimationThread(true, false);
  ASSERT_EQ(offsets.size(), 31u);
  EXPECT_EQ(offsets[0], 10);
  // The offset gains 280 over 28 frames, 10 on average. The next frame would leave the 300-pixel
  // track, so the segment starts again at -137, left of the visible part.
  EXPECT_EQ(offsets[28], 290);
  EXPECT_EQ(offsets[29], -137);
  EXPECT_EQ(offsets[30], -122);
  EXPECT_EQ(animator.ValueAdd, 0);
  EXPECT_FALSE(animator.ThreadActive);
  EXPECT_FALSE(animator.SegmentRunning());
  EXPECT_EQ(host.sleeps.size(), 30u);
}

TEST(ProgressSegmentRunTest, SettingTheSameStateTwiceStartsOneWorker) {
  TestAnimationHost host;
  host.deferWorkers = true;
  FXProgressAnimator animator(host);
  animator.SetAnimationThread(true, false);
  animator.SetAnimationThread(true, false);
  EXPECT_EQ(host.PendingWorkers(), 1);
  // The worker has not run yet, so stopping must also work for one that is still waiting, and a
  // second stop must change nothing.
  animator.SetAnimationThread(false, false);
  animator.SetAnimationThread(false, false);
  EXPECT_FALSE(animator.SegmentRunning());
}

TEST(ProgressSegmentRunTest, AtDesignTimeTheSegmentFillsTheTrackWithoutAWorker) {
  TestAnimationHost host;
  host.deferWorkers = true;
  FXProgressAnimator animator(host);
  animator.TrackLength = 250;
  animator.Segment.Offset = 40;
  // The second argument selects design time: the segment covers the track from 0 to its full 250,
  // replacing the offset of 40, and no worker is created.
  animator.SetAnimationThread(true, true);
  EXPECT_TRUE(animator.ThreadActive);
  EXPECT_EQ(animator.Segment.Offset, 0);
  EXPECT_EQ(animator.Segment.InterSize, 250);
  EXPECT_EQ(host.PendingWorkers(), 0);
}

TEST(ProgressSegmentRunTest, ResetStopsTheSegmentAndEmptiesTheBar) {
  TestAnimationHost host;
  FXProgressAnimator animator(host);
  animator.TrackLength = 300;
  int frames = 0;
  animator.OnFrame = [&] {
    if (++frames == 3)
      animator.Reset();
  };
  animator.Value = 60;
  animator.SetAnimationThread(true, false);
  // The count stays at 3, so a reset during the segment's run raises no further frame, unlike the
  // reset during a glide.
  EXPECT_EQ(frames, 3);
  EXPECT_FALSE(animator.ThreadActive);
  EXPECT_EQ(animator.Value, 0);
  EXPECT_EQ(animator.Segment.Offset, 0);
  EXPECT_EQ(animator.Segment.InterSize, 0);
}

TEST(ProgressSegmentRunTest, DestroyingTheAnimatorDropsTheSegmentsFrames) {
  TestAnimationHost host;
  host.deferWorkers = true;
  int frames = 0;
  {
    FXProgressAnimator animator(host);
    animator.TrackLength = 300;
    animator.OnFrame = [&] { ++frames; };
    // As with the glide, the segment's work outlives the animator here and may not call OnFrame
    // when it is run afterwards.
    animator.SetAnimationThread(true, false);
  }
  host.RunWorkers();
  EXPECT_EQ(frames, 0);
}

}  // namespace
