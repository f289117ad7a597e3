// Start-up of the real wizard (uninstaller.exe with an install report) against a bare 734 x 461 Win32
// window program (bare_window.exe) started the same way: the time from CreateProcess to the first painted
// frame (every visible window of the process shown and painted), and the peak working set once the window
// is open and its page has slid in. Pairs are interleaved; medians with their minimum and maximum, the ratio
// of the medians and the median of the ratios of the pairs are printed.
//
//   cmake -S . -B build/bench-win32 -G Ninja --toolchain cmake/toolchain-i686-w64-mingw32.cmake
//         -DCMAKE_BUILD_TYPE=MinSizeRel -DUNINSTALLER_BENCH=ON -DUNINSTALLER_TESTS=OFF
//   cmake --build build/bench-win32 --target wizard_start_bench_win bare_window uninstaller
//   tools/wine-session start build/win32
//   tools/wine-run build/win32 build/bench-win32/bin/wizard_start_bench_win.exe [uninstaller.exe ...]
//
// Other uninstaller.exe files (say, one built from an earlier commit) can be measured in its place, or
// several side by side in the same run, each start followed by a bare start of its own.

#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support_win.h"
#include "tests/tools/sample_install_win.h"

namespace {

using bench::Median;
using bench::NowMs;

constexpr int kPairs = 15;
// What a person waits for at most; a program that shows nothing within it is a failed run.
constexpr double kGiveUpMs = 20000;
// The page's slide (0.5 s) is over by then, so the peak includes everything the open wizard holds.
constexpr DWORD kSettleMs = 800;

struct Start {
  double first_frame_ms = -1;
  double peak_mb = -1;
};

std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder = path;
  return folder.substr(0, folder.find_last_of(L'\\'));
}

struct Windows {
  DWORD pid = 0;
  std::vector<HWND> shown;
};

BOOL CALLBACK CollectChild(HWND window, LPARAM param) {
  if (IsWindowVisible(window))
    reinterpret_cast<Windows*>(param)->shown.push_back(window);
  return TRUE;
}

BOOL CALLBACK CollectTop(HWND window, LPARAM param) {
  auto* w = reinterpret_cast<Windows*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == w->pid && IsWindowVisible(window)) {
    w->shown.push_back(window);
    EnumChildWindows(window, CollectChild, param);
  }
  return TRUE;
}

// The process shows a window, and neither it nor any of its visible children waits for a paint.
bool Painted(DWORD pid, HWND& top) {
  Windows w{pid, {}};
  EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&w));
  if (w.shown.empty())
    return false;
  for (HWND window : w.shown) {
    if (GetUpdateRect(window, nullptr, FALSE))
      return false;
  }
  top = w.shown.front();
  while (HWND parent = GetParent(top))
    top = parent;
  return true;
}

Start Measure(const std::wstring& command_line) {
  Start result;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  std::wstring line = command_line;
  const double start = NowMs();
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    std::printf("could not start %ls (error %lu)\n", command_line.c_str(), GetLastError());
    return result;
  }
  HWND top = nullptr;
  while (NowMs() - start < kGiveUpMs) {
    if (Painted(process.dwProcessId, top)) {
      result.first_frame_ms = NowMs() - start;
      break;
    }
    if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0)
      break;
  }
  if (top) {
    WaitForSingleObject(process.hProcess, kSettleMs);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory))
      result.peak_mb = static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0);
    PostMessageW(top, WM_CLOSE, 0, 0);
  }
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0)
    TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return result;
}

// A report of an application that exists only as empty folders: the wizard opens on it, and closing it
// before the uninstall deletes nothing.
std::wstring WriteReport() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring root = std::wstring(temp) + L"wizard_start_bench";
  sample::Options o;
  o.name = L"Start Bench Sample";
  o.install_folder = root + L"\\app";
  o.data_folder = root + L"\\data";
  sample::MakeFolders(o.install_folder);
  sample::MakeFolders(o.data_folder);
  const std::wstring report = root + L"\\InstallReport.ini";
  sample::WriteText(report, sample::ReportText(o, sample::UninstallRecord(o.name)));
  return report;
}

void Print(const char* what, const std::vector<double>& wizard, const std::vector<double>& bare, const char* unit) {
  // Each start against the bare start right after it, which met the same load.
  const bench::Spread ratio = bench::RatioSpread(wizard, bare);
  const auto [w_min, w_max] = std::minmax_element(wizard.begin(), wizard.end());
  const auto [b_min, b_max] = std::minmax_element(bare.begin(), bare.end());
  std::printf("%-32s wizard %6.1f %s (%.1f-%.1f), bare window %6.1f %s (%.1f-%.1f): x%.2f; pairs x%.2f (x%.2f-x%.2f)\n",
              what, Median(wizard), unit, *w_min, *w_max, Median(bare), unit, *b_min, *b_max,
              Median(wizard) / Median(bare), ratio.median, ratio.min, ratio.max);
}

}  // namespace

int main() {
  const std::wstring folder = ProgramFolder();
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::wstring> programs(argv + std::min(argc, 1), argv + argc);
  LocalFree(argv);
  if (programs.empty())
    programs.push_back(folder + L"\\uninstaller.exe");
  const std::wstring report = WriteReport();
  const std::wstring bare = L"\"" + folder + L"\\bare_window.exe\"";
  struct Figures {
    std::vector<double> ms, mb;
  };
  std::vector<Figures> wizards(programs.size());
  // The bare starts of each program's pairs.
  std::vector<Figures> bares(programs.size());
  for (int i = 0; i < kPairs; ++i) {
    // Each program next to a bare start of its own, so that all of them meet the same load.
    for (size_t p = 0; p < programs.size(); ++p) {
      const Start w = Measure(L"\"" + programs[p] + L"\" -r \"" + report + L"\"");
      const Start b = Measure(bare);
      if (w.first_frame_ms < 0 || b.first_frame_ms < 0) {
        std::printf("run %d of %ls: no painted frame (wizard %.1f ms, bare %.1f ms)\n", i, programs[p].c_str(),
                    w.first_frame_ms, b.first_frame_ms);
        return 1;
      }
      wizards[p].ms.push_back(w.first_frame_ms);
      wizards[p].mb.push_back(w.peak_mb);
      bares[p].ms.push_back(b.first_frame_ms);
      bares[p].mb.push_back(b.peak_mb);
    }
  }
  std::printf("%d interleaved pairs\n", kPairs);
  for (size_t p = 0; p < programs.size(); ++p) {
    if (programs.size() > 1)
      std::printf("%ls\n", programs[p].c_str());
    Print("start to the first painted frame", wizards[p].ms, bares[p].ms, "ms");
    Print("peak working set, window open", wizards[p].mb, bares[p].mb, "MB");
  }
  return 0;
}
