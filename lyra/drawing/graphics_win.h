#pragma once
// Picture placement and drawing, text drawing with word wrap, font fitting and borders on a canvas.

#include <cstdint>
#include <string>
#include <vector>

#include "lyra/core/types.h"
#include "lyra/drawing/draw_mode.h"
#include "lyra/drawing/shape_geometry.h"
#include "lyra/drawing/text_flags.h"
#include "platform/bitmap_win.h"
#include "platform/canvas_win.h"
#include "platform/picture_win.h"

namespace platform {
class Timer;
}

namespace lyra {

// See orb::PngToBitmap32.
void PngToBitmap32(platform::Bitmap& ABitmap, const platform::Picture* Picture, bool Premultiply);

// Any graphic into `Rect` with constant opacity; nothing without a graphic.
void DrawGraphicAlpha(platform::Canvas& ACanvas, const TRect& Rect, const platform::Graphic* Graphic, uint8_t Opacity);

void DrawGraphicInMode(platform::Canvas& ACanvas,
                       const TRect& Rect,
                       const platform::Graphic* Graphic,
                       int Inflation,
                       TDrawMode Mode);

// Text in `Rect` deflated by `Inset`, single-line or broken into lines (WordWrap, or Auto when too wide).
void DrawTextRect(platform::Canvas& ACanvas, const TRect& Rect, const std::wstring& Text, int Inset, FXTextFlags Flags);
// The same layout without drawing: the rectangle the text occupies.
void MeasureTextRect(platform::Canvas& ACanvas,
                     const TRect& Rect,
                     const std::wstring& Text,
                     TRect& TextBounds,
                     int Inset,
                     FXTextFlags Flags);
std::vector<std::wstring> WrapTextLines(platform::Canvas& ACanvas, const std::wstring& Text, const TRect& Rect);
// The text's height with the canvas font; for text of height 0 that of "|".
int TextLineHeight(platform::Canvas& ACanvas, const std::wstring& Text);

// The largest font height (negative: a character height in pixels) at which `Text` fits in max_width x
// max_height; the canvas font keeps it. Empty text gives 0 and leaves the font alone.
int FitFontHeight(platform::Canvas& ACanvas, const std::wstring& Text, int MaxWidth, int MaxHeight);

// A pen outline of `Thickness` around a rectangle of rect's size drawn from the canvas origin, rounded when
// roundness > 0; the canvas brush fills the inside. Nothing for thickness 0.
void DrawBorder(platform::Canvas& ACanvas, const TRect& Rect, TColor Color, int Roundness, int Thickness);

// Disables, then enables the timer, so that its interval starts again.
void RestartTimer(platform::Timer& Timer);

}  // namespace lyra
