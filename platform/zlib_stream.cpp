#include "platform/zlib_stream.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <utility>

namespace platform {
namespace {

constexpr const char kTruncated[] = "the compressed data ends early";

// zlib tells what is wrong only in its message texts; each is given in this program's words. Where one of
// its texts covers several faults, so does ours.
const char* ReasonOf(const char* message) {
  static constexpr struct {
    const char* zlib;
    const char* ours;
  } kReasons[] = {
      {"incorrect header check", "the compressed data's header check fails"},
      {"unknown compression method", "the compressed data is not deflate with a window of at most 32 KB"},
      {"invalid window size", "the compressed data is not deflate with a window of at most 32 KB"},
      {"invalid block type", "a compressed block has an unknown type"},
      {"invalid stored block lengths", "a stored block's length does not match its complement"},
      {"too many length or distance symbols", "a compressed block declares more codes than deflate has"},
      {"invalid code lengths set", "a compressed block's code-length code is no Huffman code"},
      {"invalid bit length repeat", "a code length repeats with none before it or past the last code"},
      {"invalid code -- missing end-of-block", "a compressed block has no end-of-block code"},
      {"invalid literal/lengths set", "a compressed block's literal and length code is no Huffman code"},
      {"invalid distances set", "a compressed block's distance code is no Huffman code"},
      {"invalid literal/length code", "a compressed block holds an invalid literal or length code"},
      {"invalid distance code", "a compressed block holds an invalid distance code"},
      {"invalid distance too far back", "a compressed match reaches before the start of the data"},
      {"incorrect data check", "the decompressed data does not match its Adler-32"},
  };
  for (const auto& reason : kReasons) {
    if (message && std::strcmp(message, reason.zlib) == 0)
      return reason.ours;
  }
  return "the compressed data is damaged";
}

class Inflater {
 public:
  Inflater() {
    if (inflateInit(&stream_) != Z_OK)
      throw std::bad_alloc();  // its only failure for a library of the version it was built with
  }
  ~Inflater() { inflateEnd(&stream_); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  z_stream& Stream() { return stream_; }

 private:
  z_stream stream_{};
};

// The next piece that holds bytes.
bool NextWithBytes(ZlibPieces& pieces, ZlibPiece& piece) {
  while (pieces.Next(piece)) {
    if (piece.size > 0)
      return true;
  }
  return false;
}

class OnePiece : public ZlibPieces {
 public:
  explicit OnePiece(ZlibPiece piece) : piece_(piece) {}
  bool Next(ZlibPiece& piece) override {
    piece = piece_;
    return !std::exchange(taken_, true);
  }

 private:
  ZlibPiece piece_;
  bool taken_ = false;
};

}  // namespace

const char* InflateZlib(ZlibPieces& pieces, uint8_t* out, size_t capacity) {
  Inflater inflater;
  z_stream& z = inflater.Stream();
  uint8_t no_room = 0;  // zlib wants somewhere to write even when there is no room
  uint8_t* next_out = out && capacity > 0 ? out : &no_room;
  size_t out_left = capacity;
  ZlibPiece in;
  ZlibPiece ahead;
  bool more = NextWithBytes(pieces, ahead);
  int result = Z_OK;
  for (;;) {
    if (in.size == 0 && more) {
      in = ahead;
      more = NextWithBytes(pieces, ahead);
    }
    const uInt in_given = static_cast<uInt>(std::min<size_t>(in.size, UINT_MAX));
    const uInt out_given = static_cast<uInt>(std::min<size_t>(out_left, UINT_MAX));
    z.next_in = const_cast<Bytef*>(in.data);
    z.avail_in = in_given;
    z.next_out = next_out;
    z.avail_out = out_given;
    // With all the rest in hand zlib keeps no window of its own for a stream that ends in this call.
    const bool last = !more && in_given == in.size && out_given == out_left;
    result = inflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
    const size_t consumed = in_given - z.avail_in;
    const size_t produced = out_given - z.avail_out;
    in.data += consumed;
    in.size -= consumed;
    next_out += produced;
    out_left -= produced;
    if (result != Z_OK && result != Z_BUF_ERROR)
      break;
    if (consumed == 0 && produced == 0)
      break;  // stuck: no input left, or no room left
  }
  switch (result) {
    case Z_STREAM_END:
      return out_left == 0 ? nullptr : "the compressed data ends before the image does";
    case Z_NEED_DICT:
      return "the compressed data needs a preset dictionary";
    case Z_DATA_ERROR:
      return ReasonOf(z.msg);
    case Z_MEM_ERROR:
      throw std::bad_alloc();
    case Z_OK:
    case Z_BUF_ERROR:
      break;
    default:
      return "the compressed data is damaged";
  }
  // Stuck with every byte filled and input left (a piece is taken before it is needed, so none is left
  // unless this one has bytes): the stream goes on past the buffer, and is not decoded further. Stuck
  // otherwise: the input ran out first.
  return out_left == 0 && in.size > 0 ? nullptr : kTruncated;
}

const char* InflateZlib(const uint8_t* data, size_t size, uint8_t* out, size_t capacity) {
  OnePiece piece({data, size});
  return InflateZlib(piece, out, capacity);
}

}  // namespace platform
