#pragma once
// The instruction sets the Gaussian blur has kernels for, and which of them a processor and its system run.
// Every path gives the same bytes; the blur takes the fastest one there is.

#include <cstdint>
#include <vector>

namespace lyra {

// Slowest first. SSE2 is the blur's floor: its double sums need SSE2 arithmetic to round as plain doubles.
// SSE4.1 has no path: its one help, samples kept as bytes and widened as they load, made the blur slower.
enum class BlurPath { Sse2, Avx2 };

const char* BlurPathName(BlurPath Path);

// What CPUID (leaves 1 and 7) and XGETBV say about the processor and its system.
struct CpuFeatures {
  bool Sse2 = false;
  bool Avx = false;
  bool Avx2 = false;
  bool OsSavesState = false;     // OSXSAVE: the system manages the extended state, XGETBV may run
  std::uint64_t SavedState = 0;  // XCR0: bit 1 the XMM registers, bit 2 the upper halves of the YMM registers
};

// This processor's, as read now.
CpuFeatures ReadCpuFeatures();

// The paths a processor runs, slowest first: SSE2 always; AVX2 where it has AVX and AVX2 and its system saves
// the whole YMM registers, without which their upper halves would be lost.
std::vector<BlurPath> BlurPathsFor(const CpuFeatures& Cpu);

// The fastest path of this processor, read once.
BlurPath FastestBlurPath();

}  // namespace lyra
