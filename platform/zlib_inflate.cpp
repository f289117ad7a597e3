#include "platform/zlib_inflate.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr const char kTruncated[] = "the compressed data ends early";
constexpr const char kEndsShort[] = "the compressed data ends before the image does";

constexpr int kMaxCodeBits = 15;
constexpr int kLiteralRootBits = 10;
constexpr int kDistanceRootBits = 8;
constexpr int kCodeLengthRootBits = 7;
constexpr int kEndOfBlock = 256;

constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                        33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block sends the lengths of its code-length code.
constexpr uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// The bits of the stream, least significant first as deflate packs them. Past the end it reads zero bytes
// and counts them, so that a stream that needed them is told apart from one that did not.
class BitReader {
 public:
  BitReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  // At least 56 bits in the buffer afterwards (a symbol, its extra bits, a distance and its own need 48).
  void Refill() {
    if (count_ >= 56)
      return;
    if (size_ - pos_ >= 8) {
      uint64_t word = 0;
      for (int i = 7; i >= 0; --i)
        word = (word << 8) | data_[pos_ + static_cast<size_t>(i)];
      const int bytes = (63 - count_) >> 3;
      bits_ |= word << count_;
      count_ += bytes * 8;
      bits_ &= (uint64_t{1} << count_) - 1;  // the bytes not taken are read again next time
      pos_ += static_cast<size_t>(bytes);
      return;
    }
    while (count_ < 56) {
      uint64_t byte = 0;
      if (pos_ < size_)
        byte = data_[pos_++];
      else
        ++padding_;
      bits_ |= byte << count_;
      count_ += 8;
    }
  }

  uint32_t Peek() const { return static_cast<uint32_t>(bits_); }
  void Drop(int n) {
    bits_ >>= n;
    count_ -= n;
  }
  // `n` bits (at most 32), after a Refill that brought them.
  uint32_t Take(int n) {
    const uint32_t value = static_cast<uint32_t>(bits_ & ((uint64_t{1} << n) - 1));
    Drop(n);
    return value;
  }

  // Whether some of the zeros read past the end were used.
  bool Overrun() const { return padding_ * 8 > static_cast<size_t>(count_); }

  // Drops the bits up to the next byte and hands the whole bytes still buffered back to the input, so that
  // a stored block is read straight from it. False when that position lies past the end.
  bool AlignToInput() {
    Drop(count_ & 7);
    if (Overrun())
      return false;
    pos_ -= static_cast<size_t>(count_ >> 3) - padding_;
    bits_ = 0;
    count_ = 0;
    padding_ = 0;
    return true;
  }
  const uint8_t* Input() const { return data_ + pos_; }
  size_t InputLeft() const { return size_ - pos_; }
  void SkipInput(size_t n) { pos_ += n; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  uint64_t bits_ = 0;
  int count_ = 0;
  size_t padding_ = 0;
};

// A canonical Huffman code as lookup tables: the first `root` bits of the stream index the root table;
// an entry there either is a symbol or points to a second table indexed by the bits after them.
// An entry: bits 0-3 the bits it uses (0 for a pattern that is no code), bit 4 set for a pointer,
// bits 8-11 a second table's index bits, bits 16-31 the symbol or the second table's offset.
class Huffman {
 public:
  enum class Gaps { None, OneShortCode, OneShortCodeOrNone };

  // nullptr when the lengths (0 for an unused symbol) make a code that `gaps` accepts, else why not.
  // A code may leave patterns unused only as deflate allows: one code of one bit, or (distances) no code.
  const char* Build(const uint8_t* lengths, int count, int root, Gaps gaps) {
    root_ = root;
    int per_length[kMaxCodeBits + 1] = {};
    for (int i = 0; i < count; ++i)
      ++per_length[lengths[i]];
    per_length[0] = 0;
    int left = 1;
    int codes = 0;
    for (int len = 1; len <= kMaxCodeBits; ++len) {
      left = (left << 1) - per_length[len];
      if (left < 0)
        return "a Huffman code has more codes than its lengths allow";
      codes += per_length[len];
    }
    if (left > 0) {
      const bool one_short = codes == 1 && per_length[1] == 1 && gaps != Gaps::None;
      const bool none = codes == 0 && gaps == Gaps::OneShortCodeOrNone;
      if (!one_short && !none)
        return "a Huffman code leaves patterns unused";
    }

    int first_code[kMaxCodeBits + 1] = {};
    for (int len = 1, code = 0; len <= kMaxCodeBits; ++len) {
      code = (code + per_length[len - 1]) << 1;
      first_code[len] = code;
    }
    const int root_size = 1 << root;
    std::array<uint8_t, 1 << kLiteralRootBits> sub_bits{};
    int next[kMaxCodeBits + 1];
    std::copy(std::begin(first_code), std::end(first_code), next);
    for (int symbol = 0; symbol < count; ++symbol) {
      const int len = lengths[symbol];
      if (len <= root)
        continue;
      const uint32_t reversed = Reverse(static_cast<uint32_t>(next[len]++), len);
      uint8_t& bits = sub_bits[reversed & static_cast<uint32_t>(root_size - 1)];
      bits = std::max(bits, static_cast<uint8_t>(len - root));
    }
    size_t total = static_cast<size_t>(root_size);
    for (int prefix = 0; prefix < root_size; ++prefix) {
      if (sub_bits[static_cast<size_t>(prefix)] > 0)
        total += size_t{1} << sub_bits[static_cast<size_t>(prefix)];
    }
    entries_.assign(total, 0);
    uint32_t offset = static_cast<uint32_t>(root_size);
    for (int prefix = 0; prefix < root_size; ++prefix) {
      const uint32_t bits = sub_bits[static_cast<size_t>(prefix)];
      if (bits == 0)
        continue;
      entries_[static_cast<size_t>(prefix)] = (offset << 16) | (bits << 8) | kPointer | static_cast<uint32_t>(root);
      offset += uint32_t{1} << bits;
    }

    std::copy(std::begin(first_code), std::end(first_code), next);
    for (int symbol = 0; symbol < count; ++symbol) {
      const int len = lengths[symbol];
      if (len == 0)
        continue;
      const uint32_t reversed = Reverse(static_cast<uint32_t>(next[len]++), len);
      if (len <= root) {
        for (uint32_t index = reversed; index < static_cast<uint32_t>(root_size); index += uint32_t{1} << len)
          entries_[index] = (static_cast<uint32_t>(symbol) << 16) | static_cast<uint32_t>(len);
      } else {
        const uint32_t pointer = entries_[reversed & static_cast<uint32_t>(root_size - 1)];
        const uint32_t base = pointer >> 16;
        const uint32_t size = uint32_t{1} << ((pointer >> 8) & 15);
        const int rest = len - root;
        for (uint32_t index = reversed >> root; index < size; index += uint32_t{1} << rest)
          entries_[base + index] = (static_cast<uint32_t>(symbol) << 16) | static_cast<uint32_t>(rest);
      }
    }
    return nullptr;
  }

  // The next symbol, or -1 for a pattern that is no code. Needs 15 bits buffered.
  int Decode(BitReader& reader) const {
    uint32_t bits = reader.Peek();
    uint32_t entry = entries_[bits & ((1u << root_) - 1)];
    if (entry & kPointer) {
      reader.Drop(root_);
      bits >>= root_;
      entry = entries_[(entry >> 16) + (bits & ((1u << ((entry >> 8) & 15)) - 1))];
    }
    const int used = static_cast<int>(entry & 15);
    if (used == 0)
      return -1;
    reader.Drop(used);
    return static_cast<int>(entry >> 16);
  }

 private:
  static constexpr uint32_t kPointer = 0x10;

  static uint32_t Reverse(uint32_t code, int len) {
    uint32_t reversed = 0;
    for (int i = 0; i < len; ++i, code >>= 1)
      reversed = (reversed << 1) | (code & 1);
    return reversed;
  }

  int root_ = 0;
  std::vector<uint32_t> entries_;
};

struct FixedCodes {
  Huffman literals;
  Huffman distances;
  FixedCodes() {
    uint8_t lengths[288];
    std::fill(lengths, lengths + 144, uint8_t{8});
    std::fill(lengths + 144, lengths + 256, uint8_t{9});
    std::fill(lengths + 256, lengths + 280, uint8_t{7});
    std::fill(lengths + 280, lengths + 288, uint8_t{8});
    literals.Build(lengths, 288, kLiteralRootBits, Huffman::Gaps::None);
    std::fill(lengths, lengths + 32, uint8_t{5});
    distances.Build(lengths, 32, kDistanceRootBits, Huffman::Gaps::None);
  }
};

const FixedCodes& Fixed() {
  static const FixedCodes codes;
  return codes;
}

class Inflater {
 public:
  Inflater(const uint8_t* data, size_t size, uint8_t* out, size_t capacity)
      : reader_(data, size), begin_(out), out_(out), end_(out + capacity) {}

  const char* Run() {
    bool last = false;
    while (!last) {
      reader_.Refill();
      last = reader_.Take(1) != 0;
      const uint32_t type = reader_.Take(2);
      const char* error = nullptr;
      if (type == 0) {
        error = Stored();
      } else if (type == 1) {
        error = Codes(Fixed().literals, Fixed().distances);
      } else if (type == 2) {
        error = Dynamic();
      } else {
        error = "a compressed block has an unknown type";
      }
      if (reader_.Overrun())
        return kTruncated;
      if (error)
        return error;
      if (full_)
        return nullptr;  // what follows the image's bytes is not decoded
    }
    if (out_ != end_)
      return kEndsShort;
    if (!reader_.AlignToInput() || reader_.InputLeft() < 4)
      return kTruncated;
    const uint8_t* sum = reader_.Input();
    const uint32_t expected = (uint32_t{sum[0]} << 24) | (uint32_t{sum[1]} << 16) | (uint32_t{sum[2]} << 8) | sum[3];
    if (Adler32(1, begin_, static_cast<size_t>(end_ - begin_)) != expected)
      return "the decompressed data does not match its Adler-32";
    return nullptr;
  }

 private:
  const char* Stored() {
    if (!reader_.AlignToInput() || reader_.InputLeft() < 4)
      return kTruncated;
    const uint8_t* header = reader_.Input();
    const size_t length = header[0] | (size_t{header[1]} << 8);
    const size_t check = header[2] | (size_t{header[3]} << 8);
    if ((length ^ 0xFFFF) != check)
      return "a stored block's length does not match its complement";
    reader_.SkipInput(4);
    if (reader_.InputLeft() < length)
      return kTruncated;
    const size_t room = static_cast<size_t>(end_ - out_);
    const size_t copied = std::min(length, room);
    if (copied > 0)
      std::memcpy(out_, reader_.Input(), copied);
    out_ += copied;
    reader_.SkipInput(length);
    full_ = length > room;
    return nullptr;
  }

  const char* Dynamic() {
    const int literal_count = static_cast<int>(reader_.Take(5)) + 257;
    const int distance_count = static_cast<int>(reader_.Take(5)) + 1;
    const int code_length_count = static_cast<int>(reader_.Take(4)) + 4;
    if (literal_count > 286 || distance_count > 30)
      return "a compressed block declares more codes than deflate has";
    uint8_t code_lengths[19] = {};
    for (int i = 0; i < code_length_count; ++i) {
      reader_.Refill();
      code_lengths[kCodeLengthOrder[i]] = static_cast<uint8_t>(reader_.Take(3));
    }
    if (const char* error = code_length_code_.Build(code_lengths, 19, kCodeLengthRootBits, Huffman::Gaps::None))
      return error;

    uint8_t lengths[286 + 30] = {};
    const int total = literal_count + distance_count;
    for (int i = 0; i < total;) {
      reader_.Refill();
      if (reader_.Overrun())
        return kTruncated;
      const int symbol = code_length_code_.Decode(reader_);
      if (symbol < 0)
        return "a code length is not in its code";
      if (symbol < 16) {
        lengths[i++] = static_cast<uint8_t>(symbol);
        continue;
      }
      uint8_t value = 0;
      int repeat = 0;
      if (symbol == 16) {
        if (i == 0)
          return "a code length repeats with none before it";
        value = lengths[i - 1];
        repeat = 3 + static_cast<int>(reader_.Take(2));
      } else if (symbol == 17) {
        repeat = 3 + static_cast<int>(reader_.Take(3));
      } else {
        repeat = 11 + static_cast<int>(reader_.Take(7));
      }
      if (repeat > total - i)
        return "a code length repeats past the last code";
      std::fill(lengths + i, lengths + i + repeat, value);
      i += repeat;
    }
    if (lengths[kEndOfBlock] == 0)
      return "a compressed block has no end-of-block code";
    if (const char* error = literals_.Build(lengths, literal_count, kLiteralRootBits, Huffman::Gaps::OneShortCode))
      return error;
    if (const char* error = distances_.Build(lengths + literal_count, distance_count, kDistanceRootBits,
                                             Huffman::Gaps::OneShortCodeOrNone))
      return error;
    return Codes(literals_, distances_);
  }

  const char* Codes(const Huffman& literals, const Huffman& distances) {
    for (;;) {
      reader_.Refill();
      if (reader_.Overrun())
        return kTruncated;
      const int symbol = literals.Decode(reader_);
      if (symbol < 0)
        return "a compressed symbol is not in its code";
      if (symbol < kEndOfBlock) {
        if (out_ == end_) {
          full_ = true;
          return nullptr;
        }
        *out_++ = static_cast<uint8_t>(symbol);
        continue;
      }
      if (symbol == kEndOfBlock)
        return nullptr;
      const int length_code = symbol - 257;
      if (length_code >= 29)
        return "a compressed block uses a length code deflate does not have";
      if (out_ == end_) {
        full_ = true;
        return nullptr;
      }
      const size_t length = kLengthBase[length_code] + reader_.Take(kLengthExtra[static_cast<size_t>(length_code)]);
      const int distance_code = distances.Decode(reader_);
      if (distance_code < 0)
        return "a compressed distance is not in its code";
      if (distance_code >= 30)
        return "a compressed block uses a distance code deflate does not have";
      const size_t distance =
          kDistanceBase[distance_code] + reader_.Take(kDistanceExtra[static_cast<size_t>(distance_code)]);
      if (distance > static_cast<size_t>(out_ - begin_))
        return "a compressed match reaches before the start of the data";
      const size_t room = static_cast<size_t>(end_ - out_);
      const size_t copied = std::min(length, room);
      const uint8_t* from = out_ - distance;
      if (distance >= copied) {
        std::memcpy(out_, from, copied);
      } else if (distance == 1) {
        std::memset(out_, *from, copied);
      } else {
        for (size_t i = 0; i < copied; ++i)
          out_[i] = from[i];
      }
      out_ += copied;
      if (length > room) {
        full_ = true;
        return nullptr;
      }
    }
  }

  BitReader reader_;
  uint8_t* begin_;
  uint8_t* out_;
  uint8_t* end_;
  bool full_ = false;
  Huffman code_length_code_;
  Huffman literals_;
  Huffman distances_;
};

}  // namespace

uint32_t Adler32(uint32_t adler, const uint8_t* data, size_t size) {
  // A machine word of bytes at a time, without a chain through every byte: byte k of word w (of n) adds to
  // b its value times W (n - w) - k, for words of W bytes, which is W times the running sum of the word
  // sums, less k times the sum of column k. The columns add up in 16-bit lanes, which 256 words cannot
  // overflow, and nothing of a block passes 32 bits.
  using Word = size_t;
  constexpr size_t kBytes = sizeof(Word);
  constexpr Word kOnes = ~Word{0} / 0xFFFF;  // 1 in every 16-bit lane
  constexpr Word kLow = kOnes * 0xFF;
  constexpr size_t kWords = 256;
  constexpr uint32_t kModulus = 65521;
  uint32_t a = adler & 0xFFFF;
  uint32_t b = adler >> 16;
  while (size >= kBytes) {
    const size_t words = std::min(size / kBytes, kWords);
    Word even = 0;         // columns 0, 2, 4... in lanes
    Word odd = 0;          // columns 1, 3, 5...
    uint32_t sums = 0;     // of the words so far
    uint32_t running = 0;  // of `sums` after each word
    for (size_t w = 0; w < words; ++w, data += kBytes) {
      Word word = 0;
      for (size_t k = kBytes; k-- > 0;)
        word = (word << 8) | data[k];
      const Word low = word & kLow;
      const Word high = (word >> 8) & kLow;
      even += low;
      odd += high;
      sums += static_cast<uint32_t>(((low + high) * kOnes) >> (8 * kBytes - 16));
      running += sums;
    }
    uint32_t columns = 0;
    for (size_t lane = 0; lane < kBytes / 2; ++lane) {
      columns += static_cast<uint32_t>((even >> (16 * lane)) & 0xFFFF) * static_cast<uint32_t>(2 * lane);
      columns += static_cast<uint32_t>((odd >> (16 * lane)) & 0xFFFF) * static_cast<uint32_t>(2 * lane + 1);
    }
    const uint32_t whole = static_cast<uint32_t>(kBytes * words);
    b = (b + whole * a + static_cast<uint32_t>(kBytes) * running - columns) % kModulus;
    a = (a + sums) % kModulus;
    size -= kBytes * words;
  }
  for (size_t i = 0; i < size; ++i) {
    a += data[i];
    b += a;
  }
  return ((b % kModulus) << 16) | (a % kModulus);
}

const char* InflateZlib(const uint8_t* data, size_t size, uint8_t* out, size_t capacity) {
  if (size < 2)
    return kTruncated;
  const uint32_t method = data[0];
  const uint32_t flags = data[1];
  if ((method & 15) != 8 || (method >> 4) > 7)
    return "the compressed data is not deflate with a window of at most 32 KB";
  if (((method << 8) | flags) % 31 != 0)
    return "the compressed data's header check fails";
  if (flags & 0x20)
    return "the compressed data needs a preset dictionary";
  Inflater inflater(data + 2, size - 2, out, capacity);
  return inflater.Run();
}

}  // namespace platform
