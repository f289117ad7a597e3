#pragma once
// FXBlurMaterial: a control that imitates the translucent backdrop of current Windows. It paints the piece of
// the (blurred) wallpaper or of a blurred screenshot that lies behind it on screen and lays a white or black
// tint over it. All instances share three desktop-sized images; each cuts out the piece under its own
// screen position, and repaints when its form moves.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "lyra/controls/blur_material_rules.h"
#include "lyra/forms/controls_win.h"
#include "lyra/theme/color_sets.h"
#include "platform/bitmap_win.h"
#include "platform/timer_win.h"

namespace lyra {

// Where the shared images come from: the system (the default), or a stand-in of the tests.
class FXBlurSource {
 public:
  virtual ~FXBlurSource() = default;
  virtual platform::Rect VirtualDesktop() = 0;
  virtual int32_t WallpaperStamp() = 0;
  // The desktop window (which shows the wallpaper) at the desktop's size; false when there is none.
  virtual bool CaptureWallpaper(platform::Bitmap& Image, const platform::Rect& Desktop) = 0;
  virtual bool CaptureScreen(platform::Bitmap& Image, const platform::Rect& Desktop) = 0;
  virtual std::chrono::steady_clock::time_point Now() = 0;
};

// Installs the source of the shared images and drops the images built so far; nullptr brings back the system.
void SetBlurSource(std::shared_ptr<FXBlurSource> Source);

// The operations of the unit.
std::wstring WallpaperPath(int Index, bool ForceMain);
int32_t WallpaperStamp();
// A new bitmap with the content of the top-level window titled `Title`; empty when there is none.
void CaptureWindowImage(platform::Bitmap& Bitmap, const std::wstring& Title);
// -2 the virtual desktop, -1 the primary monitor, otherwise that monitor.
void CaptureScreenImage(platform::Bitmap& Bitmap, int Monitor);
void BuildWallpaperImages();
void BuildScreenshotImage();

class FXBlurMaterial : public FXWindowsControl {
 public:
  explicit FXBlurMaterial(platform::Component* AOwner);
  ~FXBlurMaterial() override;

  FXBlurVersion Version() const { return version_; }
  void SetVersion(FXBlurVersion Value);
  FXGlassRefreshMode RefreshMode() const { return refresh_mode_; }
  void SetRefreshMode(FXGlassRefreshMode Value);
  bool EnableTinting() const { return enable_tinting_; }
  void SetEnableTinting(bool Value);
  int DarkTintOpacity() const { return dark_tint_opacity_; }
  void SetDarkTintOpacity(int Value);
  int WhiteTintOpacity() const { return white_tint_opacity_; }
  void SetWhiteTintOpacity(int Value);
  FXColorSets& CustomColors() { return *custom_colors_; }
  // Takes the given set's colours.
  void SetCustomColors(const FXColorSets& Value);
  const FXColorSet& DrawColors() const { return *draw_colors_; }

  // Refreshes the shared image of the current Version when it is stale, then redraws.
  void SyncroniseImage();
  void RebuildImage();
  TColor Background() override { return draw_colors_->BackGround; }

 protected:
  void PaintBuffer() override;
  void UpdateColors() override;
  void InteractionStateChanged(FXControlState) override {}
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 private:
  void PaintBackdrop();

  FXBlurVersion version_ = FXBlurVersion::WallpaperBlurred;
  FXGlassRefreshMode refresh_mode_ = FXGlassRefreshMode::Automatic;
  bool enable_tinting_ = true;
  int dark_tint_opacity_ = 75;
  int white_tint_opacity_ = 200;
  std::unique_ptr<FXColorSets> custom_colors_;
  std::unique_ptr<FXColorSet> draw_colors_;
  platform::Bitmap piece_;
  std::unique_ptr<platform::Timer> tick_;  // last: stopped and freed before the colour sets
};

}  // namespace lyra
