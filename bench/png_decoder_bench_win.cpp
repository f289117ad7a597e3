// The PNG decoder on the wizard's pictures (or the files given) under Wine, against GDI+ decoding the same
// bytes (a stream, the bitmap, its pixels locked as 32-bit ARGB), the way pictures were decoded before.
// GDI+'s first decoding, which loads the imaging component, is shown apart.
//   cmake --preset win32 -B build/win32-bench -DUNINSTALLER_BENCH=ON -DUNINSTALLER_TESTS=OFF
//   cmake --build build/win32-bench --target png_decoder_bench_win
//   tools/wine-session start build/win32
//   tools/wine-run build/win32 build/win32-bench/bin/png_decoder_bench_win.exe [file.png ...]   (from the
//   source folder)

#include "platform/gdiplus_api_win.h"
#include "png_decoder_bench.h"
#include "tests/support/gdiplus_decode_win.h"

int main(int argc, char** argv) {
  bool all = true;
  bool first = true;
  for (const png_bench::File& file : png_bench::FilesOf(argc, argv)) {
    const png_bench::Figures ours = png_bench::MeasureOurs(file);
    if (!ours.decoded) {
      all = false;
      continue;
    }
    const auto start = std::chrono::steady_clock::now();
    const bool decoded = !testing_support::DecodeWithGdiplus(file.bytes).pixels.empty();
    const double once = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!decoded) {
      std::printf("%s: GDI+ cannot decode it\n", file.path.c_str());
      all = false;
      continue;
    }
    if (first)
      std::printf("  GDI+'s first decoding of the run, GDI+ starting and its libraries loading: %.2f ms\n", once);
    first = false;
    const png_bench::Paired paired =
        png_bench::PairedMs([&] { platform::DecodePng(file.bytes.data(), file.bytes.size()); },
                            [&] { testing_support::DecodeWithGdiplus(file.bytes); });
    std::printf("  GDI+ decodes it in %.3f ms: ours/GDI+ per pair %.3f median, %.3f min, %.3f max\n",
                paired.baseline_ms, paired.ratio_median, paired.ratio_min, paired.ratio_max);
  }
  platform::ShutdownGdiplus();
  return all ? 0 : 1;
}
