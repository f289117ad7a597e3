#pragma once
// Inflating a zlib stream into a buffer whose size the caller knows in advance (a picture's rows, say).

#include <cstddef>
#include <cstdint>

namespace platform {

// Inflates the zlib stream of `size` bytes at `data` into the `capacity` bytes at `out`; nullptr when every
// one of them was filled, else a short English reason. Nothing is ever written past `capacity`: what the
// stream holds beyond it is not decoded, and its Adler-32 is then not checked (it covers bytes never
// decoded); a stream that ends exactly there has its Adler-32 checked. Bytes after the stream are ignored.
const char* InflateZlib(const uint8_t* data, size_t size, uint8_t* out, size_t capacity);

// The most bytes a zlib stream of `size` bytes can inflate to: 258 for every two bits (a match of the
// longest length, its length and distance codes of one bit each).
inline constexpr uint64_t MaxInflatedSize(size_t size) {
  return uint64_t{size} * 1032;
}

// The Adler-32 of `size` bytes, continuing from `adler` (1 for the first bytes).
uint32_t Adler32(uint32_t adler, const uint8_t* data, size_t size);

}  // namespace platform
