// The PNG decoder on the wizard's pictures (or the files given), natively, against a copy of the pixels.
//   cmake --preset bench-native && cmake --build --preset bench-native --target png_decoder_bench
//   build/bench-native/bin/png_decoder_bench [file.png ...]   (from the source folder)

#include "png_decoder_bench.h"

int main(int argc, char** argv) {
  bool all = true;
  for (const png_bench::File& file : png_bench::FilesOf(argc, argv))
    all = png_bench::MeasureOurs(file).decoded && all;
  return all ? 0 : 1;
}
