#pragma once
// The window layer's font description and the canvas both declare the font style flags, with the same
// values. Until they share one declaration, framework files that need both include the canvas (and the
// bitmap) through this header, first, with the canvas's copy of the flags renamed.

#define FontStyle CanvasFontStyle
#define FontBold CanvasFontBold
#define FontItalic CanvasFontItalic
#define FontUnderline CanvasFontUnderline
#define FontStrikeOut CanvasFontStrikeOut
#include "platform/bitmap.h"
#include "platform/canvas.h"
#undef FontStyle
#undef FontBold
#undef FontItalic
#undef FontUnderline
#undef FontStrikeOut
