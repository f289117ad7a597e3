// GaussianBlur on a 1920 x 1080 24-bit image, radius 8: the fast blur against the plain algorithm and, when
// OpenCV is found at build time, against cv::GaussianBlur with the same deviation and kernel width.
// Prints ratios against baselines measured in this run.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "lyra/gaussian_blur.h"
#include "tests/lyra/gaussian_blur_reference.h"

#ifdef UNINSTALLER_BENCH_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kRadius = 8;
constexpr std::ptrdiff_t kStride = (kWidth * 3 + 3) / 4 * 4;

std::vector<uint8_t> TestImage() {
  std::vector<uint8_t> image(static_cast<size_t>(kStride * kHeight));
  std::mt19937 random(42);
  for (auto& b : image) b = static_cast<uint8_t>(random());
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

}  // namespace

int main() {
  const std::vector<uint8_t> source = TestImage();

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

#ifdef UNINSTALLER_BENCH_OPENCV
  cv::setNumThreads(1);  // one thread, as the blur runs
  const int taps = 2 * lyra::MakeBlurKernel(kRadius).size + 1;
  const double t_cv = BestSeconds(7, source, [taps](std::vector<uint8_t>& image) {
    cv::Mat mat(kHeight, kWidth, CV_8UC3, image.data(), static_cast<size_t>(kStride));
    cv::GaussianBlur(mat, mat, cv::Size(taps, taps), kRadius, kRadius, cv::BORDER_REPLICATE);
  });
  std::printf("OpenCV GaussianBlur (%d taps, one thread) %.1f ms, fast/OpenCV %.2f\n", taps, t_cv * 1e3,
              t_fast / t_cv);
#else
  std::printf("OpenCV not found at build time: comparison skipped\n");
#endif
  return fast == plain ? 0 : 1;
}
