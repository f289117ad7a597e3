#include "platform/picture_decoding_win.h"

#include <chrono>
#include <exception>
#include <system_error>

#include "platform/gdiplus_api_win.h"
#include "platform/png_decoder.h"

namespace platform {

PictureDecoding::PictureDecoding(const void* data, size_t size) {
  auto decode = [data, size] { return Picture::FromBytes(data, size); };
  // A PNG decodes in less time than a thread takes to start, and under Wine a thread costs the process
  // about a megabyte while it lives: a PNG is decoded when it is taken.
  if (IsPng(data, size)) {
    result_ = std::async(std::launch::deferred, decode);
    return;
  }
  // GDI+ starts on the caller's thread, the one that ends it; the worker only decodes.
  GetGdiplus();
  try {
    result_ = std::async(std::launch::async, decode);
  } catch (const std::system_error&) {
    // No thread to spare: the picture is decoded when it is taken.
    result_ = std::async(std::launch::deferred, decode);
  }
}

PictureDecoding::~PictureDecoding() {
  // A worker still decoding is waited for; a decoding deferred to the taking is not run for nothing.
  if (result_.valid() && result_.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
    result_.wait();
}

std::unique_ptr<Picture> PictureDecoding::Take() {
  if (!result_.valid())
    return nullptr;
  try {
    return result_.get();
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace platform
