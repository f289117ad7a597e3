#pragma once
// The part of the blur benchmark shared by the native and the Windows build: the fast blur against the
// plain algorithm on a 1920 x 1080 24-bit image with radius 8.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "lyra/drawing/gaussian_blur.h"
#include "tests/lyra/gaussian_blur_reference.h"

namespace blur_bench {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kRadius = 8;
constexpr std::ptrdiff_t kStride = (kWidth * 3 + 3) / 4 * 4;

inline std::vector<uint8_t> TestImage() {
  std::vector<uint8_t> image(static_cast<size_t>(kStride * kHeight));
  std::mt19937 random(42);
  for (auto& b : image)
    b = static_cast<uint8_t>(random());
  return image;
}

// Best of `runs` wall-clock seconds; each run starts from a fresh copy of the image.
template <typename F>
double BestSeconds(int runs, const std::vector<uint8_t>& source, F blur) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    std::vector<uint8_t> image = source;
    const auto start = std::chrono::steady_clock::now();
    blur(image);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count());
  }
  return best;
}

struct Result {
  bool identical;
  double fast_seconds;
};

// Prints whether the results agree and the plain/fast ratio.
inline Result CompareWithPlain(const std::vector<uint8_t>& source) {
  std::vector<uint8_t> fast = source;
  std::vector<uint8_t> plain = source;
  lyra::GaussianBlurPixels(fast.data(), kWidth, kHeight, kStride, kRadius);
  lyra_test::ReferenceGaussianBlur(plain.data(), kWidth, kHeight, kStride, kRadius);
  std::printf("kernel half-width %d, result %s the plain algorithm\n", lyra::MakeBlurKernel(kRadius).size,
              fast == plain ? "identical to" : "DIFFERENT FROM");
  const double t_fast = BestSeconds(7, source, [](std::vector<uint8_t>& image) {
    lyra::GaussianBlurPixels(image.data(), kWidth, kHeight, kStride, kRadius);
  });
  const double t_plain = BestSeconds(2, source, [](std::vector<uint8_t>& image) {
    lyra_test::ReferenceGaussianBlur(image.data(), kWidth, kHeight, kStride, kRadius);
  });
  std::printf("GaussianBlur %dx%d radius %.0f: fast %.1f ms, plain %.1f ms, plain/fast %.2f\n", kWidth, kHeight,
              kRadius, t_fast * 1e3, t_plain * 1e3, t_plain / t_fast);
  return {fast == plain, t_fast};
}

}  // namespace blur_bench
