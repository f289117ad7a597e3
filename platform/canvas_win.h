#pragma once
// A drawing surface over a device context with its font, brush and pen, the way the controls paint.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/geometry.h"

namespace platform {

class Bitmap;
class Graphic;

// A 32-bit colour with red in the lowest byte (COLORREF).
using ColorRef = uint32_t;

// Called just before a drawing object replaces its handle, so that an owner can deselect the old one.
using HandleChanging = std::function<void()>;

// What a font, brush and pen share: a GDI object made on first use, dropped when a setting changes.
template <class Handle>
class DrawingObject {
 public:
  DrawingObject(const DrawingObject&) = delete;
  DrawingObject& operator=(const DrawingObject&) = delete;

  void SetHandleChanging(HandleChanging hook) { changing_ = std::move(hook); }

 protected:
  DrawingObject() = default;
  ~DrawingObject() {
    if (handle_)
      DeleteObject(handle_);
  }
  // Drops the handle, telling the owner first, so that the next one is made with the new settings.
  void Reset() {
    if (!handle_)
      return;
    if (changing_)
      changing_();
    DeleteObject(handle_);
    handle_ = nullptr;
  }
  template <class T>
  void Change(T& setting, const T& value) {
    if (setting == value)
      return;
    Reset();
    setting = value;
  }

  mutable Handle handle_ = nullptr;

 private:
  HandleChanging changing_;
};

enum FontStyle : unsigned { FontBold = 1, FontItalic = 2, FontUnderline = 4, FontStrikeOut = 8 };

class Font : public DrawingObject<HFONT> {
 public:
  Font() = default;
  Font(const Font& other) : DrawingObject() { Assign(other); }
  Font& operator=(const Font& other) {
    Assign(other);
    return *this;
  }

  void Assign(const Font& other);  // takes the attributes, not the owner's notification

  const std::wstring& Name() const { return name_; }
  void SetName(const std::wstring& name);
  // As LOGFONT: negative is the character height in pixels, positive the cell height.
  int Height() const { return height_; }
  void SetHeight(int height);
  // Points at PixelsPerInch.
  int Size() const;
  void SetSize(int points);
  int PixelsPerInch() const { return pixels_per_inch_; }
  void SetPixelsPerInch(int ppi) { pixels_per_inch_ = ppi > 0 ? ppi : 96; }
  ColorRef Color() const { return color_; }
  void SetColor(ColorRef color) { color_ = color; }
  unsigned Style() const { return style_; }
  void SetStyle(unsigned style);

  HFONT Handle() const;  // created on demand

 private:
  std::wstring name_ = L"Segoe UI";
  int height_ = -12;
  int pixels_per_inch_ = 96;
  ColorRef color_ = 0;
  unsigned style_ = 0;
};

enum class BrushStyle { Solid, Clear };

class Brush : public DrawingObject<HBRUSH> {
 public:
  Brush() = default;

  ColorRef Color() const { return color_; }
  void SetColor(ColorRef color);
  BrushStyle Style() const { return style_; }
  void SetStyle(BrushStyle style);
  HBRUSH Handle() const;  // the null brush for Clear

 private:
  ColorRef color_ = 0x00FFFFFF;
  BrushStyle style_ = BrushStyle::Solid;
};

enum class PenStyle { Solid, Dash, Dot, Clear, InsideFrame };

class Pen : public DrawingObject<HPEN> {
 public:
  Pen() = default;

  ColorRef Color() const { return color_; }
  void SetColor(ColorRef color);
  int Width() const { return width_; }
  void SetWidth(int width);
  PenStyle Style() const { return style_; }
  void SetStyle(PenStyle style);
  HPEN Handle() const;

 private:
  ColorRef color_ = 0;
  int width_ = 1;
  PenStyle style_ = PenStyle::Solid;
};

struct TextSize {
  int cx = 0;
  int cy = 0;
};

// Does not own its device context. The font, brush and pen are selected for each operation and deselected
// when the context changes or the canvas ends, so they can be changed or freed at any time.
class Canvas {
 public:
  explicit Canvas(HDC dc = nullptr);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas();

  HDC Handle() const { return dc_; }
  void SetHandle(HDC dc);

  platform::Font& Font() { return font_; }
  platform::Brush& Brush() { return brush_; }
  platform::Pen& Pen() { return pen_; }

  // Fired after drawing that changes pixels behind GDI's back (GDI+ and the like).
  std::function<void()> OnChange;
  void Changed() const;

  void FillRect(const Rect& rect);  // brush, no outline
  // One colour, with the device context's own brush: the canvas's brush stays as it is.
  void FillSolid(const Rect& rect, ColorRef color);
  void FrameRect(const Rect& rect);  // one pixel in the brush colour
  void Rectangle(const Rect& rect);  // pen outline, brush inside
  void RoundRect(const Rect& rect, int ellipse_width, int ellipse_height);
  void Ellipse(const Rect& rect);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  ColorRef Pixel(int x, int y);
  void SetPixel(int x, int y, ColorRef color);

  void TextOut(int x, int y, const std::wstring& text);
  TextSize TextExtent(const std::wstring& text);
  int TextWidth(const std::wstring& text) { return TextExtent(text).cx; }
  int TextHeight(const std::wstring& text) { return TextExtent(text).cy; }
  // DrawTextW with the given DT_ flags; with DT_CALCRECT the rectangle receives the measured size.
  int TextRect(Rect& rect, const std::wstring& text, UINT format);

  // Bitmaps with premultiplied alpha blend by their per-pixel alpha, others are copied.
  void Draw(int x, int y, const Bitmap& bitmap);
  // A constant-alpha blend (and per-pixel alpha when the bitmap has it).
  void Draw(int x, int y, const Bitmap& bitmap, uint8_t opacity);
  void StretchDraw(const Rect& rect, const Graphic& graphic);
  void StretchDraw(const Rect& rect, const Bitmap& bitmap, uint8_t opacity);
  void CopyRect(const Rect& dest, Canvas& source, const Rect& source_rect);

 private:
  void SelectFont();
  void SelectBrush();
  void SelectPen();
  void SelectAll();
  void Deselect();
  void Blend(const Rect& dest, const Bitmap& bitmap, uint8_t opacity);

  HDC dc_ = nullptr;
  HGDIOBJ original_font_ = nullptr;
  HGDIOBJ original_brush_ = nullptr;
  HGDIOBJ original_pen_ = nullptr;
  platform::Font font_;
  platform::Brush brush_;
  platform::Pen pen_;
};

// The device rectangle of a platform rectangle and back.
inline RECT ToRECT(const Rect& r) {
  return RECT{r.Left, r.Top, r.Right, r.Bottom};
}
inline Rect FromRECT(const RECT& r) {
  return Rect{r.left, r.top, r.right, r.bottom};
}

}  // namespace platform
