/*
 * Draws on a Windows device context with a font, a brush and a pen that become GDI objects only
 * when needed. Changing a setting that shapes such an object drops it, the next Handle call makes
 * a new one, and the Select methods put it into the context just before drawing. The first
 * selection of each kind remembers what the context held. That original goes back in before a
 * cached object is deleted, because GDI does not delete an object that is still selected.
 */
#include "platform/canvas_win.h"

#include <vector>

#include "platform/bitmap_win.h"
#include "platform/graphic.h"

namespace platform {

// ---- Font

void Font::Assign(const Font& other) {
  if (this == &other)
    return;
  Reset();
  name_ = other.name_;
  height_ = other.height_;
  pixels_per_inch_ = other.pixels_per_inch_;
  color_ = other.color_;
  style_ = other.style_;
}

void Font::SetName(const std::wstring& name) {
  Change(name_, name);
}

void Font::SetHeight(int height) {
  Change(height_, height);
}

// MulDiv rounds to the nearest whole number, and the sign flips because a negative height is a
// character height: -12 at 96 pixels per inch gives 9 points, and SetSize(9) leads back to -12.
int Font::Size() const {
  return -MulDiv(height_, 72, pixels_per_inch_);
}

void Font::SetSize(int points) {
  SetHeight(-MulDiv(points, pixels_per_inch_, 72));
}

void Font::SetStyle(unsigned style) {
  Change(style_, style);
}

HFONT Font::Handle() const {
  if (!handle_) {
    LOGFONTW lf = {};
    lf.lfHeight = height_;
    lf.lfWeight = (style_ & FontBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (style_ & FontItalic) ? TRUE : FALSE;
    lf.lfUnderline = (style_ & FontUnderline) ? TRUE : FALSE;
    lf.lfStrikeOut = (style_ & FontStrikeOut) ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH;
    lstrcpynW(lf.lfFaceName, name_.c_str(), LF_FACESIZE);
    handle_ = CreateFontIndirectW(&lf);
  }
  return handle_;
}

// ---- Brush

void Brush::SetColor(ColorRef color) {
  Change(color_, color);
}

void Brush::SetStyle(BrushStyle style) {
  Change(style_, style);
}

HBRUSH Brush::Handle() const {
  // The stock brush is returned without being stored in handle_, so Reset and the destructor
  // delete only brushes made here.
  if (style_ == BrushStyle::Clear)
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  if (!handle_)
    handle_ = CreateSolidBrush(color_);
  return handle_;
}

// ---- Pen

void Pen::SetColor(ColorRef color) {
  Change(color_, color);
}

void Pen::SetWidth(int width) {
  Change(width_, width);
}

void Pen::SetStyle(PenStyle style) {
  Change(style_, style);
}

HPEN Pen::Handle() const {
  if (!handle_) {
    int style = PS_SOLID;
    switch (style_) {
      case PenStyle::Solid:
        style = PS_SOLID;
        break;
      case PenStyle::Dash:
        style = PS_DASH;
        break;
      case PenStyle::Dot:
        style = PS_DOT;
        break;
      case PenStyle::Clear:
        style = PS_NULL;
        break;
      case PenStyle::InsideFrame:
        style = PS_INSIDEFRAME;
        break;
    }
    handle_ = CreatePen(style, width_, color_);
  }
  return handle_;
}

// ---- Canvas

Canvas::Canvas(HDC dc) : dc_(dc) {
  // The hooks run inside Reset, before DeleteObject, and put the context's own object back. The
  // remembered original is kept, so a later selection does not overwrite it. They capture this,
  // which ties them to a canvas that stays at one address.
  font_.SetHandleChanging([this] {
    if (dc_ && original_font_)
      SelectObject(dc_, original_font_);
  });
  brush_.SetHandleChanging([this] {
    if (dc_ && original_brush_)
      SelectObject(dc_, original_brush_);
  });
  pen_.SetHandleChanging([this] {
    if (dc_ && original_pen_)
      SelectObject(dc_, original_pen_);
  });
}

Canvas::~Canvas() {
  // Must come first: the members' destructors delete their handles without calling the hooks, so
  // the objects have to be out of the context by then.
  Deselect();
  font_.SetHandleChanging(nullptr);
  brush_.SetHandleChanging(nullptr);
  pen_.SetHandleChanging(nullptr);
}

void Canvas::SetHandle(HDC dc) {
  if (dc == dc_)
    return;
  // Runs while dc_ is still the old context, since the originals belong there.
  Deselect();
  dc_ = dc;
}

void Canvas::Deselect() {
  if (!dc_)
    return;
  if (original_font_)
    SelectObject(dc_, original_font_);
  if (original_brush_)
    SelectObject(dc_, original_brush_);
  if (original_pen_)
    SelectObject(dc_, original_pen_);
  original_font_ = original_brush_ = original_pen_ = nullptr;
}

void Canvas::Changed() const {
  if (OnChange)
    OnChange();
}

// Expects a non-null dc_, which the text methods check. The colour is not part of the font object,
// so it is applied on each call, as is the background: a Clear brush leaves what is behind the
// text, a Solid one fills behind it with its colour.
void Canvas::SelectFont() {
  HGDIOBJ previous = SelectObject(dc_, font_.Handle());
  if (!original_font_)
    original_font_ = previous;
  SetTextColor(dc_, font_.Color());
  if (brush_.Style() == BrushStyle::Clear) {
    SetBkMode(dc_, TRANSPARENT);
  } else {
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, brush_.Color());
  }
}

void Canvas::SelectBrush() {
  HGDIOBJ previous = SelectObject(dc_, brush_.Handle());
  if (!original_brush_)
    original_brush_ = previous;
}

void Canvas::SelectPen() {
  HGDIOBJ previous = SelectObject(dc_, pen_.Handle());
  if (!original_pen_)
    original_pen_ = previous;
}

void Canvas::SelectAll() {
  SelectBrush();
  SelectPen();
}

void Canvas::FillRect(const Rect& rect) {
  if (!dc_ || brush_.Style() == BrushStyle::Clear)
    return;
  const RECT r = ToRECT(rect);
  ::FillRect(dc_, &r, brush_.Handle());
}

void Canvas::FillSolid(const Rect& rect, ColorRef color) {
  if (!dc_)
    return;
  const RECT r = ToRECT(rect);
  const COLORREF previous = SetDCBrushColor(dc_, color);
  ::FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  SetDCBrushColor(dc_, previous);
}

void Canvas::FrameRect(const Rect& rect) {
  if (!dc_ || brush_.Style() == BrushStyle::Clear)
    return;
  const RECT r = ToRECT(rect);
  ::FrameRect(dc_, &r, brush_.Handle());
}

void Canvas::Rectangle(const Rect& rect) {
  if (!dc_)
    return;
  SelectAll();
  ::Rectangle(dc_, rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void Canvas::RoundRect(const Rect& rect, int ellipse_width, int ellipse_height) {
  if (!dc_)
    return;
  SelectAll();
  ::RoundRect(dc_, rect.Left, rect.Top, rect.Right, rect.Bottom, ellipse_width, ellipse_height);
}

void Canvas::Ellipse(const Rect& rect) {
  if (!dc_)
    return;
  SelectAll();
  ::Ellipse(dc_, rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void Canvas::MoveTo(int x, int y) {
  if (dc_)
    MoveToEx(dc_, x, y, nullptr);
}

void Canvas::LineTo(int x, int y) {
  if (!dc_)
    return;
  // The start point is the context's current position, set by MoveTo or the previous line; the end
  // pixel itself is not drawn.
  SelectPen();
  ::LineTo(dc_, x, y);
}

ColorRef Canvas::Pixel(int x, int y) {
  return dc_ ? GetPixel(dc_, x, y) : CLR_INVALID;
}

void Canvas::SetPixel(int x, int y, ColorRef color) {
  if (dc_)
    ::SetPixelV(dc_, x, y, color);
}

void Canvas::TextOut(int x, int y, const std::wstring& text) {
  if (!dc_)
    return;
  SelectFont();
  ExtTextOutW(dc_, x, y, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

TextSize Canvas::TextExtent(const std::wstring& text) {
  TextSize size;
  if (!dc_)
    return size;
  SelectFont();
  SIZE s = {};
  if (GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &s))
    size = {s.cx, s.cy};
  return size;
}

int Canvas::TextRect(Rect& rect, const std::wstring& text, UINT format) {
  if (!dc_)
    return 0;
  SelectFont();
  // DrawTextW works on a copy, so the caller's rectangle changes only with DT_CALCRECT.
  RECT r = ToRECT(rect);
  const int height = DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &r, format);
  if (format & DT_CALCRECT)
    rect = FromRECT(r);
  return height;
}

void Canvas::Blend(const Rect& dest, const Bitmap& bitmap, uint8_t opacity) {
  const Bitmap* source = &bitmap;
  // Declared outside the branch because source may point at it until the blend at the end. Working
  // on a copy keeps the caller's pixels straight.
  Bitmap premultiplied;
  if (bitmap.Format() == PixelFormat::Bits32 && bitmap.Alpha() == AlphaFormat::Straight) {
    // The blend reads premultiplied colour only.
    premultiplied = bitmap;
    for (int y = 0; y < premultiplied.Height(); ++y) {
      uint8_t* p = premultiplied.ScanLine(y);
      for (int x = 0; x < premultiplied.Width(); ++x, p += 4) {
        // Scales the three colour bytes by the fourth and leaves that one as it is: colour 200
        // with alpha 128 becomes 200 * 128 / 255 = 100, while alpha 255 changes nothing.
        for (int c = 0; c < 3; ++c)
          p[c] = static_cast<uint8_t>(p[c] * p[3] / 255);
      }
    }
    premultiplied.SetAlphaFormat(AlphaFormat::Premultiplied);
    source = &premultiplied;
  }
  // With an alpha format of 0 the opacity alone weighs the pixels; with AC_SRC_ALPHA it is
  // combined with each pixel's own alpha.
  BLENDFUNCTION blend = {AC_SRC_OVER, 0, opacity, 0};
  if (source->Format() == PixelFormat::Bits32 && source->Alpha() != AlphaFormat::Ignored) {
    blend.AlphaFormat = AC_SRC_ALPHA;
  }
  HDC source_dc = source->MemoryDC();
  GdiAlphaBlend(dc_, dest.Left, dest.Top, dest.Width(), dest.Height(), source_dc, 0, 0, source->Width(),
                source->Height(), blend);
}

void Canvas::Draw(int x, int y, const Bitmap& bitmap) {
  bitmap.Draw(*this, Rect::FromSize(x, y, bitmap.Width(), bitmap.Height()));
}

void Canvas::Draw(int x, int y, const Bitmap& bitmap, uint8_t opacity) {
  StretchDraw(Rect::FromSize(x, y, bitmap.Width(), bitmap.Height()), bitmap, opacity);
}

void Canvas::StretchDraw(const Rect& rect, const Graphic& graphic) {
  graphic.Draw(*this, rect);
}

void Canvas::StretchDraw(const Rect& rect, const Bitmap& bitmap, uint8_t opacity) {
  // Blend does not check these itself, so a null context and empty sizes end here.
  if (!dc_ || bitmap.Empty() || rect.IsEmpty())
    return;
  Blend(rect, bitmap, opacity);
}

void Canvas::CopyRect(const Rect& dest, Canvas& source, const Rect& source_rect) {
  if (!dc_ || !source.Handle())
    return;
  // This mode drops surplus rows and columns when shrinking, instead of combining their colours
  // bitwise as the default mode does.
  SetStretchBltMode(dc_, COLORONCOLOR);
  StretchBlt(dc_, dest.Left, dest.Top, dest.Width(), dest.Height(), source.Handle(), source_rect.Left, source_rect.Top,
             source_rect.Width(), source_rect.Height(), SRCCOPY);
}

}  // namespace platform
