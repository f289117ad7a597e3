#pragma once
// The part of the blur benchmark shared by the native and the Windows build: each path of the fast blur that
// this processor runs against the plain algorithm, on a 1920 x 1080 24-bit image with radius 8. The runs are
// interleaved round by round (plain, then every path), so that all of them meet the same load; each round
// gives one ratio per path, and the ratios' median, minimum and maximum are printed.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "lyra/drawing/blur_path.h"
#include "lyra/drawing/gaussian_blur.h"
#include "tests/lyra/gaussian_blur_reference.h"

namespace blur_bench {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kRadius = 8;
constexpr std::ptrdiff_t kStride = (kWidth * 3 + 3) / 4 * 4;
constexpr int kRounds = 7;

inline std::vector<uint8_t> TestImage() {
  std::vector<uint8_t> image(static_cast<size_t>(kStride * kHeight));
  std::mt19937 random(42);
  for (auto& b : image)
    b = static_cast<uint8_t>(random());
  return image;
}

// Wall-clock seconds of one run on a fresh copy of the image.
template <typename F>
double Seconds(const std::vector<uint8_t>& source, F blur) {
  std::vector<uint8_t> image = source;
  const auto start = std::chrono::steady_clock::now();
  blur(image);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count();
}

// Best of `runs` wall-clock seconds.
template <typename F>
double BestSeconds(int runs, const std::vector<uint8_t>& source, F blur) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i)
    best = std::min(best, Seconds(source, blur));
  return best;
}

struct Result {
  bool identical;
  double fast_seconds;  // the fastest path's median
};

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Prints whether every path agrees with the plain algorithm and each path's plain/path ratios.
inline Result CompareWithPlain(const std::vector<uint8_t>& source) {
  const std::vector<lyra::BlurPath> paths = lyra::BlurPathsFor(lyra::ReadCpuFeatures());
  std::vector<uint8_t> plain = source;
  lyra_test::ReferenceGaussianBlur(plain.data(), kWidth, kHeight, kStride, kRadius);
  bool identical = true;
  std::printf("kernel half-width %d\n", lyra::MakeBlurKernel(kRadius).size);
  for (lyra::BlurPath path : paths) {
    std::vector<uint8_t> fast = source;
    lyra::GaussianBlurPixels(fast.data(), kWidth, kHeight, kStride, kRadius, path);
    std::printf("%-7s result %s the plain algorithm\n", lyra::BlurPathName(path),
                fast == plain ? "identical to" : "DIFFERENT FROM");
    identical = identical && fast == plain;
  }
  std::vector<double> plain_ms;
  std::vector<std::vector<double>> path_ms(paths.size());
  std::vector<std::vector<double>> ratios(paths.size());
  for (int round = 0; round < kRounds; ++round) {
    const double t_plain = Seconds(source, [](std::vector<uint8_t>& image) {
      lyra_test::ReferenceGaussianBlur(image.data(), kWidth, kHeight, kStride, kRadius);
    });
    plain_ms.push_back(t_plain * 1e3);
    for (size_t p = 0; p < paths.size(); ++p) {
      // Best of three: one blur is short enough for a single preemption to spoil it.
      const double t = BestSeconds(3, source, [path = paths[p]](std::vector<uint8_t>& image) {
        lyra::GaussianBlurPixels(image.data(), kWidth, kHeight, kStride, kRadius, path);
      });
      path_ms[p].push_back(t * 1e3);
      ratios[p].push_back(t_plain / t);
    }
  }
  std::printf("GaussianBlur %dx%d radius %.0f, %d interleaved rounds: plain %.1f ms (median)\n", kWidth, kHeight,
              kRadius, kRounds, Median(plain_ms));
  for (size_t p = 0; p < paths.size(); ++p) {
    std::printf("  %-7s %7.2f ms (median), plain/%s x%.2f median, x%.2f min, x%.2f max\n", lyra::BlurPathName(paths[p]),
                Median(path_ms[p]), lyra::BlurPathName(paths[p]), Median(ratios[p]),
                *std::min_element(ratios[p].begin(), ratios[p].end()),
                *std::max_element(ratios[p].begin(), ratios[p].end()));
  }
  std::printf("the program takes %s\n", lyra::BlurPathName(lyra::FastestBlurPath()));
  return {identical, Median(path_ms.back()) / 1e3};
}

}  // namespace blur_bench
