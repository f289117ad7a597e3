// Four ways in, by the first byte: the bytes as a file; the same with every chunk's CRC made right, so that
// changes reach past the CRC checks; one of the test files changed where the bytes say, CRCs made right;
// and the bytes as a zlib stream inflated into a buffer of the size they give. A decoded image has all
// its pixels, a failure has its reason, and nothing reads or writes outside its buffers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "platform/png_decoder.h"
#include "platform/zlib_stream.h"
#include "tests/platform/png_fixtures.h"

namespace {

uint32_t Crc(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void RepairCrcs(std::vector<uint8_t>& file) {
  for (size_t pos = 8; pos + 12 <= file.size();) {
    const size_t length =
        (size_t{file[pos]} << 24) | (size_t{file[pos + 1]} << 16) | (size_t{file[pos + 2]} << 8) | file[pos + 3];
    if (length > file.size() - pos - 12)
      return;
    const uint32_t crc = Crc(&file[pos + 4], length + 4);
    for (int i = 0; i < 4; ++i)
      file[pos + 8 + length + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    pos += length + 12;
  }
}

void Decode(const std::vector<uint8_t>& file) {
  const platform::PngDecoding decoding = platform::DecodePng(file.data(), file.size());
  if (decoding.Ok()) {
    const platform::PngImage& image = decoding.image;
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
      std::abort();
    }
  } else if (!decoding.image.pixels.empty()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  const uint8_t mode = data[0] % 4;
  ++data;
  --size;
  if (mode == 0) {
    Decode(std::vector<uint8_t>(data, data + size));
  } else if (mode == 1) {
    std::vector<uint8_t> file(data, data + size);
    RepairCrcs(file);
    Decode(file);
  } else if (mode == 2 && size >= 1) {
    // A test file, then changes of three bytes each: where (two bytes, past its signature) and what to add.
    const auto& good = png_fixtures::kGoodFiles[data[0] % std::size(png_fixtures::kGoodFiles)];
    std::vector<uint8_t> file(good.bytes, good.bytes + good.size);
    for (size_t i = 1; i + 3 <= size; i += 3) {
      const size_t at = 8 + ((size_t{data[i]} << 8) | data[i + 1]) % (file.size() - 8);
      file[at] = static_cast<uint8_t>(file[at] + data[i + 2]);
    }
    RepairCrcs(file);
    Decode(file);
  } else if (mode == 3 && size >= 2) {
    // An exact buffer, so that the address sanitiser sees any write past it.
    std::vector<uint8_t> out((size_t{data[0]} << 8) | data[1]);
    platform::InflateZlib(data + 2, size - 2, out.data(), out.size());
  }
  return 0;
}
