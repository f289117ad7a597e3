#include "lyra/drawing/icon_select.h"

#include "lyra/drawing/graphics_win.h"
#include "lyra/theme/theme_manager.h"
#include "platform/canvas_win.h"

namespace lyra {

void FXIconSelect::DrawIcon(platform::Canvas& Canvas, const platform::Rect& ARectangle) const {
  switch (kind_) {
    case FXIconType::Image:
      if (HoldsGraphic(picture_))
        DrawGraphicInMode(Canvas, ARectangle, picture_.get(), 0, TDrawMode::CenterFit);
      return;
    case FXIconType::BitMap:
      if (HoldsGraphic(bitmap_))
        DrawGraphicInMode(Canvas, ARectangle, bitmap_.get(), 0, TDrawMode::CenterFit);
      return;
    case FXIconType::SegoeIcon: {
      if (glyphs_.empty())
        return;
      const platform::Font saved = Canvas.Font();
      const platform::BrushStyle saved_brush = Canvas.Brush().Style();
      // Glyphs are layers: an opaque text background would erase the ones drawn before.
      Canvas.Brush().SetStyle(platform::BrushStyle::Clear);
      Canvas.Font().SetName(ThemeManager().IconFont());
      FitFontHeight(Canvas, glyphs_.substr(0, 1), ARectangle.Width(), ARectangle.Height());
      // Every glyph in the same place: a text of several glyphs composes one layered icon.
      for (const wchar_t glyph : glyphs_) {
        DrawTextRect(Canvas, ARectangle, std::wstring(1, glyph), 0, {FXTextFlag::Center, FXTextFlag::VerticalCenter});
      }
      Canvas.Font().Assign(saved);
      Canvas.Brush().SetStyle(saved_brush);
      return;
    }
    case FXIconType::ImageList:
    case FXIconType::None:
      return;
  }
}

}  // namespace lyra
