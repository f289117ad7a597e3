#pragma once
// The Gaussian blur on raw 24-bit pixels, exact to its double-precision definition and vectorised across
// pixels. Kernels whose double sums are exact whatever the order (the usual radii) run in 16-bit fixed point;
// the others sum their taps in the same order with the same roundings as the plain algorithm.

#include <array>
#include <cstddef>
#include <cstdint>

#include "lyra/drawing/blur_path.h"

namespace lyra {

struct BlurKernel {
  static constexpr int kMaxSize = 50;
  int size = 0;  // half-width used: taps -size ... size
  std::array<float, 2 * kMaxSize + 1> weights{};
  float Weight(int J) const { return weights[static_cast<size_t>(J + kMaxSize)]; }
};

// Gaussian weights of deviation `Radius` over -50 ... 50, trimmed where the tails hold less than 1/510,
// renormalised, with a tiny centre bonus so that a uniform 255 stays 255.
BlurKernel MakeBlurKernel(double Radius);

// Whether the blur of `Radius` runs in fixed point: its kernel's double sums are exact in any order.
bool BlurRunsInFixedPoint(double Radius);

// Blurs width x height pixels of three bytes (B, G, R) in place: a horizontal pass, then a vertical one, each
// clamping at the edges. `Stride` is the distance in bytes from one row to the next (may be negative).
// A radius of 0 or NaN defines no kernel and leaves the pixels unchanged.
void GaussianBlurPixels(uint8_t* FirstRow, int Width, int Height, std::ptrdiff_t Stride, double Radius);
// The same on a path of the caller's choice, one of those BlurPathsFor(ReadCpuFeatures()) gives.
void GaussianBlurPixels(uint8_t* FirstRow, int Width, int Height, std::ptrdiff_t Stride, double Radius, BlurPath Path);

}  // namespace lyra
