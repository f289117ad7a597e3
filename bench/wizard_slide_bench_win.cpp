// The wizard's page slide (0.5 s, 50 steps 10 ms apart) on the real window: first to last step and the
// late steps, against the same animation driving a bare property in the same run (the baseline). Pairs are
// interleaved; medians are printed.
//
//   cmake -S . -B build/bench-win32 -G Ninja --toolchain cmake/toolchain-i686-w64-mingw32.cmake
//         -DCMAKE_BUILD_TYPE=MinSizeRel -DUNINSTALLER_BENCH=ON -DUNINSTALLER_TESTS=OFF
//   cmake --build build/bench-win32 --target wizard_slide_bench_win
//   tools/wine-session start build/win32
//   tools/wine-run build/win32 build/bench-win32/bin/wizard_slide_bench_win.exe

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/uninstaller_window_win.h"
#include "app/wizard_pages.h"
#include "bench_support_win.h"
#include "lyra/animation/animation_controller.h"
#include "lyra/animation/system_animation_host_win.h"
#include "platform/application_win.h"
#include "platform/properties.h"
#include "platform/thread_win.h"
#include "tests/app/fake_host.h"

namespace {

using bench::Median;
using bench::NowMs;
using bench::PumpUntil;

constexpr int kPairs = 9;
// A step is late when it follows the one before by more than one and a half of its 10 ms pace.
constexpr double kLateGapMs = 15.0;

struct Run {
  double first_to_last = 0;
  int steps = 0;
  int late = 0;
};

// Stamps every step the animation applies.
struct Stamps {
  std::vector<double> at;
  void Watch(lyra::FXAnimationController& animation) {
    animation.OnStep = [this](lyra::FXAnimationController&, int, int) { at.push_back(NowMs()); };
  }
  Run Result() const {
    Run r;
    r.steps = static_cast<int>(at.size());
    if (at.size() > 1)
      r.first_to_last = at.back() - at.front();
    for (size_t i = 1; i < at.size(); ++i)
      r.late += at[i] - at[i - 1] > kLateGapMs ? 1 : 0;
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

}  // namespace

int main() {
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

  std::vector<double> slide_ms, base_ms, slide_late, base_late;
  int steps = 0;
  for (int i = 0; i < kPairs; ++i) {
    const Run slide = Slide(*window, i % 2 ? app::kSuccessPage : app::kErrorPage);
    const Run base = Baseline(window->PanelAnimation());
    slide_ms.push_back(slide.first_to_last);
    base_ms.push_back(base.first_to_last);
    slide_late.push_back(slide.late);
    base_late.push_back(base.late);
    steps = slide.steps;
  }
  const double slide = Median(slide_ms);
  const double base = Median(base_ms);
  std::printf("wizard page slide: %d steps, first to last %.1f ms (requested 490), %.0f of %d intervals late\n", steps,
              slide, Median(slide_late), steps - 1);
  std::printf("same animation, bare property: first to last %.1f ms, %.0f late\n", base, Median(base_late));
  std::printf("ratio slide / baseline: x%.3f (medians of %d interleaved pairs)\n", slide / base, kPairs);
  unit.SetWizardWindow(nullptr);
  window->Close();
  return 0;
}
