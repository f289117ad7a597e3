#pragma once
// A zlib stream, whole or in pieces (a PNG's IDAT chunks), inflated by zlib into a buffer whose size the
// caller knows in advance (a picture's rows, say), with a short English reason for what fails.

#include <cstddef>
#include <cstdint>

namespace platform {

struct ZlibPiece {
  const uint8_t* data = nullptr;
  size_t size = 0;
};

// The pieces of one stream, in order.
class ZlibPieces {
 public:
  virtual ~ZlibPieces() = default;
  // False when there is no piece left.
  virtual bool Next(ZlibPiece& piece) = 0;
};

// Inflates the stream that the pieces make one after the other into the `capacity` bytes at `out`; nullptr
// when every one of them was filled, else a short English reason. Nothing is ever written past `capacity`:
// what the stream holds beyond it is not decoded, and its Adler-32 is then not checked (it covers bytes
// never decoded); a stream that ends exactly there has its Adler-32 checked. Bytes after the stream are
// ignored. Throws std::bad_alloc when zlib finds no memory for its state.
const char* InflateZlib(ZlibPieces& pieces, uint8_t* out, size_t capacity);

// The same for a stream in one piece.
const char* InflateZlib(const uint8_t* data, size_t size, uint8_t* out, size_t capacity);

// The most bytes a zlib stream of `size` bytes can inflate to: 258 for every two bits (a match of the
// longest length, its length and distance codes of one bit each).
inline constexpr uint64_t MaxInflatedSize(size_t size) {
  return uint64_t{size} * 1032;
}

}  // namespace platform
