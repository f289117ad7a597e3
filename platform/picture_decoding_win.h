#pragma once
// A picture decoded on a worker thread while the caller goes on with other work (building a window, say),
// and taken when it is needed. A PNG, which our own decoder reads faster than a thread starts, is decoded
// when it is taken, on the caller's thread.

#include <cstddef>
#include <future>
#include <memory>

#include "platform/picture_win.h"

namespace platform {

class PictureDecoding {
 public:
  // Starts decoding `size` bytes at `data`, which stay valid until the picture is taken or this is freed.
  PictureDecoding(const void* data, size_t size);
  // Waits for a worker's decoding that was not taken; one deferred to the taking never runs.
  ~PictureDecoding();
  PictureDecoding(const PictureDecoding&) = delete;
  PictureDecoding& operator=(const PictureDecoding&) = delete;

  // Waits for the picture; nullptr when the bytes could not be decoded, and for every later call.
  std::unique_ptr<Picture> Take();

 private:
  std::future<std::unique_ptr<Picture>> result_;
};

}  // namespace platform
