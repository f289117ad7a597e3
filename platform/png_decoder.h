#pragma once
// A strict PNG decoder over bytes in memory: every colour type and bit depth, both interlace methods, tRNS
// in its three forms; every chunk's CRC and the image data's Adler-32 checked. Ancillary chunks other
// than tRNS are skipped (no gamma or colour profile is applied); an unknown critical chunk is an error.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The limits of the pictures this program shows: each side, and their product, so that the decoded
// pixels fit comfortably in a 32-bit process.
inline constexpr int kPngMaxSide = 0x7FFF;
inline constexpr uint64_t kPngMaxPixels = uint64_t{64} << 20;

enum class PngColourType { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

struct PngImage {
  int width = 0;
  int height = 0;
  int bit_depth = 0;  // of the file: 1, 2, 4, 8 or 16
  PngColourType colour_type = PngColourType::Grey;
  bool has_alpha = false;  // an alpha channel or a tRNS chunk
  // Straight 8-bit pixels, top row first, one per value, bytes B, G, R, A in memory (A in the top byte).
  // Samples of fewer bits are scaled to 0..255; 16-bit samples keep their high byte.
  std::vector<uint32_t> pixels;
};

struct PngDecoding {
  PngImage image;
  std::string error;  // empty when the image was decoded, else a short English reason

  bool Ok() const { return error.empty(); }
};

// Whether the bytes start with the PNG signature.
bool IsPng(const void* data, size_t size);

PngDecoding DecodePng(const void* data, size_t size);

}  // namespace platform
