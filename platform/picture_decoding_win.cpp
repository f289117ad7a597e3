#include "platform/picture_decoding_win.h"

#include <exception>
#include <system_error>

#include "platform/gdiplus_api_win.h"
#include "platform/png_decoder.h"

namespace platform {

PictureDecoding::PictureDecoding(const void* data, size_t size) {
  // GDI+ starts on the caller's thread, the one that ends it; the worker only decodes. A PNG needs none.
  if (!IsPng(data, size))
    GetGdiplus();
  auto decode = [data, size] { return Picture::FromBytes(data, size); };
  try {
    result_ = std::async(std::launch::async, decode);
  } catch (const std::system_error&) {
    // No thread to spare: the picture is decoded when it is taken.
    result_ = std::async(std::launch::deferred, decode);
  }
}

PictureDecoding::~PictureDecoding() {
  if (result_.valid())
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
