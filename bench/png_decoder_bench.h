#pragma once
// The part of the PNG benchmark shared by the native and the Windows build: the files named on the command
// line (the wizard's two pictures by default, run from the source folder), each decoded by our decoder,
// against copying its decoded pixels once. Medians of many runs, in milliseconds.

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
double MedianMs(F run) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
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
  figures.decode_ms = MedianMs([&] {
    const platform::PngDecoding decoding = platform::DecodePng(file.bytes.data(), file.bytes.size());
    copy[0] = decoding.image.pixels[0];
  });
  figures.copy_ms = MedianMs([&] { std::memcpy(copy.data(), pixels.data(), pixels.size() * sizeof pixels[0]); });
  std::printf("%s (%d x %d, %zu bytes): decoded in %.3f ms, %.1f x a copy of its pixels (%.4f ms)\n", file.path.c_str(),
              first.image.width, first.image.height, file.bytes.size(), figures.decode_ms,
              figures.decode_ms / figures.copy_ms, figures.copy_ms);
  return figures;
}

}  // namespace png_bench
