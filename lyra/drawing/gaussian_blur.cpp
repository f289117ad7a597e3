#include "lyra/drawing/gaussian_blur.h"

#include <emmintrin.h>
#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

// This file's own functions take SSE2 with SSE arithmetic on 32-bit x86: x87 keeps extended precision in
// registers, and the result must be that of plain doubles. Only after the includes: a library function built
// here may be the copy the linker keeps for the whole program, which must not need more than its baseline.
// The wider kernels below take their instruction sets per function in the same way; on 32-bit x86 every one
// keeps SSE arithmetic, without which the compiler would not inline the helpers they share.
#if defined(__i386__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC target("sse2,fpmath=sse")
#define LYRA_BLUR_TARGET(isa) __attribute__((target(isa ",fpmath=sse")))
#else
#define LYRA_BLUR_TARGET(isa) __attribute__((target(isa)))
#endif
// Every product is rounded before it is added, never fused (GCC does not fuse in ISO mode).
#ifdef __clang__
#pragma STDC FP_CONTRACT OFF
#endif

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
constexpr int kVectorRegisters = 8;
#else
constexpr int kVectorRegisters = 16;
#endif
constexpr int kSseBlocks = kVectorRegisters / 2;  // the others hold a weight and a sample

void RunSse(const Pass& P, const double* Source, uint8_t* Out, int Count) {
  Run<V2, kSseBlocks>(P, Source, Out, Count);
}

LYRA_BLUR_TARGET("avx") void RunAvx(const Pass& P, const double* Source, uint8_t* Out, int Count) {
  Run<V4, kSseBlocks>(P, Source, Out, Count);
}

using Runner = void (*)(const Pass&, const double*, uint8_t*, int);

Runner RunnerFor(BlurPath Path) {
  return Path == BlurPath::Avx2 ? RunAvx : RunSse;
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
  // Plain arrays: the kernels index them inline whatever their instruction set.
  int64_t weight[BlurKernel::kMaxSize + 1] = {};  // W[n], n = 0 ... size
  int32_t packed[kMaxPairs * kMaxChunks] = {};    // per pair of terms and chunk: two int16 lanes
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
      f.weight[n] = static_cast<int64_t>(scaled);
    }
    if (!fits)
      continue;
    for (int j = 0; j < (s + 2) / 2; ++j) {
      for (int c = 0; c < chunks; ++c) {
        auto chunk = [&](int n) -> uint32_t {
          return n <= s ? static_cast<uint32_t>((f.weight[n] >> (15 * c)) & 0x7FFF) : 0;
        };
        f.packed[j * kMaxChunks + c] = static_cast<int32_t>(chunk(2 * j) | chunk(2 * j + 1) << 16);
      }
    }
    return f;
  }
  return std::nullopt;
}

inline uint8_t FixedScalar(const FixedKernel& K, const int16_t* Centre, std::ptrdiff_t Step) {
  int64_t t = K.weight[0] * Centre[0];
  for (int n = 1; n <= K.size; ++n)
    t += K.weight[n] * (Centre[-n * Step] + Centre[n * Step]);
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

#ifdef __clang__
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#ifdef __i386__
#pragma GCC target("avx2,fpmath=sse")
#else
#pragma GCC target("avx2")
#endif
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

using FixedRunner = void (*)(const FixedKernel&, const int16_t*, std::ptrdiff_t, uint8_t*, int);

FixedRunner FixedRunnerFor(BlurPath Path) {
  return Path == BlurPath::Avx2 ? avx2::RunFixed : sse2::RunFixed;
}

// Columns of the vertical pass handled together: whole cache lines of every row.
constexpr int kBand = 64;

// The passes' copies of the pixels, in the type their sums take.
template <typename T>
void Widen(const uint8_t* From, T* To, int Count) {
  for (int i = 0; i < Count; ++i)
    To[i] = From[i];
}

// Sixteen at a time: byte by byte, the copies took as long as half the fixed-point sums.
template <>
void Widen(const uint8_t* From, int16_t* To, int Count) {
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 16 <= Count; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(From + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(To + i), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(To + i + 8), _mm_unpackhi_epi8(bytes, zero));
  }
  for (; i < Count; ++i)
    To[i] = From[i];
}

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
    T* q = line.data();
    for (int i = 0; i < S; ++i, q += 3)
      Widen(pixels, q, 3);
    Widen(pixels, q, values);
    q += values;
    for (int i = 0; i < S; ++i, q += 3)
      Widen(pixels + values - 3, q, 3);
    Run(line.data(), std::ptrdiff_t{3}, pixels, values);
  }
  std::vector<T> band(static_cast<size_t>((Height + 2 * S) * kBand));
  for (int x0 = 0; x0 < values; x0 += kBand) {
    const int columns = std::min(kBand, values - x0);
    for (int i = 0; i < Height + 2 * S; ++i)
      Widen(row(clamp(i - S, Height - 1)) + x0, band.data() + static_cast<std::ptrdiff_t>(i) * kBand, columns);
    for (int y = 0; y < Height; ++y)
      Run(band.data() + static_cast<std::ptrdiff_t>(y) * kBand, std::ptrdiff_t{kBand}, row(y) + x0, columns);
  }
}

}  // namespace

bool BlurRunsInFixedPoint(double Radius) {
  return Radius != 0 && !std::isnan(Radius) && MakeFixedKernel(MakeBlurKernel(Radius)).has_value();
}

void GaussianBlurPixels(uint8_t* FirstRow, int Width, int Height, std::ptrdiff_t Stride, double Radius) {
  GaussianBlurPixels(FirstRow, Width, Height, Stride, Radius, FastestBlurPath());
}

void GaussianBlurPixels(uint8_t* FirstRow, int Width, int Height, std::ptrdiff_t Stride, double Radius, BlurPath Path) {
  if (Width <= 0 || Height <= 0 || !FirstRow)
    return;
  if (Radius == 0 || std::isnan(Radius))
    return;
  const BlurKernel kernel = MakeBlurKernel(Radius);
  const int s = kernel.size;
  if (const std::optional<FixedKernel> fixed = MakeFixedKernel(kernel)) {
    const FixedRunner run = FixedRunnerFor(Path);
    RunPasses<int16_t>(FirstRow, Width, Height, Stride, s,
                       [&](const int16_t* source, std::ptrdiff_t step, uint8_t* out, int count) {
                         run(*fixed, source, step, out, count);
                       });
    return;
  }
  std::vector<double> weights(static_cast<size_t>(2 * s + 1));
  for (int n = -s; n <= s; ++n)
    weights[static_cast<size_t>(n + s)] = kernel.Weight(n);
  const Runner run = RunnerFor(Path);
  RunPasses<double>(FirstRow, Width, Height, Stride, s,
                    [&](const double* source, std::ptrdiff_t step, uint8_t* out, int count) {
                      run(Pass{weights.data(), s, step}, source, out, count);
                    });
}

}  // namespace lyra

#if defined(__i386__) && !defined(__clang__)
#pragma GCC pop_options
#endif
