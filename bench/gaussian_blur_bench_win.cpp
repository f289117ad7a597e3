// GaussianBlur of the Windows build (32-bit) on a 1920 x 1080 24-bit image, radius 8: each path this processor
// runs against the plain algorithm compiled the same way. Prints the ratios.

#include "gaussian_blur_bench.h"

int main() {
  return blur_bench::CompareWithPlain(blur_bench::TestImage()).identical ? 0 : 1;
}
