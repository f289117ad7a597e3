#include "lyra/drawing/gaussian_blur.h"

// x87 arithmetic keeps extended precision in registers; the result must be that of plain doubles.
#if defined(__i386__) && !defined(__clang__)
#pragma GCC target("sse2,fpmath=sse")
#endif
// Every product is rounded before it is added, never fused (GCC does not fuse in ISO mode).
#ifdef __clang__
#pragma STDC FP_CONTRACT OFF
#endif

#include <emmintrin.h>
#if defined(__x86_64__) && !defined(_WIN32)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace lyra {

BlurKernel MakeBlurKernel(double Radius) {
  BlurKernel k;
  constexpr int m = BlurKernel::kMaxSize;
  auto w = [&k](int j) -> float& { return k.weights[static_cast<size_t>(j + m)]; };
  double sum = 0;
  for (int j = -m; j <= m; ++j) {
    const double t = j / Radius;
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

inline uint8_t Store(double V) {
  if (V < 0)
    return 0;
  if (V >= 255)
    return 255;
  return static_cast<uint8_t>(V);
}

// One pass as a one-dimensional convolution over doubles: output i sums taps n = -size ... size of
// weight[n] * Source[i + (size - n) * step], in that order, where `Source` holds the edge-clamped input.
struct Pass {
  const double* weights;  // 2 * size + 1, for n = -size first
  int size;
  std::ptrdiff_t step;
};

inline double SumScalar(const Pass& P, const double* Source) {
  double v = 0;
  for (int t = 0; t <= 2 * P.size; ++t)
    v += P.weights[t] * Source[(2 * P.size - t) * P.step];
  return v;
}

// Lanes x blocks independent sums kept in registers; the vector type decides the instruction set.
template <typename V, int kBlocks>
__attribute__((always_inline)) inline void SumVector(const Pass& P, const double* Source, uint8_t* Out) {
  constexpr int kLanes = sizeof(V) / sizeof(double);
  V acc[kBlocks];
  for (int b = 0; b < kBlocks; ++b)
    acc[b] = V{};
  for (int t = 0; t <= 2 * P.size; ++t) {
    const V w = V{} + P.weights[t];
    const double* row = Source + (2 * P.size - t) * P.step;
    for (int b = 0; b < kBlocks; ++b) {
      V x;
      __builtin_memcpy(&x, row + b * kLanes, sizeof(V));  // an unaligned load
      acc[b] += w * x;
    }
  }
  for (int b = 0; b < kBlocks; ++b) {
    for (int l = 0; l < kLanes; ++l)
      Out[b * kLanes + l] = Store(acc[b][l]);
  }
}

// `Count` outputs at Out[0 ...], whose sources start at Source[0 ...].
template <typename V, int kBlocks>
__attribute__((always_inline)) inline void Run(const Pass& P, const double* Source, uint8_t* Out, int Count) {
  constexpr int kWidth = kBlocks * static_cast<int>(sizeof(V) / sizeof(double));
  int i = 0;
  for (; i + kWidth <= Count; i += kWidth)
    SumVector<V, kBlocks>(P, Source + i, Out + i);
  for (; i < Count; ++i)
    Out[i] = Store(SumScalar(P, Source + i));
}

typedef double V2 __attribute__((vector_size(16)));
typedef double V4 __attribute__((vector_size(32)));

#if defined(__i386__)
constexpr int kSseBlocks = 4;  // eight xmm registers
#else
constexpr int kSseBlocks = 8;
#endif

void RunSse(const Pass& P, const double* Source, uint8_t* Out, int Count) {
  Run<V2, kSseBlocks>(P, Source, Out, Count);
}

#if defined(__x86_64__) && !defined(_WIN32)
// Windows does not align the stack for 32-byte spills, so the wider path is kept to other systems.
__attribute__((target("avx"))) void RunAvx(const Pass& P, const double* Source, uint8_t* Out, int Count) {
  Run<V4, 8>(P, Source, Out, Count);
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

// The fixed-point form of a kernel. Every weight is a float, so weight * byte is exact in a double, and
// when all weights are whole multiples of 2^-q with q <= 45 every partial sum below 256 is exact as well:
// the double sum is then the exact sum in any order, and integers give the same bytes. W[n] = w[n] * 2^shift
// as an integer of at most 45 bits, split into two or three 15-bit chunks for pmaddwd.
constexpr int kMaxChunks = 3;
constexpr int kMaxPairs = BlurKernel::kMaxSize / 2 + 1;

struct FixedKernel {
  int size = 0;
  int chunks = 0;
  int shift = 0;        // T >> shift is the output
  int final_shift = 0;  // shift less the 15 bits per chunk already shifted out while joining
  std::array<int64_t, BlurKernel::kMaxSize + 1> weight{};  // W[n], n = 0 ... size
  std::array<int32_t, kMaxPairs * kMaxChunks> packed{};    // per pair of terms and chunk: two int16 lanes
};

// Only symmetric kernels of whole multiples of 2^-45 at most qualify; others take the double path.
std::optional<FixedKernel> MakeFixedKernel(const BlurKernel& Kernel) {
  const int s = Kernel.size;
  int q = 0;
  for (int n = -s; n <= s; ++n) {
    if (Kernel.Weight(n) < 0 || Kernel.Weight(n) != Kernel.Weight(-n))
      return std::nullopt;
    int exponent = 0;
    std::frexp(static_cast<double>(Kernel.Weight(n)), &exponent);
    if (Kernel.Weight(n) != 0)
      q = std::max(q, std::numeric_limits<float>::digits - exponent);
  }
  constexpr int kExactBits = std::numeric_limits<double>::digits - 8;  // sums below 2^8 stay exact
  if (q > kExactBits)
    return std::nullopt;
  for (int chunks = 2; chunks <= kMaxChunks; ++chunks) {
    FixedKernel f;
    f.size = s;
    f.chunks = chunks;
    f.shift = std::max(q, 15 * (chunks - 1));
    f.final_shift = f.shift - 15 * (chunks - 1);
    bool fits = true;
    for (int n = 0; n <= s; ++n) {
      const double scaled = std::ldexp(static_cast<double>(Kernel.Weight(n)), f.shift);
      fits = fits && scaled < std::ldexp(1.0, 15 * chunks);
      f.weight[static_cast<size_t>(n)] = static_cast<int64_t>(scaled);
    }
    if (!fits)
      continue;
    for (int j = 0; j < (s + 2) / 2; ++j) {
      for (int c = 0; c < chunks; ++c) {
        auto chunk = [&](int n) -> uint32_t {
          return n <= s ? static_cast<uint32_t>((f.weight[static_cast<size_t>(n)] >> (15 * c)) & 0x7FFF) : 0;
        };
        f.packed[static_cast<size_t>(j * kMaxChunks + c)] = static_cast<int32_t>(chunk(2 * j) | chunk(2 * j + 1) << 16);
      }
    }
    return f;
  }
  return std::nullopt;
}

inline uint8_t FixedScalar(const FixedKernel& K, const int16_t* Centre, std::ptrdiff_t Step) {
  int64_t t = K.weight[0] * Centre[0];
  for (int n = 1; n <= K.size; ++n)
    t += K.weight[static_cast<size_t>(n)] * (Centre[-n * Step] + Centre[n * Step]);
  return static_cast<uint8_t>(std::min<int64_t>(t >> K.shift, 255));
}

// -Os builds would otherwise call each of these for every tap.
#define LYRA_INLINE __attribute__((always_inline)) inline

namespace sse2 {
struct Ops {
  using V = __m128i;
  static constexpr int kLanes = 8;
  LYRA_INLINE static V Zero() { return _mm_setzero_si128(); }
  LYRA_INLINE static V Load(const int16_t* P) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(P)); }
  LYRA_INLINE static V Add16(V A, V B) { return _mm_add_epi16(A, B); }
  LYRA_INLINE static V Add32(V A, V B) { return _mm_add_epi32(A, B); }
  LYRA_INLINE static V UnpackLo16(V A, V B) { return _mm_unpacklo_epi16(A, B); }
  LYRA_INLINE static V UnpackHi16(V A, V B) { return _mm_unpackhi_epi16(A, B); }
  LYRA_INLINE static V MulAdd16(V A, V B) { return _mm_madd_epi16(A, B); }
  LYRA_INLINE static V Broadcast32(int32_t V) { return _mm_set1_epi32(V); }
  LYRA_INLINE static V Shift15(V A) { return _mm_srai_epi32(A, 15); }
  LYRA_INLINE static V ShiftBy(V A, int N) { return _mm_sra_epi32(A, _mm_cvtsi32_si128(N)); }
  // Lanes 0-3 and 4-7, saturated to bytes.
  LYRA_INLINE static void StoreBytes(uint8_t* Out, V Lo, V Hi) {
    const V words = _mm_packs_epi32(Lo, Hi);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(Out), _mm_packus_epi16(words, words));
  }
};
#include "lyra/drawing/gaussian_blur_fixed.inc"
}  // namespace sse2

#if defined(__x86_64__) && !defined(_WIN32)
#ifdef __clang__
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace avx2 {
struct Ops {
  using V = __m256i;
  static constexpr int kLanes = 16;
  LYRA_INLINE static V Zero() { return _mm256_setzero_si256(); }
  LYRA_INLINE static V Load(const int16_t* P) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P)); }
  LYRA_INLINE static V Add16(V A, V B) { return _mm256_add_epi16(A, B); }
  LYRA_INLINE static V Add32(V A, V B) { return _mm256_add_epi32(A, B); }
  LYRA_INLINE static V UnpackLo16(V A, V B) { return _mm256_unpacklo_epi16(A, B); }
  LYRA_INLINE static V UnpackHi16(V A, V B) { return _mm256_unpackhi_epi16(A, B); }
  LYRA_INLINE static V MulAdd16(V A, V B) { return _mm256_madd_epi16(A, B); }
  LYRA_INLINE static V Broadcast32(int32_t V) { return _mm256_set1_epi32(V); }
  LYRA_INLINE static V Shift15(V A) { return _mm256_srai_epi32(A, 15); }
  LYRA_INLINE static V ShiftBy(V A, int N) { return _mm256_sra_epi32(A, _mm_cvtsi32_si128(N)); }
  // Unpacking works within each 128-bit half, and so does packing: the words come out in order.
  LYRA_INLINE static void StoreBytes(uint8_t* Out, V Lo, V Hi) {
    const V words = _mm256_packs_epi32(Lo, Hi);
    const V bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(words, words), 0x08);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Out), _mm256_castsi256_si128(bytes));
  }
};
#include "lyra/drawing/gaussian_blur_fixed.inc"
}  // namespace avx2
#ifdef __clang__
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#define LYRA_BLUR_HAS_AVX2 1
#endif

using FixedRunner = void (*)(const FixedKernel&, const int16_t*, std::ptrdiff_t, uint8_t*, int);

FixedRunner PickFixedRunner() {
#ifdef LYRA_BLUR_HAS_AVX2
  if (__builtin_cpu_supports("avx2"))
    return avx2::RunFixed;
#endif
  return sse2::RunFixed;
}

// Columns of the vertical pass handled together: whole cache lines of every row.
constexpr int kBand = 64;

// The two passes over edge-padded copies of type T: a row padded by `S` pixels on each side (taps step by
// one pixel), then bands of byte columns padded by `S` rows (taps step by a row).
template <typename T, typename RunPass>
void RunPasses(uint8_t* FirstRow, int Width, int Height, std::ptrdiff_t Stride, int S, RunPass Run) {
  auto row = [&](int y) { return FirstRow + y * Stride; };
  auto clamp = [](int i, int last) { return i < 0 ? 0 : (i > last ? last : i); };
  const int values = Width * 3;
  std::vector<T> line(static_cast<size_t>((Width + 2 * S) * 3));
  for (int y = 0; y < Height; ++y) {
    uint8_t* pixels = row(y);
    for (int i = 0; i < Width + 2 * S; ++i) {
      const uint8_t* p = pixels + clamp(i - S, Width - 1) * 3;
      line[static_cast<size_t>(i * 3)] = p[0];
      line[static_cast<size_t>(i * 3 + 1)] = p[1];
      line[static_cast<size_t>(i * 3 + 2)] = p[2];
    }
    Run(line.data(), std::ptrdiff_t{3}, pixels, values);
  }
  std::vector<T> band(static_cast<size_t>((Height + 2 * S) * kBand));
  for (int x0 = 0; x0 < values; x0 += kBand) {
    const int columns = std::min(kBand, values - x0);
    for (int i = 0; i < Height + 2 * S; ++i) {
      const uint8_t* p = row(clamp(i - S, Height - 1)) + x0;
      T* q = band.data() + static_cast<std::ptrdiff_t>(i) * kBand;
      for (int c = 0; c < columns; ++c)
        q[c] = p[c];
    }
    for (int y = 0; y < Height; ++y)
      Run(band.data() + static_cast<std::ptrdiff_t>(y) * kBand, std::ptrdiff_t{kBand}, row(y) + x0, columns);
  }
}

}  // namespace

void GaussianBlurPixels(uint8_t* FirstRow, int Width, int Height, std::ptrdiff_t Stride, double Radius) {
  if (Width <= 0 || Height <= 0 || !FirstRow)
    return;
  if (Radius == 0 || std::isnan(Radius))
    return;
  const BlurKernel kernel = MakeBlurKernel(Radius);
  const int s = kernel.size;
  if (const std::optional<FixedKernel> fixed = MakeFixedKernel(kernel)) {
    static const FixedRunner run = PickFixedRunner();
    RunPasses<int16_t>(FirstRow, Width, Height, Stride, s,
                       [&](const int16_t* source, std::ptrdiff_t step, uint8_t* out, int count) {
                         run(*fixed, source, step, out, count);
                       });
    return;
  }
  std::vector<double> weights(static_cast<size_t>(2 * s + 1));
  for (int n = -s; n <= s; ++n)
    weights[static_cast<size_t>(n + s)] = kernel.Weight(n);
  static const Runner run = PickRunner();
  RunPasses<double>(FirstRow, Width, Height, Stride, s,
                    [&](const double* source, std::ptrdiff_t step, uint8_t* out, int count) {
                      run(Pass{weights.data(), s, step}, source, out, count);
                    });
}

}  // namespace lyra
