// Redraw cost of the control base: the median time of one full Redraw of a 734 x 461 layout holding twenty
// transparent framework controls, once with nothing changed since the last one and once with every frame new
// (the layout's colour alternates), and the time from creating that form to its first painted frame. The
// baselines, measured in the same run, are one plain copy of a 734 x 461 bitmap to the same window and the
// creation of the same tree of windows made of plain platform controls.
//
//   cmake --preset win32 -B build/win32-bench -DUNINSTALLER_BENCH=ON
//   cmake --build build/win32-bench -j8 --target controls_bench_win
//   . tools/wine-env build/win32; wine build/win32-bench/bin/controls_bench_win.exe

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_support_win.h"
#include "lyra/forms/controls_win.h"
#include "lyra/forms/layouts_win.h"
#include "platform/bitmap_win.h"
#include "platform/custom_control_win.h"
#include "platform/form_win.h"
#include "platform/thread_win.h"

namespace {

using bench::Median;
using bench::NowMs;

constexpr int kFormWidth = 734;
constexpr int kFormHeight = 461;
constexpr int kControls = 20;
constexpr int kRedraws = 200;
constexpr int kCreations = 20;

// A transparent control that draws a bar of its own over the composed background.
class BenchControl : public lyra::FXWindowsControl {
 public:
  using FXWindowsControl::FXWindowsControl;

 protected:
  void PaintBuffer() override {
    PaintBackground(false);
    Buffer().Brush().SetColor(0x00D77800);
    Buffer().FillRect({4, 4, Width() - 4, 8});
    FXWindowsControl::PaintBuffer();
  }
};

struct BenchForm {
  std::unique_ptr<platform::Form> form;
  lyra::FXLayout* layout = nullptr;
  BenchControl* last = nullptr;
};

BenchForm MakeBenchForm() {
  BenchForm b;
  b.form.reset(platform::BuildForm<platform::Form>(nullptr));
  b.form->SetBorderStyle(platform::BorderStyle::None);
  b.form->SetBounds(0, 0, kFormWidth, kFormHeight);
  b.layout = new lyra::FXLayout(b.form.get());
  b.layout->SetBounds(0, 0, kFormWidth, kFormHeight);
  b.layout->SetParent(b.form.get());
  // Five columns of four, overlapping their neighbours so that the sibling composition is exercised.
  for (int i = 0; i < kControls; ++i) {
    auto* c = new BenchControl(b.form.get());
    c->SetBounds(10 + (i % 5) * 140, 10 + (i / 5) * 110, 160, 120);
    c->SetParent(b.layout);
    b.last = c;
  }
  return b;
}

// Creation to the first frame on the window: built, shown, and the last control's frame presented.
double CreationToFirstFrame() {
  const double start = NowMs();
  BenchForm b = MakeBenchForm();
  bool painted = false;
  b.last->OnPaint = [&](platform::Component&) { painted = true; };
  b.form->Show();
  UpdateWindow(b.form->WindowHandle());
  while (!painted) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    platform::ProcessMessages();
  }
  GdiFlush();
  return NowMs() - start;
}

// The same tree of windows with plain platform controls, which paint nothing of their own.
double PlainCreationToFirstPaint() {
  const double start = NowMs();
  std::unique_ptr<platform::Form> form(platform::BuildForm<platform::Form>(nullptr));
  form->SetBorderStyle(platform::BorderStyle::None);
  form->SetBounds(0, 0, kFormWidth, kFormHeight);
  auto* panel = new platform::CustomControl(form.get());
  panel->SetBounds(0, 0, kFormWidth, kFormHeight);
  panel->SetParent(form.get());
  for (int i = 0; i < kControls; ++i) {
    auto* c = new platform::CustomControl(form.get());
    c->SetBounds(10 + (i % 5) * 140, 10 + (i / 5) * 110, 160, 120);
    c->SetParent(panel);
  }
  form->Show();
  UpdateWindow(form->WindowHandle());
  platform::ProcessMessages();
  GdiFlush();
  return NowMs() - start;
}

}  // namespace

int main() {
  BenchForm b = MakeBenchForm();
  b.form->Show();
  platform::ProcessMessages();

  // Each round: the baseline (one bitmap of the form's size copied to its window), then the two redraws.
  platform::Bitmap frame(kFormWidth, kFormHeight);
  std::vector<double> copies;
  std::vector<double> redraws;
  std::vector<double> changed;
  for (int i = 0; i < kRedraws; ++i) {
    double t = NowMs();
    HDC dc = GetDC(b.layout->WindowHandle());
    BitBlt(dc, 0, 0, kFormWidth, kFormHeight, frame.GetCanvas().Handle(), 0, 0, SRCCOPY);
    ReleaseDC(b.layout->WindowHandle(), dc);
    GdiFlush();
    copies.push_back(NowMs() - t);

    t = NowMs();
    b.layout->Redraw();
    GdiFlush();
    redraws.push_back(NowMs() - t);

    // Each colour change redraws the layout and, through it, every control over it.
    const auto colour = i % 2 ? lyra::FXBackgroundColor::Background : lyra::FXBackgroundColor::Content;
    t = NowMs();
    b.layout->SetBackgroundColor(colour);
    GdiFlush();
    changed.push_back(NowMs() - t);
  }
  b.form.reset();

  std::vector<double> creations;
  std::vector<double> plain_creations;
  for (int i = 0; i < kCreations; ++i) {
    creations.push_back(CreationToFirstFrame());
    plain_creations.push_back(PlainCreationToFirstPaint());
  }

  const auto print = [](const std::string& what, const std::vector<double>& subject,
                        const std::vector<double>& baseline, const char* against) {
    const bench::Spread ratio = bench::RatioSpread(subject, baseline);
    std::printf("%-50s median %8.3f ms (%zu pairs; per pair x%.2f median, x%.2f min, x%.2f max of %s)\n", what.c_str(),
                Median(subject), subject.size(), ratio.median, ratio.min, ratio.max, against);
  };
  std::printf("baseline: one %d x %d bitmap copy to the window   median %8.3f ms (%d runs)\n", kFormWidth, kFormHeight,
              Median(copies), kRedraws);
  print("full Redraw, layout + " + std::to_string(kControls) + " transparent controls", redraws, copies, "the copy");
  print("full Redraw, every frame new (colour change)", changed, copies, "the copy");
  std::printf("baseline: the same windows as plain controls      median %8.3f ms (%d runs)\n", Median(plain_creations),
              kCreations);
  print("creation to first painted frame", creations, plain_creations, "the plain controls");
  return 0;
}
