#include "platform/png_decoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>

#include "platform/zlib_stream.h"

namespace platform {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t ReadBig32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

uint32_t ReadBig16(const uint8_t* p) {
  return (uint32_t{p[0]} << 8) | p[1];
}

uint32_t Bgra(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

bool SameType(const uint8_t* type, const char (&name)[5]) {
  return std::memcmp(type, name, 4) == 0;
}

struct Header {
  uint32_t width = 0;
  uint32_t height = 0;
  int depth = 0;
  PngColourType colour = PngColourType::Grey;
  bool interlaced = false;
  int channels = 1;
};

// The colour key of a grey or RGB image's tRNS, its samples at the file's bit depth.
struct ColourKey {
  bool present = false;
  uint32_t grey = 0;
  uint32_t red = 0;
  uint32_t green = 0;
  uint32_t blue = 0;
};

struct Palette {
  std::array<uint32_t, 256> colours{};  // as output pixels
  uint32_t count = 0;
};

int ChannelsOf(PngColourType colour) {
  switch (colour) {
    case PngColourType::Rgb:
      return 3;
    case PngColourType::GreyAlpha:
      return 2;
    case PngColourType::Rgba:
      return 4;
    default:
      return 1;
  }
}

bool ValidDepth(PngColourType colour, int depth) {
  switch (colour) {
    case PngColourType::Grey:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case PngColourType::Palette:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case PngColourType::Rgb:
    case PngColourType::GreyAlpha:
    case PngColourType::Rgba:
      return depth == 8 || depth == 16;
  }
  return false;
}

const char* ReadHeader(const uint8_t* data, uint32_t length, Header& header) {
  if (length != 13)
    return "the IHDR chunk has the wrong length";
  header.width = ReadBig32(data);
  header.height = ReadBig32(data + 4);
  header.depth = data[8];
  const uint8_t colour = data[9];
  if (header.width == 0 || header.height == 0)
    return "the image has no pixels";
  if (header.width > static_cast<uint32_t>(kPngMaxSide) || header.height > static_cast<uint32_t>(kPngMaxSide) ||
      uint64_t{header.width} * header.height > kPngMaxPixels) {
    return "the image is larger than this program shows";
  }
  if (colour != 0 && colour != 2 && colour != 3 && colour != 4 && colour != 6)
    return "the image has an unknown colour type";
  header.colour = static_cast<PngColourType>(colour);
  if (!ValidDepth(header.colour, header.depth))
    return "the image's bit depth is not one its colour type allows";
  if (data[10] != 0)
    return "the image has an unknown compression method";
  if (data[11] != 0)
    return "the image has an unknown filter method";
  if (data[12] > 1)
    return "the image has an unknown interlace method";
  header.interlaced = data[12] == 1;
  header.channels = ChannelsOf(header.colour);
  return nullptr;
}

struct Pass {
  uint32_t x0, y0, dx, dy;
};

constexpr Pass kWhole[1] = {{0, 0, 1, 1}};
constexpr Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// The pixels of one pass across and down (0 for a pass the image is too small to have).
uint32_t Extent(uint32_t size, uint32_t start, uint32_t step) {
  return size > start ? (size - start + step - 1) / step : 0;
}

size_t RowBytes(const Header& header, uint32_t pixels) {
  return (static_cast<size_t>(pixels) * static_cast<size_t>(header.channels * header.depth) + 7) / 8;
}

// The predictor nearest to a + b - c, ties going to a, then b. Without branches: the choice depends on
// the picture, and a mispredicted branch per byte costs more than the arithmetic.
uint8_t Paeth(int a, int b, int c) {
  int pa = b - c;
  int pb = a - c;
  int pc = pa + pb;
  pa = pa < 0 ? -pa : pa;
  pb = pb < 0 ? -pb : pb;
  pc = pc < 0 ? -pc : pc;
  const int nearer = pb < pa ? b : a;
  const int least = pb < pa ? pb : pa;
  return static_cast<uint8_t>(pc < least ? c : nearer);
}

// Eight byte sums side by side, each modulo 256 (no carry from one into the next).
uint64_t AddBytes(uint64_t a, uint64_t b) {
  constexpr uint64_t kHigh = 0x8080808080808080u;
  return ((a & ~kHigh) + (b & ~kHigh)) ^ ((a ^ b) & kHigh);
}

// Undoes a row's filter in place; `above` is the row before it in its pass (zeros for the first).
bool Unfilter(uint8_t filter, uint8_t* row, const uint8_t* above, size_t bytes, size_t step) {
  switch (filter) {
    case 0:
      return true;
    case 1:
      for (size_t i = step; i < bytes; ++i)
        row[i] = static_cast<uint8_t>(row[i] + row[i - step]);
      return true;
    case 2: {
      // Eight bytes at a time: the most common filter of smooth pictures, and one without a chain.
      size_t i = 0;
      for (; i + 8 <= bytes; i += 8) {
        uint64_t here, up;
        std::memcpy(&here, row + i, 8);
        std::memcpy(&up, above + i, 8);
        here = AddBytes(here, up);
        std::memcpy(row + i, &here, 8);
      }
      for (; i < bytes; ++i)
        row[i] = static_cast<uint8_t>(row[i] + above[i]);
      return true;
    }
    case 3:
      for (size_t i = 0; i < step && i < bytes; ++i)
        row[i] = static_cast<uint8_t>(row[i] + (above[i] >> 1));
      for (size_t i = step; i < bytes; ++i)
        row[i] = static_cast<uint8_t>(row[i] + ((row[i - step] + above[i]) >> 1));
      return true;
    case 4:
      for (size_t i = 0; i < step && i < bytes; ++i)
        row[i] = static_cast<uint8_t>(row[i] + above[i]);
      for (size_t i = step; i < bytes; ++i)
        row[i] = static_cast<uint8_t>(row[i] + Paeth(row[i - step], above[i], above[i - step]));
      return true;
    default:
      return false;
  }
}

// Turns one unfiltered row of `count` pixels into output pixels `stride` apart.
class RowExpander {
 public:
  RowExpander(const Header& header, const Palette& palette, const ColourKey& key)
      : header_(header), palette_(palette), key_(key) {}

  // False when a palette index lies beyond the palette.
  bool Expand(const uint8_t* row, uint32_t count, uint32_t* out, size_t stride) const {
    const int depth = header_.depth;
    const bool wide = depth == 16;
    switch (header_.colour) {
      case PngColourType::Grey:
        if (wide) {
          Fill(out, stride, count, [&](uint32_t i) {
            const uint8_t* s = row + 2 * i;
            return Grey(s[0], KeyAlpha(ReadBig16(s) == key_.grey));
          });
        } else {
          const uint32_t scale = 255 / ((1u << depth) - 1);
          Fill(out, stride, count, [&](uint32_t i) {
            const uint32_t v = Sample(row, i);
            return Grey(v * scale, KeyAlpha(v == key_.grey));
          });
        }
        return true;
      case PngColourType::Rgb:
        if (wide) {
          Fill(out, stride, count, [&](uint32_t i) {
            const uint8_t* s = row + 6 * i;
            const bool keyed =
                ReadBig16(s) == key_.red && ReadBig16(s + 2) == key_.green && ReadBig16(s + 4) == key_.blue;
            return Bgra(s[0], s[2], s[4], KeyAlpha(keyed));
          });
        } else if (key_.present) {
          Fill(out, stride, count, [&](uint32_t i) {
            const uint8_t* s = row + 3 * i;
            return Bgra(s[0], s[1], s[2], KeyAlpha(s[0] == key_.red && s[1] == key_.green && s[2] == key_.blue));
          });
        } else if (count > 1) {
          // Four bytes read for each pixel but the last, whose fourth would lie past the row.
          Fill(out, stride, count - 1, [&](uint32_t i) {
            const uint8_t* s = row + 3 * i;
            const uint32_t v = s[0] | (uint32_t{s[1]} << 8) | (uint32_t{s[2]} << 16) | (uint32_t{s[3]} << 24);
            return 0xFF000000u | ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
          });
          const uint8_t* s = row + 3 * (count - 1);
          out[(count - 1) * stride] = Bgra(s[0], s[1], s[2], 255);
        } else {
          *out = Bgra(row[0], row[1], row[2], 255);
        }
        return true;
      case PngColourType::Palette: {
        uint32_t largest = 0;  // every index reads the table of 256 entries; those past the palette fail
        Fill(out, stride, count, [&](uint32_t i) {
          const uint32_t index = Sample(row, i);
          largest = std::max(largest, index);
          return palette_.colours[index];
        });
        return largest < palette_.count;
      }
      case PngColourType::GreyAlpha:
        Fill(out, stride, count, [&](uint32_t i) {
          const uint8_t* s = row + (wide ? 4 : 2) * i;
          return Grey(s[0], s[wide ? 2 : 1]);
        });
        return true;
      case PngColourType::Rgba:
        if (wide) {
          Fill(out, stride, count, [&](uint32_t i) {
            const uint8_t* s = row + 8 * i;
            return Bgra(s[0], s[2], s[4], s[6]);
          });
        } else {
          Fill(out, stride, count, [&](uint32_t i) {
            const uint8_t* s = row + 4 * i;
            return Bgra(s[0], s[1], s[2], s[3]);
          });
        }
        return true;
    }
    return false;
  }

 private:
  static uint32_t Grey(uint32_t v, uint32_t alpha) { return Bgra(v, v, v, alpha); }

  uint32_t KeyAlpha(bool matches) const { return key_.present && matches ? 0 : 255; }

  // The pixels of a pass lie `stride` apart; a whole row's lie side by side, a loop of its own.
  template <class Pixel>
  static void Fill(uint32_t* out, size_t stride, uint32_t count, Pixel pixel) {
    if (stride == 1) {
      for (uint32_t i = 0; i < count; ++i)
        out[i] = pixel(i);
    } else {
      for (uint32_t i = 0; i < count; ++i)
        out[i * stride] = pixel(i);
    }
  }

  // The i-th sample of a row of samples of at most eight bits, the leftmost in the highest bits.
  uint32_t Sample(const uint8_t* row, uint32_t i) const {
    const uint32_t depth = static_cast<uint32_t>(header_.depth);
    const uint32_t bit = i * depth;
    return (row[bit >> 3] >> (8 - depth - (bit & 7))) & ((1u << depth) - 1);
  }

  const Header& header_;
  const Palette& palette_;
  const ColourKey& key_;
};

const char* ReadPalette(const uint8_t* data, uint32_t length, const Header& header, Palette& palette) {
  if (header.colour == PngColourType::Grey || header.colour == PngColourType::GreyAlpha)
    return "a grey image has a PLTE chunk";
  if (length == 0 || length % 3 != 0 || length / 3 > 256)
    return "the PLTE chunk has a length that is no palette";
  palette.count = length / 3;
  if (header.colour == PngColourType::Palette && palette.count > (1u << header.depth))
    return "the palette has more entries than the bit depth can index";
  for (uint32_t i = 0; i < palette.count; ++i)
    palette.colours[i] = Bgra(data[3 * i], data[3 * i + 1], data[3 * i + 2], 255);
  return nullptr;
}

const char* ReadTransparency(const uint8_t* data,
                             uint32_t length,
                             const Header& header,
                             bool has_palette,
                             Palette& palette,
                             ColourKey& key) {
  // A key is compared with the samples at the file's bit depth: one beyond their range matches no pixel, as
  // with GDI+ under Wine.
  switch (header.colour) {
    case PngColourType::Palette:
      if (!has_palette)
        return "the tRNS chunk comes before the PLTE chunk";
      if (length > palette.count)
        return "the tRNS chunk has more entries than the palette";
      for (uint32_t i = 0; i < length; ++i)
        palette.colours[i] = (palette.colours[i] & 0x00FFFFFFu) | (uint32_t{data[i]} << 24);
      return nullptr;
    case PngColourType::Grey:
      if (length != 2)
        return "the tRNS chunk has the wrong length";
      key.grey = ReadBig16(data);
      break;
    case PngColourType::Rgb:
      if (length != 6)
        return "the tRNS chunk has the wrong length";
      key.red = ReadBig16(data);
      key.green = ReadBig16(data + 2);
      key.blue = ReadBig16(data + 4);
      break;
    default:
      return "an image with an alpha channel has a tRNS chunk";
  }
  key.present = true;
  return nullptr;
}

struct Chunks {
  Header header;
  Palette palette;
  ColourKey key;
  bool transparency = false;
  size_t first_data = 0;  // where the first IDAT chunk starts in the file
  size_t compressed_size = 0;
};

// The data of the IDAT chunks from the first one on, which follow one another and whose CRCs matched.
class DataChunks : public ZlibPieces {
 public:
  DataChunks(const uint8_t* bytes, size_t at) : bytes_(bytes), at_(at) {}

  bool Next(ZlibPiece& piece) override {
    if (!SameType(bytes_ + at_ + 4, "IDAT"))
      return false;
    piece.size = ReadBig32(bytes_ + at_);
    piece.data = bytes_ + at_ + 8;
    at_ += piece.size + 12;
    return true;
  }

 private:
  const uint8_t* bytes_;
  size_t at_;
};

const char* ReadChunks(const uint8_t* bytes, size_t size, Chunks& chunks) {
  enum class Data { Before, Inside, After };
  Data data_state = Data::Before;
  bool has_header = false;
  bool has_palette = false;
  size_t pos = sizeof kSignature;
  for (;;) {
    if (size - pos < 12)
      return "the file ends before its IEND chunk";
    const uint32_t length = ReadBig32(bytes + pos);
    if (length > 0x7FFFFFFFu)
      return "a chunk is longer than PNG allows";
    if (length > size - pos - 12)
      return "the file ends inside a chunk";
    const uint8_t* type = bytes + pos + 4;
    const uint8_t* data = type + 4;
    for (int i = 0; i < 4; ++i) {
      const uint8_t letter = static_cast<uint8_t>(type[i] | 0x20);
      if (letter < 'a' || letter > 'z')
        return "a chunk's type is not four letters";
    }
    if (crc32(0, type, length + 4) != ReadBig32(data + length))
      return "a chunk's CRC does not match its bytes";
    pos += size_t{length} + 12;

    if (!has_header) {
      if (!SameType(type, "IHDR"))
        return "the file does not start with an IHDR chunk";
      if (const char* error = ReadHeader(data, length, chunks.header))
        return error;
      has_header = true;
      continue;
    }
    const bool is_data = SameType(type, "IDAT");
    if (data_state == Data::Inside && !is_data)
      data_state = Data::After;
    if (is_data) {
      if (data_state == Data::After)
        return "the IDAT chunks do not follow one another";
      if (chunks.header.colour == PngColourType::Palette && !has_palette)
        return "a palette image has no PLTE chunk before its data";
      if (data_state == Data::Before)
        chunks.first_data = pos - length - 12;
      data_state = Data::Inside;
      chunks.compressed_size += length;
    } else if (SameType(type, "IEND")) {
      if (length != 0)
        return "the IEND chunk is not empty";
      break;
    } else if (SameType(type, "IHDR")) {
      return "the file has a second IHDR chunk";
    } else if (SameType(type, "PLTE")) {
      if (has_palette)
        return "the file has a second PLTE chunk";
      if (data_state != Data::Before || chunks.transparency)
        return "the PLTE chunk comes after the image data or tRNS";
      if (const char* error = ReadPalette(data, length, chunks.header, chunks.palette))
        return error;
      has_palette = true;
    } else if (SameType(type, "tRNS")) {
      if (chunks.transparency)
        return "the file has a second tRNS chunk";
      if (data_state != Data::Before)
        return "the tRNS chunk comes after the image data";
      if (const char* error = ReadTransparency(data, length, chunks.header, has_palette, chunks.palette, chunks.key))
        return error;
      chunks.transparency = true;
    } else if ((type[0] & 0x20) == 0) {
      return "the file has a critical chunk this decoder does not know";
    }
  }
  if (data_state == Data::Before)
    return "the file has no IDAT chunk";
  return nullptr;
}

const char* DecodeImage(const uint8_t* bytes, size_t size, PngImage& image) {
  Chunks chunks;
  if (const char* error = ReadChunks(bytes, size, chunks))
    return error;
  const Header& header = chunks.header;
  const Pass* passes = header.interlaced ? kAdam7 : kWhole;
  const size_t pass_count = header.interlaced ? std::size(kAdam7) : std::size(kWhole);

  // Each non-empty pass is its rows, each a filter byte and the row's bytes.
  size_t raw_size = 0;
  size_t widest = 0;
  for (size_t p = 0; p < pass_count; ++p) {
    const uint32_t across = Extent(header.width, passes[p].x0, passes[p].dx);
    const uint32_t down = Extent(header.height, passes[p].y0, passes[p].dy);
    if (across == 0 || down == 0)
      continue;
    const size_t row = RowBytes(header, across);
    widest = std::max(widest, row);
    raw_size += (row + 1) * down;
  }
  if (raw_size > MaxInflatedSize(chunks.compressed_size))
    return "the compressed data ends early";  // and no memory is taken for what it claims

  // A whole image's rows inflate into the end of its pixels' own memory, made `slack` bytes longer: output
  // row y, written at 4 w y, then never reaches raw row y, which the row after it still reads, as long as
  // the slack is at least k raw rows less 4 w (k - 1) for every k = h - y. Where that slack would be large
  // (interlaced images, whose passes spread over every row, and deep RGB) the rows get memory of their own.
  const size_t width = header.width;
  const size_t height = header.height;
  const size_t raw_row = RowBytes(header, header.width) + 1;
  const size_t slack = raw_row <= 4 * width ? raw_row : height * (raw_row - 4 * width) + 4 * width;
  const bool in_place = !header.interlaced && slack <= 4 * width + height;
  std::unique_ptr<uint8_t[]> own;
  uint8_t* raw = nullptr;
  if (in_place) {
    image.pixels.assign((4 * width * height + slack + 3) / 4, 0);
    raw = reinterpret_cast<uint8_t*>(image.pixels.data() + image.pixels.size()) - raw_size;
  } else {
    own.reset(new uint8_t[raw_size]);  // not cleared: the inflating fills every byte or fails
    raw = own.get();
  }
  DataChunks data(bytes, chunks.first_data);
  if (const char* error = InflateZlib(data, raw, raw_size))
    return error;
  if (!in_place)
    image.pixels.assign(width * height, 0);

  const std::vector<uint8_t> zeros(widest, 0);
  const RowExpander expander(header, chunks.palette, chunks.key);
  // The distance of a byte from the same byte of the pixel before it (one byte for packed samples).
  const size_t step = std::max(1, header.channels * header.depth / 8);
  uint8_t* cursor = raw;
  for (size_t p = 0; p < pass_count; ++p) {
    const Pass& pass = passes[p];
    const uint32_t across = Extent(header.width, pass.x0, pass.dx);
    const uint32_t down = Extent(header.height, pass.y0, pass.dy);
    if (across == 0 || down == 0)
      continue;
    const size_t row_bytes = RowBytes(header, across);
    const uint8_t* above = zeros.data();
    for (uint32_t y = 0; y < down; ++y) {
      uint8_t* row = cursor + 1;
      if (!Unfilter(cursor[0], row, above, row_bytes, step))
        return "a row has an unknown filter type";
      uint32_t* out = image.pixels.data() + size_t{pass.y0 + y * pass.dy} * header.width + pass.x0;
      if (!expander.Expand(row, across, out, pass.dx))
        return "a pixel's palette index is beyond the palette";
      above = row;
      cursor = row + row_bytes;
    }
  }
  image.pixels.resize(width * height);
  image.width = static_cast<int>(header.width);
  image.height = static_cast<int>(header.height);
  image.bit_depth = header.depth;
  image.colour_type = header.colour;
  image.has_alpha =
      chunks.transparency || header.colour == PngColourType::GreyAlpha || header.colour == PngColourType::Rgba;
  return nullptr;
}

}  // namespace

bool IsPng(const void* data, size_t size) {
  return data && size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

PngDecoding DecodePng(const void* data, size_t size) {
  PngDecoding result;
  if (!IsPng(data, size)) {
    result.error = "the bytes are no PNG file";
    return result;
  }
  const char* error = nullptr;
  try {
    error = DecodeImage(static_cast<const uint8_t*>(data), size, result.image);
  } catch (const std::bad_alloc&) {
    error = "there is not enough memory for the image";
  }
  if (error) {
    result.image = PngImage();
    result.error = error;
  }
  return result;
}

}  // namespace platform
