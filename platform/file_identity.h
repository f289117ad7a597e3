#pragma once
// What a file or folder is on disk, whatever name reached it: its volume and its index on that volume.

#include <cstdint>

namespace platform {

struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool known = false;  // false when the file could not be opened

  friend bool operator==(const FileIdentity& a, const FileIdentity& b) {
    return a.known && b.known && a.volume == b.volume && a.index == b.index;
  }
};

}  // namespace platform
