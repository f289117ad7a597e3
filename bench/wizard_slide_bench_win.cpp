// The wizard's page slide (0.5 s, 50 steps 10 ms apart) on the real window, against the same animation
// driving a bare property in the same run (the baseline), pair by pair, interleaved. For each run: the time
// from the first step to the last against the 490 ms asked for, the mean step, and the late steps: those that
// end after their due time, when the next step is due to start (the first step's end plus 10 ms for each step
// since, and one more). Then the work of one step on the main thread, the slide's values applied by hand: the
// move as the window makes it, and the move with a full redraw of the page (what keeping the frame saves).
// Prints every run, then the median, min and max of each figure.
//
//   cmake -S . -B build/bench-win32 -G Ninja --toolchain cmake/toolchain-i686-w64-mingw32.cmake
//         -DCMAKE_BUILD_TYPE=MinSizeRel -DUNINSTALLER_BENCH=ON -DUNINSTALLER_TESTS=OFF
//   cmake --build build/bench-win32 --target wizard_slide_bench_win
//   tools/wine-session start build/win32
//   tools/wine-run build/win32 build/bench-win32/bin/wizard_slide_bench_win.exe [pairs]
// bench/wizard_slide_bench.sh runs it beside the same bench built from another revision.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/uninstaller_window_win.h"
#include "app/wizard_pages.h"
#include "bench_support_win.h"
#include "lyra/animation/animation_controller.h"
#include "lyra/animation/animation_value.h"
#include "lyra/animation/system_animation_host_win.h"
#include "lyra/forms/layouts_win.h"
#include "platform/application_win.h"
#include "platform/properties.h"
#include "platform/thread_win.h"
#include "tests/app/fake_host.h"

namespace {

using bench::Median;
using bench::NowMs;
using bench::PumpUntil;

constexpr int kDefaultPairs = 9;
constexpr double kPaceMs = 10;  // 0.5 s without a step count: 50 steps, 10 ms apart

struct Run {
  int steps = 0;
  double first_to_last = 0;
  double requested = 0;
  int late = 0;
  double latest = 0;  // how long after its due time the latest step ended (negative: all in time)
  double Ratio() const { return requested > 0 ? first_to_last / requested : 0; }
  double MeanStep() const { return steps > 1 ? first_to_last / (steps - 1) : 0; }
};

// Stamps every step the animation applies, at the end of the step's work on the main thread.
struct Stamps {
  std::vector<double> at;
  void Watch(lyra::FXAnimationController& animation) {
    animation.OnStep = [this](lyra::FXAnimationController&, int, int) { at.push_back(NowMs()); };
  }
  Run Result() const {
    Run r;
    r.steps = static_cast<int>(at.size());
    if (at.empty())
      return r;
    r.first_to_last = at.back() - at.front();
    r.requested = (r.steps - 1) * kPaceMs;
    r.latest = -kPaceMs;
    for (size_t i = 1; i < at.size(); ++i) {
      const double after_due = at[i] - (at.front() + static_cast<double>(i + 1) * kPaceMs);
      r.latest = std::max(r.latest, after_due);
      r.late += after_due > 0 ? 1 : 0;
    }
    return r;
  }
};

class BareLeft : public platform::PropertyObject {
 public:
  const platform::PropertyRegistry& Properties() const override {
    static const platform::PropertyRegistry registry = [] {
      platform::PropertyRegistry r;
      r.Integer<BareLeft>(
          L"Left", [](const BareLeft& b) { return b.left_; }, [](BareLeft& b, std::int64_t v) { b.left_ = v; });
      return r;
    }();
    return registry;
  }

 private:
  std::int64_t left_ = 461;
};

// The same animation as the wizard's, on a property that nothing draws.
Run Baseline(const lyra::FXIntAnim& like) {
  BareLeft target;
  lyra::FXIntAnim animation(lyra::SystemAnimationHost());
  animation.PropertyName = like.PropertyName;
  animation.SetDuration(like.Duration());
  animation.Kind = like.Kind;
  animation.StartFromCurrent = like.StartFromCurrent;
  animation.EndValue = like.EndValue;
  animation.LatencyAdjustments = like.LatencyAdjustments;
  animation.LatencyCanSkipSteps = like.LatencyCanSkipSteps;
  animation.Component = &target;
  Stamps stamps;
  stamps.Watch(animation);
  animation.Start();
  PumpUntil([&] { return !animation.Running(); });
  return stamps.Result();
}

Run Slide(app::TUninstaller& window, uint8_t page) {
  Stamps stamps;
  stamps.Watch(window.PanelAnimation());
  window.ShowPage(page);
  PumpUntil([&] { return !window.Sliding(); });
  window.PanelAnimation().OnStep = nullptr;
  return stamps.Result();
}

// Lets the window paint what is pending, so that one measurement does not pay for the one before.
void Settle() {
  for (int i = 0; i < 10; ++i) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
    platform::ProcessMessages();
  }
}

struct StepWork {
  double call = 0;   // the step's own call, per step
  double whole = 0;  // with the paints it leaves for the message loop, per step
};

// The slide's 50 values applied by hand to a page shown at the container's right edge; with `redraw` the
// page is drawn anew after each move, as it would be without keeping its frame.
StepWork ApplySteps(app::TUninstaller& window, uint8_t page_tag, bool redraw) {
  window.ShowPage(page_tag);
  window.PanelAnimation().Stop();
  lyra::FXLayout* page = window.Page(page_tag);
  const int width = page->Left();
  Settle();
  StepWork work;
  for (int step = 0; step < 50; ++step) {
    const int left =
        width + static_cast<int>(lyra::AnimationValue(lyra::FXAnimationKind::ReverseExpo, step, 50, -width));
    const double start = NowMs();
    page->SetLeft(left);
    if (redraw)
      page->Redraw(true);
    const double called = NowMs();
    RedrawWindow(page->WindowHandle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    work.call += called - start;
    work.whole += NowMs() - start;
    Settle();
  }
  work.call /= 50;
  work.whole /= 50;
  return work;
}

void PrintRun(const char* name, int index, const Run& r) {
  std::printf(
      "run %d %-8s %2d steps  first to last %6.1f ms (requested %3.0f, x%.3f)  mean step %5.2f ms  late %2d"
      "  latest %+6.1f ms\n",
      index, name, r.steps, r.first_to_last, r.requested, r.Ratio(), r.MeanStep(), r.late, r.latest);
}

void PrintSummary(const char* what, std::vector<double> values, const char* format) {
  std::sort(values.begin(), values.end());
  std::printf("%-34s median ", what);
  std::printf(format, Median(values));
  std::printf("  min ");
  std::printf(format, values.front());
  std::printf("  max ");
  std::printf(format, values.back());
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultPairs;
  platform::PrepareMainThread();
  app::testing::FakeHost host;
  host.AddFolder(L"C:\\Programs\\Slide Sample");
  app::MainUnit unit{host};
  unit.State().Options.AppName = L"Slide Sample";
  unit.State().Options.InstallPath = L"C:\\Programs\\Slide Sample";
  unit.State().Options.ExeLocation = L"C:\\Programs\\Slide Sample\\Gone.exe";
  platform::Application application;
  auto* window = application.CreateForm<app::TUninstaller>(unit);
  unit.SetWizardWindow(window);
  window->Show();
  PumpUntil([&] { return !window->Sliding(); });

  std::vector<double> slide_ms, slide_ratio, slide_step, slide_late, base_ms, base_ratio, base_late, pair_ratio;
  for (int i = 0; i < pairs; ++i) {
    const Run slide = Slide(*window, i % 2 ? app::kSuccessPage : app::kErrorPage);
    const Run base = Baseline(window->PanelAnimation());
    PrintRun("slide", i + 1, slide);
    PrintRun("baseline", i + 1, base);
    slide_ms.push_back(slide.first_to_last);
    slide_ratio.push_back(slide.Ratio());
    slide_step.push_back(slide.MeanStep());
    slide_late.push_back(slide.late);
    base_ms.push_back(base.first_to_last);
    base_ratio.push_back(base.Ratio());
    base_late.push_back(base.late);
    pair_ratio.push_back(slide.first_to_last / base.first_to_last);
  }
  std::printf("summary of %d interleaved pairs\n", pairs);
  PrintSummary("slide first to last (ms)", slide_ms, "%6.1f");
  PrintSummary("slide / requested", slide_ratio, "x%.3f");
  PrintSummary("slide mean step (ms)", slide_step, "%5.2f");
  PrintSummary("slide late steps (of 49)", slide_late, "%2.0f");
  PrintSummary("baseline first to last (ms)", base_ms, "%6.1f");
  PrintSummary("baseline / requested", base_ratio, "x%.3f");
  PrintSummary("baseline late steps (of 49)", base_late, "%2.0f");
  PrintSummary("slide / baseline", pair_ratio, "x%.3f");

  std::vector<double> move_call, move_whole, redraw_whole;
  for (int i = 0; i < 3; ++i) {
    const StepWork move = ApplySteps(*window, i % 2 ? app::kSuccessPage : app::kErrorPage, false);
    const StepWork redraw = ApplySteps(*window, i % 2 ? app::kSuccessPage : app::kErrorPage, true);
    move_call.push_back(move.call);
    move_whole.push_back(move.whole);
    redraw_whole.push_back(redraw.whole);
  }
  PrintSummary("step work: move (ms)", move_call, "%5.2f");
  PrintSummary("step work: move and its paints", move_whole, "%5.2f");
  PrintSummary("step work: move, redraw, paints", redraw_whole, "%5.2f");
  unit.SetWizardWindow(nullptr);
  window->Close();
  return 0;
}
