/*
 * Draws pictures, text and borders on a canvas. Pictures are handed to the shared orb routines,
 * once per target rectangle when a draw mode decides the placement. Drawing and measuring text go
 * through the same layout step, so both start from the same area, line breaks and top. Text
 * results depend on the font the canvas holds at the call, so it has to be set first. Font fitting
 * and borders leave their font height and pen settings on the canvas.
 */
#include "lyra/drawing/graphics_win.h"

#include "lyra/core/string_utils.h"
#include "lyra/drawing/text_layout.h"
#include "orb/gdi_alpha_win.h"
#include "orb/picture_drawing_win.h"
#include "platform/timer_win.h"

namespace lyra {

using platform::Bitmap;
using platform::Canvas;

void PngToBitmap32(Bitmap& ABitmap, const platform::Picture* Picture, bool Premultiply) {
  orb::PngToBitmap32(ABitmap, Picture, Premultiply);
}

// The framework's twin of the utility pack's: one implementation.
void DrawGraphicAlpha(Canvas& ACanvas, const TRect& Rect, const platform::Graphic* Graphic, uint8_t Opacity) {
  orb::DrawGraphicAlpha(ACanvas, Rect, Graphic, Opacity);
}

// GetDrawModeRects turns the mode into target rectangles; each gets the whole graphic at full
// opacity, and an empty list draws nothing.
void DrawGraphicInMode(Canvas& ACanvas,
                       const TRect& Rect,
                       const platform::Graphic* Graphic,
                       int Inflation,
                       TDrawMode Mode) {
  std::vector<TRect> rects;
  lyra::GetDrawModeRects(Rect, Graphic, Mode, rects, Inflation);
  for (const TRect& r : rects)
    DrawGraphicAlpha(ACanvas, r, Graphic, 255);
}

// Only the rectangle's width limits the lines; the canvas measures each piece with its current
// font.
std::vector<std::wstring> WrapTextLines(Canvas& ACanvas, const std::wstring& Text, const TRect& Rect) {
  return WrapTextLines(Text, Rect.Width(), [&ACanvas](const std::wstring& piece) { return ACanvas.TextWidth(piece); });
}

// The height of "|" stands in for an empty line, so that a blank line still takes up space.
int TextLineHeight(Canvas& ACanvas, const std::wstring& Text) {
  const int height = Text.empty() ? 0 : ACanvas.TextHeight(Text);
  return height != 0 ? height : ACanvas.TextHeight(L"|");
}

namespace {

// For text that stays on one line, `lines` remains empty and `top` 0, so check `wrapped` before
// using them.
struct TextLayout {
  TRect area;
  bool wrapped = false;
  std::vector<std::wstring> lines;
  int top = 0;
};

// The choice to wrap compares the width of the whole unbroken text with the area left after the
// inset.
TextLayout LayOutText(Canvas& ACanvas, const TRect& Rect, const std::wstring& Text, int Inset, FXTextFlags Flags) {
  TextLayout layout;
  layout.area = Inset != 0 ? Rect.Deflate(Inset) : Rect;
  layout.wrapped = WrapsText(ACanvas.TextWidth(Text), layout.area, Flags);
  if (!layout.wrapped)
    return layout;
  layout.lines = WrapTextLines(ACanvas, Text, layout.area);
  int sum = 0;
  for (const auto& line : layout.lines)
    sum += line.empty() ? 0 : ACanvas.TextHeight(line);
  layout.top = WrappedTextTop(layout.area, sum, Flags);
  return layout;
}

// Vertical flags are absent because DrawText honours them only for single-line text; the layout's
// `top` places the block instead. Without DT_NOPREFIX an ampersand would be taken as an
// accelerator mark.
UINT WrappedLineFormat(FXTextFlags Flags) {
  UINT format = 0;
  if (Flags.Has(FXTextFlag::Left))
    format |= DT_LEFT;
  if (Flags.Has(FXTextFlag::Center))
    format |= DT_CENTER;
  if (Flags.Has(FXTextFlag::Right))
    format |= DT_RIGHT;
  if (Flags.Has(FXTextFlag::NoClip))
    format |= DT_NOCLIP;
  if (Flags.Has(FXTextFlag::TrimCutoff))
    format |= DT_END_ELLIPSIS;
  if (Flags.Has(FXTextFlag::TrimWord))
    format |= DT_WORD_ELLIPSIS;
  if (Flags.Has(FXTextFlag::TrimPath))
    format |= DT_PATH_ELLIPSIS;
  if (!Flags.Has(FXTextFlag::ShowAccelChar))
    format |= DT_NOPREFIX;
  return format;
}

// DT_SINGLELINE is always set, since DT_VCENTER and DT_BOTTOM have no effect without it.
UINT SingleLineFormat(FXTextFlags Flags) {
  UINT format = DT_SINGLELINE;
  if (Flags.Has(FXTextFlag::Center))
    format |= DT_CENTER;
  if (Flags.Has(FXTextFlag::Right))
    format |= DT_RIGHT;
  if (Flags.Has(FXTextFlag::VerticalCenter))
    format |= DT_VCENTER;
  if (Flags.Has(FXTextFlag::Bottom))
    format |= DT_BOTTOM;
  if (Flags.Has(FXTextFlag::NoClip))
    format |= DT_NOCLIP;
  return format;
}

}  // namespace

void DrawTextRect(Canvas& ACanvas, const TRect& Rect, const std::wstring& Text, int Inset, FXTextFlags Flags) {
  if (Text.empty())
    return;
  const TextLayout layout = LayOutText(ACanvas, Rect, Text, Inset, Flags);
  if (!layout.wrapped) {
    TRect r = layout.area;
    ACanvas.TextRect(r, Text, SingleLineFormat(Flags));
    return;
  }
  const UINT format = WrappedLineFormat(Flags);
  int y = layout.top;
  // Each line gets the full width of the area, so the horizontal alignment applies line by line.
  for (const auto& line : layout.lines) {
    const int height = TextLineHeight(ACanvas, line);
    TRect r{layout.area.Left, y, layout.area.Right, y + height};
    ACanvas.TextRect(r, line, format);
    y += height;
  }
}

// Unwrapped text reports the whole deflated area, not its own extent. Wrapped text narrows only
// the top and bottom; left and right stay those of the area.
void MeasureTextRect(Canvas& ACanvas,
                     const TRect& Rect,
                     const std::wstring& Text,
                     TRect& TextBounds,
                     int Inset,
                     FXTextFlags Flags) {
  const TextLayout layout = LayOutText(ACanvas, Rect, Text, Inset, Flags);
  TextBounds = layout.area;
  if (!layout.wrapped)
    return;
  int height = 0;
  for (const auto& line : layout.lines)
    height += TextLineHeight(ACanvas, line);
  TextBounds.Top = layout.top;
  TextBounds.Bottom = layout.top + height;
}

int FitFontHeight(Canvas& ACanvas, const std::wstring& Text, int MaxWidth, int MaxHeight) {
  if (Text.empty())
    return 0;
  // Fonts beyond this are no user interface; without a limit, unbounded sizes would never end the search.
  constexpr int kLargest = -4096;
  platform::Font& font = ACanvas.Font();
  int height = -10;
  font.SetHeight(height);
  platform::TextSize extent;
  // Heights are negative, so decrementing enlarges the font. The first size tried is -11, and
  // growth stops once either extent reaches its limit.
  do {
    --height;
    font.SetHeight(height);
    extent = ACanvas.TextExtent(Text);
  } while (extent.cx < MaxWidth && extent.cy < MaxHeight && height > kLargest);
  // Steps back to smaller sizes until both extents fit: if growth stopped at -30, -29 is tried
  // next. The bound on height ends the loop at 1 even when nothing fits.
  do {
    ++height;
    font.SetHeight(height);
    extent = ACanvas.TextExtent(Text);
  } while (!(extent.cx <= MaxWidth && extent.cy <= MaxHeight) && height < 1);
  return height;
}

void DrawBorder(Canvas& ACanvas, const TRect& Rect, TColor Color, int Roundness, int Thickness) {
  if (Thickness == 0)
    return;
  platform::Pen& pen = ACanvas.Pen();
  pen.SetStyle(platform::PenStyle::Solid);
  pen.SetColor(Color);
  pen.SetWidth(Thickness);
  // The pen is centred on the outline, so the rectangle shrinks by about half the thickness to
  // keep the stroke inside. For a width of 100, thickness 3 gives 1 to 99 and thickness 4 gives 2
  // to 99; an even pen has no middle pixel, hence the smaller inset at the far side.
  const int b = Thickness / 2;
  const int e = Thickness % 2 == 0 ? b - 1 : b;
  const TRect r{b, b, Rect.Width() - e, Rect.Height() - e};
  if (Roundness > 0) {
    ACanvas.RoundRect(r, Roundness, Roundness);
  } else {
    ACanvas.Rectangle(r);
  }
}

// A timer that was disabled is running afterwards too.
void RestartTimer(platform::Timer& Timer) {
  Timer.SetEnabled(false);
  Timer.SetEnabled(true);
}

}  // namespace lyra
