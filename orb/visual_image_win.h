#pragma once
// OrbImage: a picture control. Shows a bitmap or any picture the platform decodes (PNG, JPEG, GIF, BMP,
// icons), placed by a draw mode, with constant opacity, mirror flips, an inflation margin, smooth or sharp
// scaling, an optional off-screen copy of what it drew, and GIF animation settings in OrbImageGif.
// It paints through a buffer of its own over its parent's colour, so the picture blends with what is below.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "orb/gif_animation_win.h"
#include "orb/picture_layout.h"
#include "platform/bitmap_win.h"
#include "platform/custom_control_win.h"
#include "platform/picture_win.h"

namespace orb {

class OrbImage;

// Raised when an image is asked for something its picture cannot do.
class EInvalidOperation : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// GIF animation settings; they reach the owner's picture whenever they change.
class OrbImageGif {
 public:
  explicit OrbImageGif(OrbImage* owner = nullptr) : owner_(owner) {}

  OrbImage* Owner() const { return owner_; }
  bool Enable() const { return enable_; }
  void SetEnable(bool value);
  int AnimationSpeed() const { return animation_speed_; }
  // Percent of the picture's own pace; a running animation restarts at the new speed.
  void SetAnimationSpeed(int value);
  // Takes the settings, not the owner.
  void Assign(const OrbImageGif& source);

 private:
  OrbImage* owner_;
  bool enable_ = false;
  int animation_speed_ = 100;
};

class OrbImage : public platform::CustomControl {
 public:
  explicit OrbImage(platform::Component* owner);
  ~OrbImage() override;

  // The shown picture, or nullptr. Setting copies the given one (a bitmap or a decoded picture).
  const platform::Graphic* Picture() const { return picture_.get(); }
  void SetPicture(const platform::Graphic* picture);
  // Takes a picture nobody else needs, without the copy (a decoded picture can be large).
  void SetPicture(std::unique_ptr<platform::Graphic> picture);
  // Raises platform::OsError when the file cannot be read or decoded.
  void LoadFromFile(const std::wstring& path);

  TDrawMode DrawMode() const { return draw_mode_; }
  void SetDrawMode(TDrawMode value);
  uint8_t Opacity() const { return opacity_; }
  void SetOpacity(uint8_t value);
  bool Smooth() const { return smooth_; }
  void SetSmooth(bool value);
  bool FlipX() const { return flip_x_; }
  void SetFlipX(bool value);
  bool FlipY() const { return flip_y_; }
  void SetFlipY(bool value);
  int InflationValue() const { return inflation_; }
  void SetInflationValue(int value);
  // Kept for the designer; the picture is drawn unrotated.
  int RotationAngle() const { return rotation_angle_; }
  void SetRotationAngle(int value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  bool TransparentGraphic() const { return transparent_graphic_; }
  void SetTransparentGraphic(bool value);
  bool DrawCache() const { return draw_cache_; }
  void SetDrawCache(bool value);
  OrbImageGif& GifSettings() { return gif_settings_; }
  // Takes a copy of the settings; the caller keeps its object.
  void SetGifSettings(const OrbImageGif& value);
  bool IncrementalDisplay() const { return incremental_display_; }
  void SetIncrementalDisplay(bool value) { incremental_display_ = value; }
  // Sizes the control to the picture (in place of the container's sizing to its children, which an image
  // has none of).
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool value);
  // Painting through a composition surface: pictures without alpha are drawn into an off-screen buffer
  // whose alpha is made opaque, so the surface does not show through them.
  bool GlassPaint() const { return glass_paint_; }
  void SetGlassPaint(bool value);

  // The picture's bitmap canvas; an empty picture first becomes a bitmap of the control's size. Raises
  // EInvalidOperation when the picture is not a bitmap.
  platform::Canvas& Canvas();
  // The cache bitmap's canvas while the cache exists, else Canvas().
  platform::Canvas& CachedCanvas();
  bool CacheExists() const { return cache_ != nullptr; }
  const platform::Bitmap* Cache() const { return cache_.get(); }
  // What the last paint drew, the size of the control.
  const platform::Bitmap& Buffer() const { return buffer_; }
  // True when the picture covers the whole control without transparency.
  bool Opaque() const { return opaque_; }
  const TGifAnimation& GifAnimation() const { return gif_animation_; }

  void InvalidateControl();
  // Grows the bounds outward: top up by `up`, left by `lft`, height by up + down, width by right + lft.
  void Inflate(int up, int right, int down, int lft);

  void PictureChanged();
  void ApplyGifSettings();
  void UpdateCache();

 protected:
  void Paint() override;
  void Resized() override;

 private:
  friend class OrbImageGif;
  bool HoldsGif() const;
  std::vector<platform::Rect> GetDrawRects() const;
  void DrawPicture(platform::Canvas& canvas, uint8_t opacity, bool to_cache) const;
  void PaintOnGlass(platform::Canvas& canvas, const platform::Rect& first);

  std::unique_ptr<platform::Graphic> picture_;
  TDrawMode draw_mode_ = TDrawMode::CenterFit;
  uint8_t opacity_ = 255;
  bool smooth_ = true;
  bool flip_x_ = false;
  bool flip_y_ = false;
  int inflation_ = 0;
  int rotation_angle_ = 0;
  bool transparent_ = true;
  bool transparent_graphic_ = false;
  bool picture_transparent_ = false;
  bool draw_cache_ = false;
  bool incremental_display_ = false;
  bool auto_size_ = false;
  bool glass_paint_ = false;
  bool drawing_ = false;
  bool opaque_ = false;
  OrbImageGif gif_settings_;
  std::unique_ptr<platform::Bitmap> cache_;
  platform::Bitmap buffer_;
  TGifAnimation gif_animation_;
};

}  // namespace orb
