#pragma once
// The part of the PNG benchmark shared by the native and the Windows build: the files named on the command
// line (the wizard's two pictures by default, run from the source folder), each decoded by our decoder,
// against copying its decoded pixels once, the two in turns. Medians of many pairs, in milliseconds, and the
// spread of the per-pair ratios.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/png_decoder.h"

namespace png_bench {

constexpr int kRuns = 301;

struct File {
  std::string path;
  std::vector<uint8_t> bytes;
};

inline std::vector<File> FilesOf(int argc, char** argv) {
  std::vector<std::string> paths(argv + std::min(argc, 1), argv + argc);
  if (paths.empty())
    paths = {"assets/wizard_cover.png", "assets/wizard_logo.png"};
  std::vector<File> files;
  for (const std::string& path : paths) {
    std::ifstream in(path, std::ios::binary);
    files.push_back({path, std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {})});
  }
  return files;
}

template <class F>
double Ms(F run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// `subject` and `baseline` in turns, kRuns pairs: the median of each and the median, minimum and maximum of
// the per-pair ratios subject / baseline.
struct Paired {
  double subject_ms = 0;
  double baseline_ms = 0;
  double ratio_median = 0;
  double ratio_min = 0;
  double ratio_max = 0;
};

template <class S, class B>
Paired PairedMs(S subject, B baseline) {
  std::vector<double> a;
  std::vector<double> b;
  std::vector<double> ratios;
  for (int i = 0; i < kRuns; ++i) {
    a.push_back(Ms(subject));
    b.push_back(Ms(baseline));
    ratios.push_back(a.back() / std::max(b.back(), 1e-6));
  }
  return {Median(a), Median(b), Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
          *std::max_element(ratios.begin(), ratios.end())};
}

struct Figures {
  bool decoded = false;
  double decode_ms = 0;
  double copy_ms = 0;
};

// Prints the decoder's time for the file and its ratio to the copy of its pixels.
inline Figures MeasureOurs(const File& file) {
  Figures figures;
  const platform::PngDecoding first = platform::DecodePng(file.bytes.data(), file.bytes.size());
  if (!first.Ok()) {
    std::printf("%s: %s\n", file.path.c_str(), first.error.c_str());
    return figures;
  }
  figures.decoded = true;
  const std::vector<uint32_t>& pixels = first.image.pixels;
  std::vector<uint32_t> copy(pixels.size());
  const Paired paired = PairedMs(
      [&] {
        const platform::PngDecoding decoding = platform::DecodePng(file.bytes.data(), file.bytes.size());
        copy[0] = decoding.image.pixels[0];
      },
      [&] { std::memcpy(copy.data(), pixels.data(), pixels.size() * sizeof pixels[0]); });
  figures.decode_ms = paired.subject_ms;
  figures.copy_ms = paired.baseline_ms;
  std::printf(
      "%s (%d x %d, %zu bytes): decoded in %.3f ms; a copy of its pixels %.4f ms; per pair x%.1f median, "
      "x%.1f min, x%.1f max of the copy\n",
      file.path.c_str(), first.image.width, first.image.height, file.bytes.size(), figures.decode_ms, figures.copy_ms,
      paired.ratio_median, paired.ratio_min, paired.ratio_max);
  return figures;
}

}  // namespace png_bench
