#include "lyra/drawing/gaussian_blur.h"

// x87 arithmetic keeps extended precision in registers; the result must be that of plain doubles.
#if defined(__i386__) && !defined(__clang__)
#pragma GCC target("sse2,fpmath=sse")
#endif
// Every product is rounded before it is added, never fused (GCC does not fuse in ISO mode).
#ifdef __clang__
#pragma STDC FP_CONTRACT OFF
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace lyra {

BlurKernel MakeBlurKernel(double radius) {
  BlurKernel k;
  constexpr int m = BlurKernel::kMaxSize;
  auto w = [&k](int j) -> float& { return k.weights[static_cast<size_t>(j + m)]; };
  double sum = 0;
  for (int j = -m; j <= m; ++j) {
    const double t = j / radius;
    w(j) = static_cast<float>(std::exp(-(t * t) / 2));
    sum += w(j);
  }
  for (int j = -m; j <= m; ++j)
    w(j) = static_cast<float>(w(j) / sum);
  int size = m;
  double acc = 0;
  while (acc < 1.0 / 510 && size > 1) {
    acc += 2.0 * w(size);
    --size;
  }
  sum = 0;
  for (int j = -size; j <= size; ++j)
    sum += w(j);
  for (int j = -size; j <= size; ++j)
    w(j) = static_cast<float>(w(j) / sum);
  w(0) = static_cast<float>(w(0) + 0.000001);
  k.size = size;
  return k;
}

namespace {

inline uint8_t Store(double v) {
  if (v < 0)
    return 0;
  if (v >= 255)
    return 255;
  return static_cast<uint8_t>(v);
}

// One pass as a one-dimensional convolution over doubles: output i sums taps n = -size ... size of
// weight[n] * source[i + (size - n) * step], in that order, where `source` holds the edge-clamped input.
struct Pass {
  const double* weights;  // 2 * size + 1, for n = -size first
  int size;
  std::ptrdiff_t step;
};

inline double SumScalar(const Pass& p, const double* source) {
  double v = 0;
  for (int t = 0; t <= 2 * p.size; ++t)
    v += p.weights[t] * source[(2 * p.size - t) * p.step];
  return v;
}

// Lanes x blocks independent sums kept in registers; the vector type decides the instruction set.
template <typename V, int kBlocks>
__attribute__((always_inline)) inline void SumVector(const Pass& p, const double* source, uint8_t* out) {
  constexpr int kLanes = sizeof(V) / sizeof(double);
  V acc[kBlocks];
  for (int b = 0; b < kBlocks; ++b)
    acc[b] = V{};
  for (int t = 0; t <= 2 * p.size; ++t) {
    const V w = V{} + p.weights[t];
    const double* row = source + (2 * p.size - t) * p.step;
    for (int b = 0; b < kBlocks; ++b) {
      V x;
      __builtin_memcpy(&x, row + b * kLanes, sizeof(V));  // an unaligned load
      acc[b] += w * x;
    }
  }
  for (int b = 0; b < kBlocks; ++b) {
    for (int l = 0; l < kLanes; ++l)
      out[b * kLanes + l] = Store(acc[b][l]);
  }
}

// `count` outputs at out[0 ...], whose sources start at source[0 ...].
template <typename V, int kBlocks>
__attribute__((always_inline)) inline void Run(const Pass& p, const double* source, uint8_t* out, int count) {
  constexpr int kWidth = kBlocks * static_cast<int>(sizeof(V) / sizeof(double));
  int i = 0;
  for (; i + kWidth <= count; i += kWidth)
    SumVector<V, kBlocks>(p, source + i, out + i);
  for (; i < count; ++i)
    out[i] = Store(SumScalar(p, source + i));
}

typedef double V2 __attribute__((vector_size(16)));
typedef double V4 __attribute__((vector_size(32)));

#if defined(__i386__)
constexpr int kSseBlocks = 4;  // eight xmm registers
#else
constexpr int kSseBlocks = 8;
#endif

void RunSse(const Pass& p, const double* source, uint8_t* out, int count) {
  Run<V2, kSseBlocks>(p, source, out, count);
}

#if defined(__x86_64__) && !defined(_WIN32)
// Windows does not align the stack for 32-byte spills, so the wider path is kept to other systems.
__attribute__((target("avx"))) void RunAvx(const Pass& p, const double* source, uint8_t* out, int count) {
  Run<V4, 8>(p, source, out, count);
}
#define LYRA_BLUR_HAS_AVX 1
#endif

using Runner = void (*)(const Pass&, const double*, uint8_t*, int);

Runner PickRunner() {
#ifdef LYRA_BLUR_HAS_AVX
  if (__builtin_cpu_supports("avx"))
    return RunAvx;
#endif
  return RunSse;
}

// Columns of the vertical pass handled together: whole cache lines of every row.
constexpr int kBand = 64;

}  // namespace

void GaussianBlurPixels(uint8_t* first_row, int width, int height, std::ptrdiff_t stride, double radius) {
  if (width <= 0 || height <= 0 || !first_row)
    return;
  if (radius == 0 || std::isnan(radius))
    return;
  const BlurKernel kernel = MakeBlurKernel(radius);
  const int s = kernel.size;
  std::vector<double> weights(static_cast<size_t>(2 * s + 1));
  for (int n = -s; n <= s; ++n)
    weights[static_cast<size_t>(n + s)] = kernel.Weight(n);
  static const Runner run = PickRunner();
  auto row = [&](int y) { return first_row + y * stride; };
  auto clamp = [](int i, int last) { return i < 0 ? 0 : (i > last ? last : i); };

  // Horizontal: one row at a time, padded by `s` edge pixels on each side; taps step by one pixel.
  const int values = width * 3;
  std::vector<double> line(static_cast<size_t>((width + 2 * s) * 3));
  const Pass horizontal{weights.data(), s, 3};
  for (int y = 0; y < height; ++y) {
    uint8_t* pixels = row(y);
    for (int i = 0; i < width + 2 * s; ++i) {
      const uint8_t* p = pixels + clamp(i - s, width - 1) * 3;
      line[static_cast<size_t>(i * 3)] = p[0];
      line[static_cast<size_t>(i * 3 + 1)] = p[1];
      line[static_cast<size_t>(i * 3 + 2)] = p[2];
    }
    run(horizontal, line.data(), pixels, values);
  }

  // Vertical: a band of adjacent byte columns, copied with `s` edge rows above and below; taps step by a row.
  std::vector<double> band(static_cast<size_t>((height + 2 * s) * kBand));
  for (int x0 = 0; x0 < values; x0 += kBand) {
    const int columns = std::min(kBand, values - x0);
    for (int i = 0; i < height + 2 * s; ++i) {
      const uint8_t* p = row(clamp(i - s, height - 1)) + x0;
      double* q = band.data() + static_cast<std::ptrdiff_t>(i) * kBand;
      for (int c = 0; c < columns; ++c)
        q[c] = p[c];
    }
    const Pass vertical{weights.data(), s, kBand};
    for (int y = 0; y < height; ++y) {
      run(vertical, band.data() + static_cast<std::ptrdiff_t>(y) * kBand, row(y) + x0, columns);
    }
  }
}

}  // namespace lyra
