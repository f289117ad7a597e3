/*
 * Paints a control's background from a desktop-sized image of the wallpaper or the screen, so that
 * the control looks like glass. SyncroniseImage asks whether the image for the current version is
 * stale, rebuilds it through the installed FXBlurSource if so, and requests a redraw;
 * PaintBackdrop then cuts out the piece under the control and tints it. The images, their stamps
 * and the building flag are shared by every material, so one control's rebuild serves them all.
 */
#include "lyra/controls/blur_material_win.h"

#include <windows.h>

#include <utility>

#include "lyra/core/file_utils_win.h"
#include "lyra/drawing/blur_functions_win.h"
#include "lyra/drawing/gdi_win.h"
#include "lyra/forms/control_types.h"
#include "lyra/theme/theme_manager.h"

namespace lyra {

namespace {

class SystemBlurSource : public FXBlurSource {
 public:
  // Left and top are negative when a monitor lies left of or above the primary one.
  platform::Rect VirtualDesktop() override {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return platform::Rect::FromSize(left, top, GetSystemMetrics(SM_CXVIRTUALSCREEN),
                                    GetSystemMetrics(SM_CYVIRTUALSCREEN));
  }
  // The qualified name reaches the free function; unqualified, the member would call itself.
  int32_t WallpaperStamp() override { return lyra::WallpaperStamp(); }
  bool CaptureWallpaper(platform::Bitmap& Image, const platform::Rect& Desktop) override {
    CaptureWindowImage(Image, L"Program Manager");
    if (Image.Empty())
      return false;
    // The image must have the desktop's size, because PaintBackdrop looks up pieces in desktop
    // coordinates.
    Image.SetSize(Desktop.Width(), Desktop.Height());
    return true;
  }
  bool CaptureScreen(platform::Bitmap& Image, const platform::Rect&) override {
    CaptureScreenImage(Image, -2);
    return !Image.Empty();
  }
  std::chrono::steady_clock::time_point Now() override { return std::chrono::steady_clock::now(); }
};

// The images every blur material shares, built on demand and kept for the life of the process.
struct SharedImages {
  platform::Bitmap blurred_wallpaper;
  platform::Bitmap wallpaper;
  platform::Bitmap screenshot;
  bool wallpaper_built = false;
  // Compared only once wallpaper_built is set.
  int32_t stamp = -1;
  bool screenshot_built = false;
  std::chrono::steady_clock::time_point screenshot_time{};
  bool building = false;  // a paint meanwhile takes the plain background
  std::shared_ptr<FXBlurSource> source = std::make_shared<SystemBlurSource>();
};

SharedImages& Shared() {
  static SharedImages images;
  return images;
}

// Raises the building flag for a block and lowers it even when the block throws. It keeps no
// count, so scopes must not be nested.
class BuildingScope {
 public:
  BuildingScope() { Shared().building = true; }
  ~BuildingScope() { Shared().building = false; }
};

// Answers null for None, which PaintBackdrop treats like an empty image.
const platform::Bitmap* ImageOf(FXBlurVersion Version) {
  switch (Version) {
    case FXBlurVersion::WallpaperBlurred:
      return &Shared().blurred_wallpaper;
    case FXBlurVersion::Wallpaper:
      return &Shared().wallpaper;
    case FXBlurVersion::Screenshot:
      return &Shared().screenshot;
    case FXBlurVersion::None:
      break;
  }
  return nullptr;
}

void CopyScreenArea(platform::Bitmap& Bitmap, const platform::Rect& Area) {
  Bitmap = platform::Bitmap(Area.Width(), Area.Height(), platform::PixelFormat::Bits24);
  if (Bitmap.Empty())
    return;
  HDC screen = GetDC(nullptr);
  if (!screen)
    return;
  BitBlt(Bitmap.GetCanvas().Handle(), 0, 0, Area.Width(), Area.Height(), screen, Area.Left, Area.Top, SRCCOPY);
  ReleaseDC(nullptr, screen);
}

struct MonitorSearch {
  int wanted = 0;
  int seen = 0;
  platform::Rect found;
  bool ok = false;
};

// Counts monitors in enumeration order. For wanted = 1 the first call returns TRUE to go on, and
// the second stores its rectangle and returns FALSE to stop.
BOOL CALLBACK FindMonitor(HMONITOR, HDC, LPRECT Rect, LPARAM Data) {
  auto* search = reinterpret_cast<MonitorSearch*>(Data);
  if (search->seen++ != search->wanted)
    return TRUE;
  search->found = {Rect->left, Rect->top, Rect->right, Rect->bottom};
  search->ok = true;
  return FALSE;
}

}  // namespace

void SetBlurSource(std::shared_ptr<FXBlurSource> Source) {
  SharedImages& s = Shared();
  // A null source restores the system one. The images came from the old source, so they are
  // dropped and the built flags cleared, which makes the next SyncroniseImage rebuild.
  s.source = Source ? std::move(Source) : std::make_shared<SystemBlurSource>();
  s.blurred_wallpaper = platform::Bitmap();
  s.wallpaper = platform::Bitmap();
  s.screenshot = platform::Bitmap();
  s.wallpaper_built = s.screenshot_built = false;
  s.stamp = -1;
}

std::wstring WallpaperPath(int Index, bool ForceMain) {
  // A size of zero or more counts as an existing file.
  return WallpaperFileName(lyra::GetUserFolder(TUserFolder::AppData), GetWindowsVersion(), Index, ForceMain,
                           [](const std::wstring& path) { return GetFileSize(path) >= 0; });
}

int32_t WallpaperStamp() {
  // Probes the numbered file for 999 and, from Windows 8 on, falls back to the main file's size
  // when it is missing.
  return static_cast<int32_t>(GetFileSize(WallpaperPath(999, false)));
}

void CaptureWindowImage(platform::Bitmap& Bitmap, const std::wstring& Title) {
  // Emptied first, so a window that is not found leaves an empty image for the caller to test.
  Bitmap = platform::Bitmap();
  HWND window = FindWindowW(nullptr, Title.c_str());
  RECT r{};
  if (!window || !GetWindowRect(window, &r))
    return;
  Bitmap = platform::Bitmap(r.right - r.left, r.bottom - r.top, platform::PixelFormat::Bits24);
  if (Bitmap.Empty())
    return;
  // The window DC covers the frame as well, matching the size taken from GetWindowRect.
  HDC dc = GetWindowDC(window);
  if (!dc)
    return;
  BitBlt(Bitmap.GetCanvas().Handle(), 0, 0, Bitmap.Width(), Bitmap.Height(), dc, 0, 0, SRCCOPY);
  ReleaseDC(window, dc);
}

// Monitor -2 means the whole virtual desktop, -1 the primary monitor, and 0 upwards the monitors
// in enumeration order; a number that matches none leaves the bitmap empty.
void CaptureScreenImage(platform::Bitmap& Bitmap, int Monitor) {
  platform::Rect area;
  if (Monitor == -2) {
    area = SystemBlurSource().VirtualDesktop();
  } else if (Monitor == -1) {
    area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  } else {
    MonitorSearch search;
    search.wanted = Monitor;
    EnumDisplayMonitors(nullptr, nullptr, FindMonitor, reinterpret_cast<LPARAM>(&search));
    if (!search.ok) {
      Bitmap = platform::Bitmap();
      return;
    }
    area = search.found;
  }
  CopyScreenArea(Bitmap, area);
}

void BuildWallpaperImages() {
  SharedImages& s = Shared();
  BuildingScope building;
  try {
    if (!s.source->CaptureWallpaper(s.blurred_wallpaper, s.source->VirtualDesktop()))
      s.blurred_wallpaper = platform::Bitmap();
    // Taken before the blur, since both versions start from the same capture.
    s.wallpaper = s.blurred_wallpaper;
    BlurBitmap(s.blurred_wallpaper, 10, false, 8);
  } catch (const std::exception&) {
    // A capture that fails leaves no image, and the controls their plain background.
    s.blurred_wallpaper = platform::Bitmap();
    s.wallpaper = platform::Bitmap();
  }
  // Recorded after a failed capture too, so SyncroniseImage does not try again on every call but
  // waits for the stamp to change.
  s.stamp = s.source->WallpaperStamp();
  s.wallpaper_built = true;
}

void BuildScreenshotImage() {
  SharedImages& s = Shared();
  BuildingScope building;
  try {
    // Built in a local, so the shared screenshot is replaced only once the new one is ready.
    platform::Bitmap image;
    if (s.source->CaptureScreen(image, s.source->VirtualDesktop()))
      BlurBitmap(image, 8, false, 3);
    s.screenshot = std::move(image);
  } catch (const std::exception&) {
    s.screenshot = platform::Bitmap();
  }
  // Read after the build, so the one-second age excludes the time spent capturing and blurring. A
  // failure sets it as well, which spaces out the retries.
  s.screenshot_time = s.source->Now();
  s.screenshot_built = true;
}

FXBlurMaterial::FXBlurMaterial(platform::Component* AOwner) : FXWindowsControl(AOwner) {
  draw_colors_ = std::make_unique<FXColorSet>(this);  // first: a change of the custom colours resolves them
  custom_colors_ = std::make_unique<FXColorSets>(this, false);
  custom_colors_->SetDarkBackGround(0);
  custom_colors_->SetLightBackGround(16777215);
  custom_colors_->SetAccent(ThemeManager().AccentColor());
  tick_ = std::make_unique<platform::Timer>();
  // Stays off until SetRefreshMode selects Timer.
  tick_->SetEnabled(false);
  tick_->SetInterval(1);
  tick_->OnTimer = [this] {
    if (!IsDesigning())
      SyncroniseImage();
  };
  SetBounds(Left(), Top(), 150, 200);
  UpdateColors();
}

FXBlurMaterial::~FXBlurMaterial() {
  // The timer's handler captures this, so the timer goes before the other members.
  tick_.reset();
}

void FXBlurMaterial::SetVersion(FXBlurVersion Value) {
  // Setting the same version again is not ignored: it repeats the staleness check and the redraw.
  version_ = Value;
  if (CanUpdate())
    SyncroniseImage();
}

void FXBlurMaterial::SetRefreshMode(FXGlassRefreshMode Value) {
  if (Value == refresh_mode_)
    return;
  refresh_mode_ = Value;
  // At design time the mode is stored but the timer is left alone.
  if (!IsDesigning())
    tick_->SetEnabled(refresh_mode_ == FXGlassRefreshMode::Timer);
}

void FXBlurMaterial::SetEnableTinting(bool Value) {
  enable_tinting_ = Value;
  Redraw();
}

void FXBlurMaterial::SetDarkTintOpacity(int Value) {
  dark_tint_opacity_ = Value;
  Redraw();
}

void FXBlurMaterial::SetWhiteTintOpacity(int Value) {
  white_tint_opacity_ = Value;
  Redraw();
}

void FXBlurMaterial::SetCustomColors(const FXColorSets& Value) {
  custom_colors_->Assign(Value);
  UpdateTheme(false);
}

// Rebuilds only a stale image but redraws in every case, because the control may have moved over
// another part of it.
void FXBlurMaterial::SyncroniseImage() {
  SharedImages& s = Shared();
  switch (version_) {
    case FXBlurVersion::WallpaperBlurred:
    case FXBlurVersion::Wallpaper:
      if (WallpaperImagesStale(s.wallpaper_built, s.stamp, s.source->WallpaperStamp()))
        RebuildImage();
      break;
    case FXBlurVersion::Screenshot: {
      const std::chrono::duration<double> age = s.source->Now() - s.screenshot_time;
      // Before the first build the age means nothing; the built flag alone makes the image stale.
      if (ScreenshotStale(s.screenshot_built, age.count()))
        RebuildImage();
      break;
    }
    case FXBlurVersion::None:
      break;
  }
  Redraw();
}

// Builds without asking for staleness, replacing the image for every material that shows it.
void FXBlurMaterial::RebuildImage() {
  switch (version_) {
    case FXBlurVersion::WallpaperBlurred:
    case FXBlurVersion::Wallpaper:
      BuildWallpaperImages();
      break;
    case FXBlurVersion::Screenshot:
      BuildScreenshotImage();
      break;
    case FXBlurVersion::None:
      break;
  }
}

void FXBlurMaterial::UpdateColors() {
  const bool dark = ThemeManager().DarkTheme();
  // Enabled custom colours take precedence; otherwise accent and background follow the theme.
  if (custom_colors_->Enabled()) {
    draw_colors_->LoadFrom(*custom_colors_, dark);
    return;
  }
  draw_colors_->Accent = ThemeManager().AccentColor();
  draw_colors_->BackGround = dark ? 0 : 16777215;
}

void FXBlurMaterial::PaintBuffer() {
  SetColor(draw_colors_->BackGround);
  PaintBackground(false);
  platform::Canvas& buffer = Buffer();
  if (IsDesigning()) {
    buffer.Pen().SetStyle(platform::PenStyle::Dash);
    buffer.Pen().SetColor(16776960);
    buffer.Brush().SetStyle(platform::BrushStyle::Solid);
    buffer.Rectangle(AbsoluteRect());
    return;
  }
  // Painted before the inherited content, which would otherwise be covered.
  PaintBackdrop();
  FXWindowsControl::PaintBuffer();
}

void FXBlurMaterial::PaintBackdrop() {
  platform::Canvas& buffer = Buffer();
  const TRect whole = AbsoluteRect();
  const platform::Bitmap* image = ImageOf(version_);
  // Falls back to the plain background while a build is under way, for None, and after a failed
  // capture.
  if (Shared().building || !image || image->Empty()) {
    buffer.Brush().SetStyle(platform::BrushStyle::Solid);
    buffer.Brush().SetColor(draw_colors_->BackGround);
    buffer.FillRect(whole);
    return;
  }
  const platform::Point origin = ClientToScreen({0, 0});
  // For a control at screen (300, 200) and a desktop starting at (-1920, 0), the piece starts at
  // (2220, 200).
  const TRect piece = BlurPieceRect(TRect::FromSize(origin.X, origin.Y, Width(), Height()),
                                    Shared().source->VirtualDesktop().TopLeft());
  // The piece bitmap is kept between paints and reallocated only when the control's size changes.
  if (piece_.Width() != Width() || piece_.Height() != Height())
    piece_ = platform::Bitmap(Width(), Height(), platform::PixelFormat::Bits24);
  BitBlt(piece_.GetCanvas().Handle(), 0, 0, Width(), Height(), image->MemoryDC(), piece.Left, piece.Top, SRCCOPY);
  DrawBitmapGDIP(buffer, whole, piece_, false, 255);
  if (enable_tinting_) {
    FillRectangleAlpha(buffer, whole.Inflate(1, 1), draw_colors_->BackGround,
                       BlurTintAlpha(ThemeManager().DarkTheme(), dark_tint_opacity_, white_tint_opacity_));
  }
}

LRESULT FXBlurMaterial::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // Taken before the inherited handler, which may destroy the control. The expiry test stands
  // first in the condition so that no member is read after that, and the result is a local.
  const auto token = LifetimeToken();
  const LRESULT result = FXWindowsControl::WndProc(Msg, WParam, LParam);
  if (!token.expired() && Msg == FXM_FORM_MOVED && refresh_mode_ == FXGlassRefreshMode::Automatic && CanUpdate() &&
      HandleAllocated()) {
    SyncroniseImage();
  }
  return result;
}

}  // namespace lyra
