#pragma once
// The Gaussian blur written down plainly, one pixel and one tap at a time: the reference that the fast
// blur must match bit for bit.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__i386__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC target("sse2,fpmath=sse")
#endif

#ifdef __clang__
#pragma clang fp contract(off)
#endif

namespace lyra_test {

inline void ReferenceGaussianBlur(uint8_t* first_row, int width, int height, std::ptrdiff_t stride, double radius) {
  float w[101];
  double sum = 0;
  for (int j = -50; j <= 50; ++j) {
    const double t = j / radius;
    w[j + 50] = static_cast<float>(std::exp(-(t * t) / 2));
    sum += w[j + 50];
  }
  for (int j = -50; j <= 50; ++j)
    w[j + 50] = static_cast<float>(w[j + 50] / sum);
  // Tail pairs are dropped until their weight reaches 1/510, half of one level in 255; the pair
  // that crosses the limit goes too. Radius 1 leaves size 2, five taps.
  int size = 50;
  double acc = 0;
  while (acc < 1.0 / 510 && size > 1) {
    acc += 2.0 * w[size + 50];
    size -= 1;
  }
  sum = 0;
  for (int j = -size; j <= size; ++j)
    sum += w[j + 50];
  for (int j = -size; j <= size; ++j)
    w[j + 50] = static_cast<float>(w[j + 50] / sum);
  // Results are truncated, so a sum a hair below a whole number would lose a level without this.
  w[50] = static_cast<float>(w[50] + 0.000001);

  auto store = [](double v) -> uint8_t {
    if (v < 0)
      return 0;
    if (v >= 255)
      return 255;
    return static_cast<uint8_t>(std::trunc(v));
  };
  // Taps beyond an edge reuse the edge pixel.
  auto clamp = [](int i, int last) { return i < 0 ? 0 : (i > last ? last : i); };

  // Later pixels still need the unblurred row, so results wait here.
  std::vector<uint8_t> scratch(static_cast<size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = first_row + y * stride;
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < 3; ++c) {
        double v = 0;
        for (int n = -size; n <= size; ++n) {
          v += static_cast<double>(w[n + 50]) * row[clamp(x - n, width - 1) * 3 + c];
        }
        scratch[static_cast<size_t>(x * 3 + c)] = store(v);
      }
    }
    for (size_t i = 0; i < scratch.size(); ++i)
      row[i] = scratch[i];
  }

  // A copy of the column, because results go straight into the image.
  std::vector<uint8_t> column(static_cast<size_t>(height) * 3);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      for (int c = 0; c < 3; ++c)
        column[static_cast<size_t>(y * 3 + c)] = first_row[y * stride + x * 3 + c];
    }
    for (int y = 0; y < height; ++y) {
      for (int c = 0; c < 3; ++c) {
        double v = 0;
        for (int n = -size; n <= size; ++n) {
          v += static_cast<double>(w[n + 50]) * column[static_cast<size_t>(clamp(y - n, height - 1) * 3 + c)];
        }
        first_row[y * stride + x * 3 + c] = store(v);
      }
    }
  }
}

}  // namespace lyra_test

#if defined(__i386__) && !defined(__clang__)
#pragma GCC pop_options
#endif
