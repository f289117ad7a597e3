#include "lyra/drawing/graphics_win.h"

#include "lyra/core/string_utils.h"
#include "lyra/drawing/text_layout.h"
#include "orb/gdi_alpha_win.h"
#include "orb/gdi_win.h"
#include "platform/timer_win.h"

namespace lyra {

using platform::Bitmap;
using platform::Canvas;

void PngToBitmap32(Bitmap& bitmap, const platform::Picture* picture, bool premultiply) {
  orb::PngToBitmap32(bitmap, picture, premultiply);
}

// The framework's twin of the utility pack's: one implementation.
void DrawGraphicAlpha(Canvas& canvas, const TRect& rect, const platform::Graphic* graphic, uint8_t opacity) {
  orb::DrawGraphicAlpha(canvas, rect, graphic, opacity);
}

void DrawGraphicInMode(Canvas& canvas,
                       const TRect& rect,
                       const platform::Graphic* graphic,
                       int inflation,
                       TDrawMode mode) {
  std::vector<TRect> rects;
  lyra::GetDrawModeRects(rect, graphic, mode, rects, inflation);
  for (const TRect& r : rects)
    DrawGraphicAlpha(canvas, r, graphic, 255);
}

std::vector<std::wstring> WrapTextLines(Canvas& canvas, const std::wstring& text, const TRect& rect) {
  return WrapTextLines(text, rect.Width(), [&canvas](const std::wstring& piece) { return canvas.TextWidth(piece); });
}

int TextLineHeight(Canvas& canvas, const std::wstring& text) {
  const int height = text.empty() ? 0 : canvas.TextHeight(text);
  return height != 0 ? height : canvas.TextHeight(L"|");
}

namespace {

struct TextLayout {
  TRect area;
  bool wrapped = false;
  std::vector<std::wstring> lines;
  int top = 0;
};

TextLayout LayOutText(Canvas& canvas, const TRect& rect, const std::wstring& text, int inset, FXTextFlags flags) {
  TextLayout layout;
  layout.area = inset != 0 ? rect.Deflate(inset) : rect;
  layout.wrapped = WrapsText(canvas.TextWidth(text), layout.area, flags);
  if (!layout.wrapped)
    return layout;
  layout.lines = WrapTextLines(canvas, text, layout.area);
  int sum = 0;
  for (const auto& line : layout.lines)
    sum += line.empty() ? 0 : canvas.TextHeight(line);
  layout.top = WrappedTextTop(layout.area, sum, flags);
  return layout;
}

UINT WrappedLineFormat(FXTextFlags flags) {
  UINT format = 0;
  if (flags.Has(FXTextFlag::Left))
    format |= DT_LEFT;
  if (flags.Has(FXTextFlag::Center))
    format |= DT_CENTER;
  if (flags.Has(FXTextFlag::Right))
    format |= DT_RIGHT;
  if (flags.Has(FXTextFlag::NoClip))
    format |= DT_NOCLIP;
  if (flags.Has(FXTextFlag::TrimCutoff))
    format |= DT_END_ELLIPSIS;
  if (flags.Has(FXTextFlag::TrimWord))
    format |= DT_WORD_ELLIPSIS;
  if (flags.Has(FXTextFlag::TrimPath))
    format |= DT_PATH_ELLIPSIS;
  if (!flags.Has(FXTextFlag::ShowAccelChar))
    format |= DT_NOPREFIX;
  return format;
}

UINT SingleLineFormat(FXTextFlags flags) {
  UINT format = DT_SINGLELINE;
  if (flags.Has(FXTextFlag::Center))
    format |= DT_CENTER;
  if (flags.Has(FXTextFlag::Right))
    format |= DT_RIGHT;
  if (flags.Has(FXTextFlag::VerticalCenter))
    format |= DT_VCENTER;
  if (flags.Has(FXTextFlag::Bottom))
    format |= DT_BOTTOM;
  if (flags.Has(FXTextFlag::NoClip))
    format |= DT_NOCLIP;
  return format;
}

}  // namespace

void DrawTextRect(Canvas& canvas, const TRect& rect, const std::wstring& text, int inset, FXTextFlags flags) {
  if (text.empty())
    return;
  const TextLayout layout = LayOutText(canvas, rect, text, inset, flags);
  if (!layout.wrapped) {
    TRect r = layout.area;
    canvas.TextRect(r, text, SingleLineFormat(flags));
    return;
  }
  const UINT format = WrappedLineFormat(flags);
  int y = layout.top;
  for (const auto& line : layout.lines) {
    const int height = TextLineHeight(canvas, line);
    TRect r{layout.area.Left, y, layout.area.Right, y + height};
    canvas.TextRect(r, line, format);
    y += height;
  }
}

void MeasureTextRect(Canvas& canvas,
                     const TRect& rect,
                     const std::wstring& text,
                     TRect& text_bounds,
                     int inset,
                     FXTextFlags flags) {
  const TextLayout layout = LayOutText(canvas, rect, text, inset, flags);
  text_bounds = layout.area;
  if (!layout.wrapped)
    return;
  int height = 0;
  for (const auto& line : layout.lines)
    height += TextLineHeight(canvas, line);
  text_bounds.Top = layout.top;
  text_bounds.Bottom = layout.top + height;
}

int FitFontHeight(Canvas& canvas, const std::wstring& text, int max_width, int max_height) {
  if (text.empty())
    return 0;
  // Fonts beyond this are no user interface; without a limit, unbounded sizes would never end the search.
  constexpr int kLargest = -4096;
  platform::Font& font = canvas.Font();
  int height = -10;
  font.SetHeight(height);
  platform::TextSize extent;
  do {
    --height;
    font.SetHeight(height);
    extent = canvas.TextExtent(text);
  } while (extent.cx < max_width && extent.cy < max_height && height > kLargest);
  do {
    ++height;
    font.SetHeight(height);
    extent = canvas.TextExtent(text);
  } while (!(extent.cx <= max_width && extent.cy <= max_height) && height < 1);
  return height;
}

void DrawBorder(Canvas& canvas, const TRect& rect, TColor color, int roundness, int thickness) {
  if (thickness == 0)
    return;
  platform::Pen& pen = canvas.Pen();
  pen.SetStyle(platform::PenStyle::Solid);
  pen.SetColor(color);
  pen.SetWidth(thickness);
  const int b = thickness / 2;
  const int e = thickness % 2 == 0 ? b - 1 : b;
  const TRect r{b, b, rect.Width() - e, rect.Height() - e};
  if (roundness > 0) {
    canvas.RoundRect(r, roundness, roundness);
  } else {
    canvas.Rectangle(r);
  }
}

void RestartTimer(platform::Timer& timer) {
  timer.SetEnabled(false);
  timer.SetEnabled(true);
}

}  // namespace lyra
