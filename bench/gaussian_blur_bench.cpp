// GaussianBlur on a 1920 x 1080 24-bit image, radius 8: each path of the fast blur against the plain algorithm
// and, when OpenCV is found at build time, the fastest against cv::GaussianBlur with the same deviation and
// kernel width. Prints ratios against baselines measured in this run.

#include "gaussian_blur_bench.h"

#ifdef UNINSTALLER_BENCH_OPENCV
#include <opencv2/imgproc.hpp>
#endif

using namespace blur_bench;

int main() {
  const std::vector<uint8_t> source = TestImage();
  const Result result = CompareWithPlain(source);
#ifdef UNINSTALLER_BENCH_OPENCV
  cv::setNumThreads(1);  // one thread, as the blur runs
  const int taps = 2 * lyra::MakeBlurKernel(kRadius).size + 1;
  const double t_cv = BestSeconds(7, source, [taps](std::vector<uint8_t>& image) {
    cv::Mat mat(kHeight, kWidth, CV_8UC3, image.data(), static_cast<size_t>(kStride));
    cv::GaussianBlur(mat, mat, cv::Size(taps, taps), kRadius, kRadius, cv::BORDER_REPLICATE);
  });
  std::printf("OpenCV GaussianBlur (%d taps, one thread) %.1f ms, fast/OpenCV %.2f\n", taps, t_cv * 1e3,
              result.fast_seconds / t_cv);
#else
  std::printf("OpenCV not found at build time: comparison skipped\n");
#endif
  return result.identical ? 0 : 1;
}
