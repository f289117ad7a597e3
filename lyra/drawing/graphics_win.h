#pragma once
// Picture placement and drawing, text drawing with word wrap, font fitting and borders on a canvas.

#include <cstdint>
#include <string>
#include <vector>

#include "lyra/core/types.h"
#include "lyra/drawing/draw_mode.h"
#include "lyra/drawing/geometry.h"
#include "lyra/drawing/text_flags.h"
#include "platform/bitmap_win.h"
#include "platform/canvas_win.h"
#include "platform/picture_win.h"

namespace platform {
class Timer;
}

namespace lyra {

// See orb::PngToBitmap32.
void PngToBitmap32(platform::Bitmap& bitmap, const platform::Picture* picture, bool premultiply);

// Any graphic into `rect` with constant opacity; nothing without a graphic.
void DrawGraphicAlpha(platform::Canvas& canvas, const TRect& rect, const platform::Graphic* graphic, uint8_t opacity);

void DrawGraphicInMode(platform::Canvas& canvas,
                       const TRect& rect,
                       const platform::Graphic* graphic,
                       int inflation,
                       TDrawMode mode);

// Text in `rect` deflated by `inset`, single-line or broken into lines (WordWrap, or Auto when too wide).
void DrawTextRect(platform::Canvas& canvas, const TRect& rect, const std::wstring& text, int inset, FXTextFlags flags);
// The same layout without drawing: the rectangle the text occupies.
void MeasureTextRect(platform::Canvas& canvas,
                     const TRect& rect,
                     const std::wstring& text,
                     TRect& text_bounds,
                     int inset,
                     FXTextFlags flags);
std::vector<std::wstring> WrapTextLines(platform::Canvas& canvas, const std::wstring& text, const TRect& rect);
// The text's height with the canvas font; for text of height 0 that of "|".
int TextLineHeight(platform::Canvas& canvas, const std::wstring& text);

// The largest font height (negative: a character height in pixels) at which `text` fits in max_width x
// max_height; the canvas font keeps it. Empty text gives 0 and leaves the font alone.
int FitFontHeight(platform::Canvas& canvas, const std::wstring& text, int max_width, int max_height);

// A pen outline of `thickness` around a rectangle of rect's size drawn from the canvas origin, rounded when
// roundness > 0; the canvas brush fills the inside. Nothing for thickness 0.
void DrawBorder(platform::Canvas& canvas, const TRect& rect, TColor color, int roundness, int thickness);

// Disables, then enables the timer, so that its interval starts again.
void RestartTimer(platform::Timer& timer);

}  // namespace lyra
