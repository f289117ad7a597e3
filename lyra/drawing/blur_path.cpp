/*
 * Finds out which blur kernels can run here. Processor features are read first, turned into a list
 * ordered from slowest to fastest, and the last entry is cached for later callers.
 */
#include "lyra/drawing/blur_path.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace lyra {

const char* BlurPathName(BlurPath Path) {
  switch (Path) {
    case BlurPath::Sse2:
      return "SSE2";
    case BlurPath::Avx2:
      return "AVX2";
  }
  return "?";
}

CpuFeatures ReadCpuFeatures() {
  CpuFeatures cpu;
#if defined(__i386__) || defined(__x86_64__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // Without leaf 1 every feature stays false, which leaves just the SSE2 path.
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
    return cpu;
  cpu.Sse2 = (edx & bit_SSE2) != 0;
  cpu.Avx = (ecx & bit_AVX) != 0;
  cpu.OsSavesState = (ecx & bit_OSXSAVE) != 0;
  if (cpu.OsSavesState) {
    unsigned low = 0, high = 0;
    // In assembly, so that no target option is needed; it runs only where OSXSAVE allows it.
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    cpu.SavedState = (static_cast<std::uint64_t>(high) << 32) | low;
  }
  if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx))
    cpu.Avx2 = (ebx & bit_AVX2) != 0;
#endif
  return cpu;
}

std::vector<BlurPath> BlurPathsFor(const CpuFeatures& Cpu) {
  std::vector<BlurPath> paths{BlurPath::Sse2};
  constexpr std::uint64_t kXmmAndYmm = 0x6;
  // A saved state of 0x7 passes the mask; 0x3 lacks bit 2 and rules AVX2 out.
  if (Cpu.Avx && Cpu.Avx2 && Cpu.OsSavesState && (Cpu.SavedState & kXmmAndYmm) == kXmmAndYmm)
    paths.push_back(BlurPath::Avx2);
  return paths;
}

BlurPath FastestBlurPath() {
  // The list starts with SSE2, so back() has an element to return.
  static const BlurPath fastest = BlurPathsFor(ReadCpuFeatures()).back();
  return fastest;
}

}  // namespace lyra
