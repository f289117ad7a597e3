// GaussianBlur on a 1920 x 1080 24-bit image, radius 8: each path of the fast blur against the plain algorithm
// and, when OpenCV is found at build time, the fastest against cv::GaussianBlur with the same deviation and
// kernel width: its output is checked against ours (every byte within one of ours, since OpenCV rounds its own
// fixed-point sums), and the two are timed round by round, each round giving one ratio.

#include "gaussian_blur_bench.h"

#ifdef UNINSTALLER_BENCH_OPENCV
#include <opencv2/imgproc.hpp>

#include <cstdlib>
#endif

using namespace blur_bench;

int main() {
  const std::vector<uint8_t> source = TestImage();
  const Result result = CompareWithPlain(source);
#ifdef UNINSTALLER_BENCH_OPENCV
  cv::setNumThreads(1);  // one thread, as the blur runs
  const int taps = 2 * lyra::MakeBlurKernel(kRadius).size + 1;
  const auto opencv = [taps](std::vector<uint8_t>& image) {
    cv::Mat mat(kHeight, kWidth, CV_8UC3, image.data(), static_cast<size_t>(kStride));
    cv::GaussianBlur(mat, mat, cv::Size(taps, taps), kRadius, kRadius, cv::BORDER_REPLICATE);
  };
  const auto ours = [](std::vector<uint8_t>& image) {
    lyra::GaussianBlurPixels(image.data(), kWidth, kHeight, kStride, kRadius, lyra::FastestBlurPath());
  };
  std::vector<uint8_t> theirs_image = source;
  std::vector<uint8_t> ours_image = source;
  opencv(theirs_image);
  ours(ours_image);
  int largest = 0;
  size_t differing = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth * 3; ++x) {
      const size_t at = static_cast<size_t>(y * kStride + x);
      const int difference = std::abs(int{theirs_image[at]} - int{ours_image[at]});
      largest = std::max(largest, difference);
      differing += difference != 0;
    }
  }
  std::printf("OpenCV's output against ours: %zu of %d bytes differ, by %d at most: %s\n", differing,
              kWidth * kHeight * 3, largest, largest <= 1 ? "the same blur" : "NOT THE SAME BLUR");
  std::vector<double> ours_ms;
  std::vector<double> opencv_ms;
  std::vector<double> ratios;
  for (int round = 0; round < kRounds; ++round) {
    ours_ms.push_back(BestSeconds(3, source, ours) * 1e3);
    opencv_ms.push_back(BestSeconds(3, source, opencv) * 1e3);
    ratios.push_back(ours_ms.back() / opencv_ms.back());
  }
  std::printf(
      "OpenCV GaussianBlur (%d taps, one thread) %.1f ms (median), ours %.1f ms; ours/OpenCV per round "
      "%.2f median, %.2f min, %.2f max\n",
      taps, Median(opencv_ms), Median(ours_ms), Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
      *std::max_element(ratios.begin(), ratios.end()));
  if (largest > 1)
    return 1;
#else
  std::printf("OpenCV not found at build time: comparison skipped\n");
#endif
  return result.identical ? 0 : 1;
}
