// Cost of opening a popup menu level and of a hover repaint: the median time from PopupAtPoint to the
// level's first painted frame on a second and later opening (the window exists already; the blurred
// backdrop is rebuilt at most once a second), and of one repaint when the mouse moves to another item.
// The baseline, measured in the same run, is one plain copy of a bitmap of the level's size to its window.
//
//   cmake --preset win32 -B build/win32-bench -DUNINSTALLER_BENCH=ON
//   cmake --build build/win32-bench -j6 --target popup_menu_bench_win
//   . tools/wine-env build/win32; wine build/win32-bench/bin/popup_menu_bench_win.exe

#include <windows.h>

#include <cstdio>
#include <vector>

#include "bench_support_win.h"
#include "lyra/menus/popup_menu_win.h"
#include "platform/bitmap_win.h"
#include "platform/thread_win.h"

namespace {

constexpr int kRuns = 60;

using bench::Median;
using bench::NowMs;

LPARAM Centre(const lyra::FXPopupContainer& item) {
  const platform::Rect b = item.Bounds();
  return MAKELPARAM((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
}

}  // namespace

int main() {
  lyra::FXPopupMenu menu(nullptr);
  menu.SetAnimationType(lyra::FXAnimateSelection::Instant);
  for (const wchar_t* text : {L"Open install folder", L"Refresh", L"-", L"Keep program data", L"Uninstall"})
    menu.Items().AddNew()->SetText(text);
  menu.Items().Item(1)->SetShortcut(L"F5");
  menu.Items().Item(3)->SetAutoCheck(true);
  menu.Items().Item(3)->SetChecked(true);

  bool painted = false;
  auto open_to_first_frame = [&] {
    painted = false;
    const double start = NowMs();
    menu.PopupAtPoint(200, 150);
    while (!painted) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
      platform::ProcessMessages();
    }
    GdiFlush();
    return NowMs() - start;
  };
  menu.PopupAtPoint(200, 150);  // creates the window and builds the backdrop: not measured
  platform::ProcessMessages();
  menu.LevelMaterial()->OnPaint = [&](platform::Component&) { painted = true; };
  menu.CloseMenu(false);
  platform::ProcessMessages();

  // Each round: the level opened to its first frame, one hover repaint in it, and the baseline, one plain
  // copy of a bitmap of the level's size to the same window.
  std::vector<double> opens;
  std::vector<double> hovers;
  std::vector<double> copies;
  int width = 0;
  int height = 0;
  for (int i = 0; i < kRuns; ++i) {
    opens.push_back(open_to_first_frame());
    HWND material = menu.LevelMaterial()->WindowHandle();
    width = menu.LevelWindow()->Width();
    height = menu.LevelWindow()->Height();
    double t = NowMs();
    SendMessageW(material, WM_MOUSEMOVE, 0, Centre(*menu.Items().Item(i % 2 == 0 ? 0 : 1)));
    GdiFlush();
    hovers.push_back(NowMs() - t);
    platform::Bitmap frame(width, height);
    t = NowMs();
    HDC dc = GetDC(material);
    BitBlt(dc, 0, 0, width, height, frame.GetCanvas().Handle(), 0, 0, SRCCOPY);
    ReleaseDC(material, dc);
    GdiFlush();
    copies.push_back(NowMs() - t);
    menu.CloseMenu(false);
    platform::ProcessMessages();
  }

  const bench::Spread open = bench::RatioSpread(opens, copies);
  const bench::Spread hover = bench::RatioSpread(hovers, copies);
  std::printf("baseline: one %d x %d bitmap copy to the level       median %8.3f ms (%d runs)\n", width, height,
              Median(copies), kRuns);
  std::printf(
      "opening a level (second and later) to its first frame median %8.3f ms (per pair x%.1f median, x%.1f "
      "min, x%.1f max of the baseline)\n",
      Median(opens), open.median, open.min, open.max);
  std::printf(
      "one repaint when the mouse moves to another item      median %8.3f ms (per pair x%.1f median, x%.1f "
      "min, x%.1f max of the baseline)\n",
      Median(hovers), hover.median, hover.min, hover.max);
  return 0;
}
