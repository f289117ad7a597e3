#pragma once
// Shared pieces of the framework control tests: a form to host controls, a solid or transparent test
// control, a container that fills itself, pixel readers for buffers and windows, a theme forced for one
// test, and a message pump.

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lyra/forms/controls_win.h"
#include "lyra/theme/colors.h"
#include "lyra/theme/theme_manager.h"
#include "platform/form_win.h"
#include "platform/thread_win.h"
#include "support/defaults_table.h"
#include "support/pixels_win.h"
#include "support/pump_win.h"

namespace control_test {

using lyra::TColor;
using lyra::TRect;

// Pixels of a buffer as framework colours (red in the lowest byte).
using testing_support::CountPixels;
using testing_support::Ink;
using testing_support::PixelOf;

// A pixel as the window's device context has it.
inline TColor WindowPixel(HWND hwnd, int x, int y) {
  HDC dc = GetDC(hwnd);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return static_cast<TColor>(c);
}

inline bool Near(TColor a, TColor b, int tolerance = 1) {
  return std::abs(lyra::RedOf(a) - lyra::RedOf(b)) <= tolerance &&
         std::abs(lyra::GreenOf(a) - lyra::GreenOf(b)) <= tolerance &&
         std::abs(lyra::BlueOf(a) - lyra::BlueOf(b)) <= tolerance;
}

inline std::string Hex(TColor c) {
  char text[16];
  snprintf(text, sizeof(text), "#%02X%02X%02X", lyra::RedOf(c), lyra::GreenOf(c), lyra::BlueOf(c));
  return text;
}

// The theme forced light or dark for one test; light again afterwards.
class ForcedTheme {
 public:
  explicit ForcedTheme(lyra::FXDarkSetting mode) { lyra::ThemeManager().SetDarkThemeMode(mode); }
  explicit ForcedTheme(bool dark)
      : ForcedTheme(dark ? lyra::FXDarkSetting::ForceDark : lyra::FXDarkSetting::ForceLight) {}
  ~ForcedTheme() { lyra::ThemeManager().SetDarkThemeMode(lyra::FXDarkSetting::ForceLight); }
  ForcedTheme(const ForcedTheme&) = delete;
  ForcedTheme& operator=(const ForcedTheme&) = delete;
};

using testing_support::HoldsDefaults;
using testing_support::PumpInputUntil;
using testing_support::PumpUntil;

inline BOOL CALLBACK NoteAPartToPaint(HWND child, LPARAM found) {
  if (!GetUpdateRect(child, nullptr, FALSE))
    return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

// True when neither the window nor any window inside it has a part left to paint.
inline bool NothingLeftToPaint(HWND window) {
  if (GetUpdateRect(window, nullptr, FALSE))
    return false;
  bool pending = false;
  EnumChildWindows(window, NoteAPartToPaint, reinterpret_cast<LPARAM>(&pending));
  return !pending;
}

// Marks the window and every window inside it for painting and pumps until all have painted: their pixels
// on screen then show the frames the controls hold. False if that never happens.
inline bool RepaintAndWait(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  return PumpUntil([&] { return NothingLeftToPaint(window); });
}

// The pixels of `area` in `drawn` that are text: those that differ from `background`.
// Succeeds when they are exactly the pixels of `text` drawn alone with `font` and `format` (TextRect flags)
// into a rectangle of that size, and there is some text at all: the text shown there is that one.
inline ::testing::AssertionResult ShowsText(platform::Bitmap& drawn,
                                            const TRect& area,
                                            TColor background,
                                            const platform::Font& font,
                                            TColor color,
                                            const std::wstring& text,
                                            UINT format) {
  platform::Bitmap expected(area.Width(), area.Height());
  platform::Canvas& canvas = expected.GetCanvas();
  canvas.Brush().SetStyle(platform::BrushStyle::Solid);
  canvas.Brush().SetColor(background);
  canvas.FillRect({0, 0, area.Width(), area.Height()});
  canvas.Font().Assign(font);
  canvas.Font().SetColor(color);
  canvas.Brush().SetStyle(platform::BrushStyle::Clear);
  platform::Rect r{0, 0, area.Width(), area.Height()};
  canvas.TextRect(r, text, format);
  int ink = 0;
  int wrong = 0;
  for (int y = 0; y < area.Height(); ++y) {
    for (int x = 0; x < area.Width(); ++x) {
      const bool want = !Near(PixelOf(expected, x, y), background, 8);
      const bool have = !Near(PixelOf(drawn, area.Left + x, area.Top + y), background, 8);
      ink += want ? 1 : 0;
      wrong += want != have ? 1 : 0;
    }
  }
  if (ink == 0)
    return ::testing::AssertionFailure() << "the text leaves no ink in a " << area.Width() << " x " << area.Height()
                                         << " area";
  if (wrong != 0)
    return ::testing::AssertionFailure() << wrong << " of " << area.Width() * area.Height()
                                         << " pixels differ from the text alone (" << ink << " pixels of ink)";
  return ::testing::AssertionSuccess();
}

// A plain platform form, built and shown, which frees itself.
inline std::unique_ptr<platform::Form> MakeForm(int width = 320, int height = 220) {
  std::unique_ptr<platform::Form> form(platform::BuildForm<platform::Form>(nullptr));
  form->SetBorderStyle(platform::BorderStyle::None);
  form->SetBounds(40, 40, width, height);
  form->SetColor(lyra::RGBColor(255, 255, 255));
  form->Show();
  return form;
}

// A control that paints its background and, unless transparent, a solid fill; it counts what happens.
class TestControl : public lyra::FXWindowsControl {
 public:
  TestControl(platform::Component* owner,
              platform::WinControl* parent,
              const TRect& bounds,
              bool transparent,
              TColor fill = 0)
      : FXWindowsControl(owner), fill_(fill), drawn_fill_(fill) {
    SetTransparent(transparent);
    SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    SetParent(parent);
  }

  using FXWindowsControl::BackgroundBitmap;
  using FXWindowsControl::DialogKey;
  using FXWindowsControl::Redraw;

  void SetFill(TColor fill) { fill_ = fill; }
  TColor DrawnFill() const { return drawn_fill_; }

  int paints = 0;
  // Backgrounds composed anew (not reused).
  int compositions = 0;
  int color_updates = 0;
  int rect_updates = 0;
  std::vector<UINT> framework_messages;
  // Colours resolved by UpdateColors: the fill while enabled, the disabled shade otherwise.
  TColor enabled_fill = 0;
  TColor disabled_fill = 0;
  bool follow_theme = false;

 protected:
  void UpdateColors() override {
    ++color_updates;
    if (follow_theme) {
      drawn_fill_ = lyra::ThemeManager().SystemColor().BackGround;
    } else if (enabled_fill != 0 || disabled_fill != 0) {
      drawn_fill_ = Enabled() ? enabled_fill : disabled_fill;
    } else {
      drawn_fill_ = fill_;
    }
  }
  void UpdateRects() override { ++rect_updates; }
  void DrawBackground(platform::Bitmap& Background, bool OnlyFill) override {
    ++compositions;
    FXWindowsControl::DrawBackground(Background, OnlyFill);
  }
  void PaintBuffer() override {
    ++paints;
    PaintBackground(false);
    if (!Transparent() || follow_theme) {
      platform::Canvas& canvas = Buffer();
      canvas.Brush().SetStyle(platform::BrushStyle::Solid);
      canvas.Brush().SetColor(drawn_fill_);
      // A transparent control that follows the theme paints a frame only, so the middle shows the parent.
      const TRect all = AbsoluteRect();
      if (follow_theme && Transparent()) {
        canvas.FillRect({0, 0, all.Right, 2});
      } else {
        canvas.FillRect(all);
      }
    }
    FXWindowsControl::PaintBuffer();
  }
  LRESULT WndProc(UINT msg, WPARAM wparam, LPARAM lparam) override {
    if (lyra::IsFrameworkMessage(msg))
      framework_messages.push_back(msg);
    return FXWindowsControl::WndProc(msg, wparam, lparam);
  }

 private:
  TColor fill_;
  TColor drawn_fill_;
};

// A container that fills itself with its Color.
class TestContainer : public lyra::FXContainerWindowsControl {
 public:
  TestContainer(platform::Component* owner, platform::WinControl* parent, const TRect& bounds, TColor color)
      : FXContainerWindowsControl(owner) {
    SetColor(color);
    SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    SetParent(parent);
  }
  using FXContainerWindowsControl::Redraw;
  int paints = 0;

 protected:
  void PaintBuffer() override {
    ++paints;
    PaintBackground(false);
    FXContainerWindowsControl::PaintBuffer();
  }
};

}  // namespace control_test
