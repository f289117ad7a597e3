// Where the checks before a silent uninstall's first step spend their time, part by part, under this
// machine's places: the protected places (the known folders listed by the system; the whole list resolved
// and the install folder judged against it, beside the places found as far as that folder needs them,
// whose answer must be the same), the uninstall list, the folders of application data and the survey of
// the install folder.
//   uninstall_checks_bench_win <install folder> [rounds]
// Each round runs every part once, in the same order, on a fresh host. The first round is what a run pays
// (libraries loaded, caches cold); the medians, minima and maxima of the later rounds are printed beside it.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "app/protected_folders_win.h"
#include "app/protected_places_win.h"
#include "app/windows_host_win.h"
#include "platform/final_path_win.h"

namespace {

double NowMs() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Part {
  const char* name;
  std::vector<double> ms;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc < 2) {
    std::fwprintf(stderr, L"usage: uninstall_checks_bench_win <install folder> [rounds]\n");
    return 2;
  }
  const std::wstring install = argv[1];
  const int rounds = argc > 2 ? _wtoi(argv[2]) : 5;
  std::vector<Part> parts = {{"known folders listed", {}},
                             {"protected places: whole list found and resolved", {}},
                             {"  and the install folder judged against it", {}},
                             {"protected places as needed: install folder judged", {}},
                             {"  and the deletion's question for one folder", {}},
                             {"uninstall list read and resolved", {}},
                             {"folders of application data", {}},
                             {"survey of the install folder", {}}};
  size_t places = 0;
  size_t known = 0;
  for (int round = 0; round < rounds; ++round) {
    double start = NowMs();
    known = app::KnownFolderPlaces().size();
    parts[0].ms.push_back(NowMs() - start);

    start = NowMs();
    const std::vector<app::ProtectedFolder> found = app::StandardProtectedFolders();
    parts[1].ms.push_back(NowMs() - start);
    places = found.size();
    start = NowMs();
    const std::wstring whole = app::RefuseFolderRemovalHere(install, found);
    parts[2].ms.push_back(NowMs() - start);

    app::ProtectedPlaces lazy;
    start = NowMs();
    const std::wstring needed = lazy.Refusal(install);
    parts[3].ms.push_back(NowMs() - start);
    start = NowMs();
    lazy.IsPlace(platform::ResolvePath(install).identity);
    parts[4].ms.push_back(NowMs() - start);
    if (whole != needed) {
      std::printf("the answers differ: \"%ls\" and \"%ls\"\n", whole.c_str(), needed.c_str());
      return 1;
    }

    app::WindowsHost host;
    start = NowMs();
    host.UninstallRecords();
    parts[5].ms.push_back(NowMs() - start);

    start = NowMs();
    host.ApplicationDataRoots();
    parts[6].ms.push_back(NowMs() - start);

    start = NowMs();
    host.SurveyFolder(install, 3);
    parts[7].ms.push_back(NowMs() - start);
  }
  std::printf("%zu protected places, %zu known folders listed, %d rounds\n", places, known, rounds);
  std::vector<double> ratios;
  for (size_t i = 0; i < parts[3].ms.size(); ++i)
    ratios.push_back(parts[3].ms[i] / (parts[1].ms[i] + parts[2].ms[i]));
  std::sort(ratios.begin(), ratios.end());
  std::printf("as needed / whole list (found, resolved and judged), per round: median %.3f, min %.3f, max %.3f\n",
              ratios[ratios.size() / 2], ratios.front(), ratios.back());
  for (const Part& part : parts) {
    const std::vector<double> later(part.ms.begin() + (part.ms.size() > 1 ? 1 : 0), part.ms.end());
    std::printf("%-48s first %7.1f ms; later rounds median %7.1f ms, min %7.1f, max %7.1f\n", part.name,
                part.ms.front(), Median(later), *std::min_element(later.begin(), later.end()),
                *std::max_element(later.begin(), later.end()));
  }
  return 0;
}
