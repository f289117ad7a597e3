#pragma once
// A decoded picture file (PNG with alpha, JPEG, GIF with its frames, BMP, icons). PNG is decoded by our
// own decoder (platform/png_decoder): through GDI+ it would load the imaging component and its companions
// for the rest of the run. The other formats are read through GDI+. The pixels are decoded once, on
// loading; the picture holds no GDI+ object afterwards.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphic.h"

namespace platform {

class Bitmap;

enum class PictureFormat { Bmp, Png, Jpeg, Gif, Icon, Other };

class Picture : public Graphic {
 public:
  // Raise OsError when the data cannot be read or decoded.
  static std::unique_ptr<Picture> FromBytes(const void* data, size_t size);
  static std::unique_ptr<Picture> FromFile(const std::wstring& path);
  static std::unique_ptr<Picture> FromIcon(HICON icon);

  PictureFormat Format() const { return format_; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Draw(Canvas& canvas, const Rect& rect) const override;

  // Whether the decoded image carries an alpha channel or transparent palette entries (for a PNG: an
  // alpha channel or a tRNS chunk).
  bool HasAlpha() const { return has_alpha_; }
  // Bits per sample of the file (8 for most; 16 for deep PNGs; 1, 2 or 4 for small palettes and greys).
  int BitDepth() const { return bit_depth_; }

  int FrameCount() const { return static_cast<int>(frames_.size()); }
  int ActiveFrame() const { return active_; }
  void SetActiveFrame(int frame);     // clamped to the frames there are
  int FrameDelayMs(int frame) const;  // 0 when the file gives none

  // Straight (not premultiplied) pixels of the active frame, top row first, bytes B, G, R, A.
  const uint32_t* Pixels() const { return frames_[static_cast<size_t>(active_)].pixels.data(); }

  // A 32-bit bitmap of the active frame with straight or premultiplied alpha (c * a / 255, truncated).
  void ToBitmap32(Bitmap& bitmap, bool premultiply) const;
  // The plain conversion: 24-bit without alpha, else 32-bit premultiplied.
  void AssignTo(Bitmap& bitmap) const;

 private:
  struct Frame {
    std::vector<uint32_t> pixels;
    int delay_ms = 0;
  };

  Picture() = default;
  static std::unique_ptr<Picture> FromPng(const void* data, size_t size);

  PictureFormat format_ = PictureFormat::Other;
  int width_ = 0;
  int height_ = 0;
  bool has_alpha_ = false;
  int bit_depth_ = 8;
  std::vector<Frame> frames_;
  int active_ = 0;
};

}  // namespace platform
