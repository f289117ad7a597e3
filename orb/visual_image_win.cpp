#include "orb/visual_image_win.h"

#include "orb/buffered_paint_win.h"
#include "orb/gdi_alpha_win.h"
#include "orb/picture_drawing_win.h"
#include "orb/visual_image_layout.h"

namespace orb {

using platform::Bitmap;
using platform::Rect;

namespace {

// The graphic as a 32-bit bitmap mirrored as asked, for drawing into an ordinary rectangle.
Bitmap MirroredCopy(const platform::Graphic& graphic, bool flip_x, bool flip_y) {
  // Works on a copy so that the shown picture itself stays unmirrored. A graphic that is neither a
  // bitmap nor a decoded picture leaves the copy empty.
  Bitmap copy;
  if (const auto* bitmap = dynamic_cast<const Bitmap*>(&graphic)) {
    copy = *bitmap;
  } else if (const auto* picture = dynamic_cast<const platform::Picture*>(&graphic)) {
    PictureToBitmap(copy, *picture);
  }
  if (!copy.Empty()) {
    // The stride is negative because the rows lie bottom-up in memory: ScanLine(0) is the top row,
    // and the row below it starts RowBytes() earlier.
    MirrorPixels(copy.ScanLine(0), -copy.RowBytes(), copy.Width(), copy.Height(), copy.BitsPerPixel() / 8, flip_x,
                 flip_y);
  }
  return copy;
}

// Casting a null pointer gives null, so null and other graphic types both return nullptr, which
// SetPicture stores as no picture.
std::unique_ptr<platform::Graphic> CopyOf(const platform::Graphic* graphic) {
  if (const auto* bitmap = dynamic_cast<const Bitmap*>(graphic))
    return std::make_unique<Bitmap>(*bitmap);
  if (const auto* picture = dynamic_cast<const platform::Picture*>(graphic))
    return std::make_unique<platform::Picture>(*picture);
  return nullptr;
}

// Whether the picture blends by per-pixel alpha of its own.
bool HasOwnAlpha(const platform::Graphic& graphic) {
  if (const auto* bitmap = dynamic_cast<const Bitmap*>(&graphic))
    return bitmap->Format() == platform::PixelFormat::Bits32 && bitmap->Alpha() != platform::AlphaFormat::Ignored;
  if (const auto* picture = dynamic_cast<const platform::Picture*>(&graphic))
    return picture->HasAlpha();
  return false;
}

}  // namespace

void OrbImageGif::SetEnable(bool value) {
  enable_ = value;
  // Without an owner the object is a plain set of values, and without a GIF there is nothing to
  // apply them to yet; PictureChanged applies them when one arrives.
  if (owner_ && owner_->HoldsGif())
    owner_->ApplyGifSettings();
}

void OrbImageGif::SetAnimationSpeed(int value) {
  animation_speed_ = value;
  if (owner_ && owner_->HoldsGif() && enable_) {
    // Applying the settings once disabled and once enabled restarts the animation at the new
    // speed. If it is disabled already, the value is just stored until the settings are next
    // applied.
    enable_ = false;
    owner_->ApplyGifSettings();
    enable_ = true;
    owner_->ApplyGifSettings();
  }
}

void OrbImageGif::Assign(const OrbImageGif& source) {
  if (&source == this)
    return;
  enable_ = source.enable_;
  animation_speed_ = source.animation_speed_;
}

OrbImage::OrbImage(platform::Component* owner)
    : CustomControl(owner), gif_settings_(this), gif_animation_([this] { InvalidateControl(); }) {
  SetBounds(0, 0, 150, 100);
  SetParentColor(true);
  // Every pixel comes from the buffer; erasing first would only flicker.
  SetControlStyle(ControlStyle() | platform::StyleOpaque);
}

OrbImage::~OrbImage() {
  // Detaches the animation while the picture and the control still exist, since its callback
  // invalidates this object.
  gif_animation_.Attach(nullptr);
}

void OrbImage::SetPicture(const platform::Graphic* picture) {
  SetPicture(CopyOf(picture));
}

void OrbImage::SetPicture(std::unique_ptr<platform::Graphic> picture) {
  // Must come before the assignment, which destroys the picture the animation may still point to.
  gif_animation_.Attach(nullptr);
  picture_ = std::move(picture);
  PictureChanged();
}

void OrbImage::LoadFromFile(const std::wstring& path) {
  // Decoding comes first, so a file that raises an error leaves the old picture and its animation
  // in place.
  std::unique_ptr<platform::Picture> picture = platform::Picture::FromFile(path);
  gif_animation_.Attach(nullptr);
  picture_ = std::move(picture);
  PictureChanged();
}

void OrbImage::SetDrawMode(TDrawMode value) {
  draw_mode_ = value;
  InvalidateControl();
}

void OrbImage::SetOpacity(uint8_t value) {
  opacity_ = value;
  InvalidateControl();
}

void OrbImage::SetSmooth(bool value) {
  smooth_ = value;
  Invalidate();
}

void OrbImage::SetFlipX(bool value) {
  flip_x_ = value;
  Invalidate();
}

void OrbImage::SetFlipY(bool value) {
  flip_y_ = value;
  Invalidate();
}

void OrbImage::SetInflationValue(int value) {
  inflation_ = value;
  InvalidateControl();
}

void OrbImage::SetRotationAngle(int value) {
  rotation_angle_ = value;
  InvalidateControl();
}

void OrbImage::SetTransparent(bool value) {
  if (value == transparent_)
    return;
  transparent_ = value;
  PictureChanged();
}

void OrbImage::SetTransparentGraphic(bool value) {
  transparent_graphic_ = value;
  PictureChanged();
}

void OrbImage::SetDrawCache(bool value) {
  if (value == draw_cache_)
    return;
  draw_cache_ = value;
  UpdateCache();
}

void OrbImage::SetGifSettings(const OrbImageGif& value) {
  gif_settings_.Assign(value);
  ApplyGifSettings();
}

void OrbImage::SetAutoSize(bool value) {
  if (value == auto_size_)
    return;
  auto_size_ = value;
  // Switching on fits the control to the picture at once; switching off keeps the current bounds.
  if (auto_size_)
    PictureChanged();
}

void OrbImage::SetGlassPaint(bool value) {
  glass_paint_ = value;
  Invalidate();
}

platform::Canvas& OrbImage::Canvas() {
  if (!picture_ || picture_->Empty()) {
    gif_animation_.Attach(nullptr);
    picture_ = std::make_unique<Bitmap>(Width(), Height());
    PictureChanged();
  }
  auto* bitmap = dynamic_cast<Bitmap*>(picture_.get());
  if (!bitmap)
    throw EInvalidOperation("Can only modify an image if it contains a bitmap");
  return bitmap->GetCanvas();
}

platform::Canvas& OrbImage::CachedCanvas() {
  return cache_ ? cache_->GetCanvas() : Canvas();
}

void OrbImage::InvalidateControl() {
  Invalidate();
  // Update paints now instead of waiting for the next paint message, which needs an existing
  // window handle.
  if (HandleAllocated())
    Update();
}

void OrbImage::Inflate(int up, int right, int down, int lft) {
  SetBoundsRect(InflateBounds(BoundsRect(), up, right, down, lft));
}

bool OrbImage::HoldsGif() const {
  const auto* picture = dynamic_cast<const platform::Picture*>(picture_.get());
  return picture && picture->Format() == platform::PictureFormat::Gif;
}

void OrbImage::PictureChanged() {
  const bool has_picture = picture_ && !picture_->Empty();
  // Resizing comes first because the rectangles and the coverage test below use the control's
  // final width and height.
  if (auto_size_ && has_picture) {
    SetBoundsRect(AutoSizeBounds(BoundsRect(), picture_->Width(), picture_->Height(), Alignment()));
  }
  if (has_picture) {
    const auto* picture = dynamic_cast<const platform::Picture*>(picture_.get());
    const bool icon = picture && picture->Format() == platform::PictureFormat::Icon;
    picture_transparent_ = icon || transparent_graphic_ || HasOwnAlpha(*picture_);
    const std::vector<Rect> rects = GetDrawRects();
    const Rect whole = Rect::FromSize(0, 0, Width(), Height());
    const Rect& first = rects.front();
    // In a control of 150 by 100, a first rectangle from (0, 0) to (150, 100) covers it. One from
    // (25, 0) to (125, 100) does not, as background shows at both sides.
    const bool covers = first.Left <= whole.Left && first.Top <= whole.Top && first.Right >= whole.Right &&
                        first.Bottom >= whole.Bottom;
    opaque_ = !picture_transparent_ && covers && opacity_ == 255;
  } else {
    picture_transparent_ = false;
    opaque_ = false;
  }
  // Paint sets drawing_, so a change made while painting does not request yet another paint.
  if (!drawing_)
    Invalidate();
  ApplyGifSettings();
}

void OrbImage::ApplyGifSettings() {
  if (!HoldsGif())
    return;
  // HoldsGif has already checked the type, so the static cast is valid.
  auto* picture = static_cast<platform::Picture*>(picture_.get());
  if (gif_animation_.Picture() != picture)
    gif_animation_.Attach(picture);
  // The speed is set before animation is switched on, so it starts at the right pace.
  gif_animation_.SetSpeed(gif_settings_.AnimationSpeed());
  gif_animation_.SetAnimate(gif_settings_.Enable());
}

void OrbImage::UpdateCache() {
  if (draw_cache_) {
    if (!cache_)
      cache_ = std::make_unique<Bitmap>(0, 0, platform::PixelFormat::Bits32);
    // Only the size is settled here; the picture gets into the cache during Paint.
    cache_->SetSize(Width(), Height());
  } else {
    cache_.reset();
  }
}

void OrbImage::Resized() {
  CustomControl::Resized();
  if (draw_cache_)
    UpdateCache();
}

std::vector<Rect> OrbImage::GetDrawRects() const {
  // Zero picture sizes make ImageDrawRects return the whole control rectangle, so the list is not
  // empty here either.
  if (!picture_)
    return ImageDrawRects(Width(), Height(), 0, 0, draw_mode_);
  return ImageDrawRects(Width(), Height(), picture_->Width(), picture_->Height(), draw_mode_);
}

void OrbImage::DrawPicture(platform::Canvas& canvas, uint8_t opacity, bool to_cache) const {
  if (!picture_ || picture_->Empty())
    return;
  std::vector<Rect> rects = GetDrawRects();
  InflateAndFlip(rects, inflation_, flip_x_, flip_y_);
  // Sharp scaling takes GDI+'s high quality, smooth its high-quality bilinear filter.
  const bool high_quality = !smooth_;
  const bool own_frames = gif_settings_.Enable() && !to_cache;
  Bitmap mirrored;
  // One mirrored copy serves every rectangle, so a layout with many tiles mirrors the pixels only
  // once.
  if (flip_x_ || flip_y_)
    mirrored = MirroredCopy(*picture_, flip_x_, flip_y_);
  for (const Rect& reversed : rects) {
    // With flip_x, a rectangle from 0 to 150 arrives as Left 150, Right 0. Unreverse restores 0 to
    // 150 and sets FlipX, which selects the mirrored copy, so the drawing calls get ordinary
    // bounds.
    const MirroredRect target = Unreverse(reversed);
    const platform::Graphic* source = target.FlipX || target.FlipY ? &mirrored : picture_.get();
    if (own_frames) {
      DrawGraphicAlpha(canvas, target.Bounds, source, opacity);
    } else {
      DrawGraphicGDIP(canvas, target.Bounds, source, high_quality, opacity);
    }
  }
}

void OrbImage::PaintOnGlass(platform::Canvas& canvas, const Rect& first) {
  TBufferedPaint buffer(canvas.Handle(), first);
  // Without a buffered device context the picture is drawn straight onto the canvas instead.
  if (!buffer.Dc()) {
    DrawPicture(canvas, opacity_, false);
    return;
  }
  platform::Canvas buffered(buffer.Dc());
  DrawPicture(buffered, 255, false);
  // The device context belongs to the buffered paint, so the canvas must let go of it before being
  // destroyed.
  buffered.SetHandle(nullptr);
  buffer.SetAlpha(first, 255);
}

void OrbImage::Paint() {
  // Restores the previous flag value however Paint ends, including by an exception; otherwise
  // PictureChanged would stop requesting repaints.
  struct Drawing {
    bool& flag;
    bool saved;
    ~Drawing() { flag = saved; }
  } drawing{drawing_, drawing_};
  drawing_ = true;

  if (buffer_.Format() != platform::PixelFormat::Bits32)
    buffer_.SetPixelFormat(platform::PixelFormat::Bits32);
  buffer_.SetAlphaFormat(platform::AlphaFormat::Ignored);
  buffer_.SetSize(Width(), Height());
  platform::Canvas& target = buffer_.GetCanvas();
  target.Brush().SetStyle(platform::BrushStyle::Solid);
  target.Brush().SetColor(platform::ColorToRgb(Color()));
  // The buffer is kept between paints, so refilling it removes the last frame, which would
  // otherwise show around and through the new one.
  target.FillRect(Rect::FromSize(0, 0, Width(), Height()));

  const bool partial_alpha = picture_ && HasOwnAlpha(*picture_);
  if (glass_paint_ && picture_ && !picture_->Empty() && !partial_alpha) {
    PaintOnGlass(target, GetDrawRects().front());
  } else {
    DrawPicture(target, opacity_, false);
  }
  if (draw_cache_ && cache_)
    DrawPicture(cache_->GetCanvas(), opacity_, true);

  // The qualifier matters: OrbImage::Canvas hides the base method and returns the canvas of the
  // picture's own bitmap, so an unqualified call would draw the frame into the picture.
  CustomControl::Canvas().Draw(0, 0, buffer_);
}

}  // namespace orb
