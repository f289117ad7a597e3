#include "platform/png_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/png_fixtures.h"
#include "platform/zlib_stream.h"

namespace {

using platform::DecodePng;
using platform::PngDecoding;

using Bytes = std::vector<uint8_t>;

Bytes BytesOf(const png_fixtures::Good& file) {
  return Bytes(file.bytes, file.bytes + file.size);
}

const png_fixtures::Good& GoodFile(const std::string& name) {
  for (const auto& file : png_fixtures::kGoodFiles) {
    if (name == file.name)
      return file;
  }
  throw std::invalid_argument("no fixture " + name);
}

// Where the decoded pixels first differ from the expected ones, for a message shorter than the pixels.
std::string FirstDifference(const std::vector<uint32_t>& pixels, const uint32_t* expected, int width) {
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i] != expected[i]) {
      char text[96];
      std::snprintf(text, sizeof text, "pixel (%d, %d) is %08x, not %08x", static_cast<int>(i % width),
                    static_cast<int>(i / width), pixels[i], expected[i]);
      return text;
    }
  }
  return "";
}

// A chunk as a file holds it, with the CRC worked out bit by bit (not with the decoder's table).
Bytes Chunk(const char* type, const Bytes& data) {
  Bytes out = {static_cast<uint8_t>(data.size() >> 24), static_cast<uint8_t>(data.size() >> 16),
               static_cast<uint8_t>(data.size() >> 8), static_cast<uint8_t>(data.size())};
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 4; i < out.size(); ++i) {
    crc ^= out[i];
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  crc ^= 0xFFFFFFFFu;
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<uint8_t>(crc >> shift));
  return out;
}

struct Parts {
  Bytes header_chunk;  // signature and IHDR as the file has them
  Bytes compressed;    // the IDAT chunks' data joined
};

Parts Split(const Bytes& file) {
  Parts parts;
  parts.header_chunk.assign(file.begin(), file.begin() + 8 + 25);
  for (size_t pos = 8; pos + 12 <= file.size();) {
    const size_t length =
        (size_t{file[pos]} << 24) | (size_t{file[pos + 1]} << 16) | (size_t{file[pos + 2]} << 8) | file[pos + 3];
    if (std::memcmp(&file[pos + 4], "IDAT", 4) == 0)
      parts.compressed.insert(parts.compressed.end(), &file[pos + 8], &file[pos + 8] + length);
    pos += length + 12;
  }
  return parts;
}

// The file with `compressed` as its data, in IDAT chunks cut where `cuts` says.
Bytes WithCompressed(const Parts& parts, const Bytes& compressed, const std::vector<size_t>& cuts = {}) {
  Bytes out = parts.header_chunk;
  size_t from = 0;
  for (size_t to : cuts) {
    const Bytes data = Chunk("IDAT", Bytes(compressed.begin() + from, compressed.begin() + to));
    out.insert(out.end(), data.begin(), data.end());
    from = to;
  }
  const Bytes data = Chunk("IDAT", Bytes(compressed.begin() + from, compressed.end()));
  const Bytes end = Chunk("IEND", {});
  out.insert(out.end(), data.begin(), data.end());
  out.insert(out.end(), end.begin(), end.end());
  return out;
}

TEST(PngDecoderTest, GoodFilesGiveThePixelsTheyWereMadeOf) {
  for (const auto& file : png_fixtures::kGoodFiles) {
    const PngDecoding decoding = DecodePng(file.bytes, file.size);
    ASSERT_TRUE(decoding.Ok()) << file.name << ": " << decoding.error;
    const platform::PngImage& image = decoding.image;
    EXPECT_EQ(image.width, file.width) << file.name;
    EXPECT_EQ(image.height, file.height) << file.name;
    EXPECT_EQ(image.bit_depth, file.bit_depth) << file.name;
    EXPECT_EQ(static_cast<int>(image.colour_type), file.colour_type) << file.name;
    EXPECT_EQ(image.has_alpha, file.has_alpha) << file.name;
    ASSERT_EQ(image.pixels.size(), static_cast<size_t>(file.width) * static_cast<size_t>(file.height)) << file.name;
    EXPECT_EQ(FirstDifference(image.pixels, file.pixels, file.width), "") << file.name;
  }
}

TEST(PngDecoderTest, DamagedFilesFailWithTheirReason) {
  for (const auto& file : png_fixtures::kDamagedFiles) {
    const PngDecoding decoding = DecodePng(file.bytes, file.size);
    EXPECT_FALSE(decoding.Ok()) << file.name;
    EXPECT_EQ(decoding.error, file.reason) << file.name;
    EXPECT_TRUE(decoding.image.pixels.empty()) << file.name;
    EXPECT_EQ(decoding.image.width, 0) << file.name;
  }
}

// Cut anywhere before its end, a file is refused; the sanitisers watch every read on the way.
TEST(PngDecoderTest, EveryCutOfAFileFails) {
  for (const char* name : {"rgba 16 interlaced", "palette 4 interlaced", "several IDAT chunks"}) {
    const Bytes file = BytesOf(GoodFile(name));
    ASSERT_TRUE(DecodePng(file.data(), file.size()).Ok()) << name;
    for (size_t size = 0; size < file.size(); ++size) {
      const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
      EXPECT_FALSE(DecodePng(cut.data(), cut.size()).Ok()) << name << " cut to " << size << " bytes";
    }
  }
}

// The compressed data cut anywhere, in a file that is whole otherwise, is truncated data, whatever the
// zeros read past its end would decode to.
TEST(PngDecoderTest, EveryCutOfTheCompressedDataEndsEarly) {
  for (const char* name : {"every block type in one stream", "dynamic block", "stored blocks", "fixed block",
                           "one distance code of one bit", "grey 16 interlaced"}) {
    const Parts parts = Split(BytesOf(GoodFile(name)));
    ASSERT_TRUE(
        DecodePng(WithCompressed(parts, parts.compressed).data(), WithCompressed(parts, parts.compressed).size()).Ok())
        << name;
    for (size_t size = 0; size < parts.compressed.size(); ++size) {
      const Bytes file = WithCompressed(parts, Bytes(parts.compressed.begin(), parts.compressed.begin() + size));
      EXPECT_EQ(DecodePng(file.data(), file.size()).error, "the compressed data ends early")
          << name << " cut to " << size << " bytes";
    }
  }
}

// However the stream is cut into IDAT chunks (empty ones too), it decodes to the same pixels: also where
// it goes on past the image's bytes or has bytes after its end.
TEST(PngDecoderTest, TheDataDecodesTheSameInChunksCutAnywhere) {
  for (const char* name : {"dynamic block", "stored blocks", "more data than the image", "bytes after the stream"}) {
    const png_fixtures::Good& good = GoodFile(name);
    const Parts parts = Split(BytesOf(good));
    const size_t size = parts.compressed.size();
    for (size_t cut = 0; cut <= size; ++cut) {
      for (const std::vector<size_t>& cuts : {std::vector<size_t>{cut}, std::vector<size_t>{cut, cut, size}}) {
        const Bytes file = WithCompressed(parts, parts.compressed, cuts);
        const PngDecoding decoding = DecodePng(file.data(), file.size());
        ASSERT_TRUE(decoding.Ok()) << name << " cut at " << cut << ": " << decoding.error;
        EXPECT_EQ(FirstDifference(decoding.image.pixels, good.pixels, good.width), "") << name << " cut at " << cut;
      }
    }
  }
}

TEST(PngDecoderTest, TellsPngBytesByTheirSignature) {
  const Bytes png = BytesOf(GoodFile("grey 8"));
  EXPECT_TRUE(platform::IsPng(png.data(), png.size()));
  EXPECT_TRUE(platform::IsPng(png.data(), 8));
  EXPECT_FALSE(platform::IsPng(png.data(), 7));
  EXPECT_FALSE(platform::IsPng(nullptr, 0));
  const uint8_t gif[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
  EXPECT_FALSE(platform::IsPng(gif, sizeof gif));
  EXPECT_EQ(DecodePng(gif, sizeof gif).error, "the bytes are no PNG file");
}

// A stream that holds more than the buffer fills the buffer and writes nothing past it.
TEST(ZlibStreamTest, NeverWritesPastTheBuffer) {
  const Parts parts = Split(BytesOf(GoodFile("more data than the image")));
  const size_t rows = 5 * (1 + 7 * 3);  // the fixture's 7 x 5 RGB rows with their filter bytes
  for (size_t capacity : {size_t{0}, size_t{1}, rows / 2, rows}) {
    Bytes out(capacity + 64, 0xA5);
    EXPECT_EQ(platform::InflateZlib(parts.compressed.data(), parts.compressed.size(), out.data(), capacity), nullptr)
        << capacity;
    EXPECT_EQ(Bytes(out.begin() + static_cast<std::ptrdiff_t>(capacity), out.end()), Bytes(64, 0xA5)) << capacity;
  }
  Bytes whole(rows + 40);
  ASSERT_EQ(platform::InflateZlib(parts.compressed.data(), parts.compressed.size(), whole.data(), whole.size()),
            nullptr);
  EXPECT_EQ(Bytes(whole.end() - 40, whole.end()), Bytes(40, 1)) << "the stream's own bytes past the image";
  Bytes more(rows + 41);
  EXPECT_STREQ(platform::InflateZlib(parts.compressed.data(), parts.compressed.size(), more.data(), more.size()),
               "the compressed data ends before the image does");
}

}  // namespace
