/*
 * Sizes and paints hint windows as a filled box with a rounded border drawn in the client area.
 * CalcHintRect measures the text and adds inset and border; Paint takes the same amounts off the
 * client size, so both depend on the same font and BorderThickness. The light and dark variants
 * differ only in the two theme colours they copy into the base's fields.
 */
#include "lyra/controls/tooltip_win.h"

#include "lyra/controls/tooltip_metrics.h"
#include "lyra/drawing/graphics_win.h"
#include "lyra/theme/colors.h"
#include "lyra/theme/theme_manager.h"

namespace lyra {

namespace {

constexpr int kTooltipFontPoints = 8;
constexpr int kBorderRoundness = 5;

int ScreenPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  const int ppi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen)
    ReleaseDC(nullptr, screen);
  // 96, the standard Windows density, stands in when there is no screen context or it reports
  // nothing usable.
  return ppi > 0 ? ppi : 96;
}

}  // namespace

FXCustomTooltip::FXCustomTooltip(platform::Component* AOwner) : platform::HintWindow(AOwner) {
  platform::Font font = Font();
  font.SetName(L"Segoe UI");
  // The density decides the pixel height of the point size: 8 points are 16 pixels at 144 per
  // inch.
  font.SetPixelsPerInch(ScreenPixelsPerInch());
  font.SetSize(kTooltipFontPoints);
  SetFont(font);
}

void FXCustomTooltip::CreateParams(platform::CreateParams& Params) {
  platform::HintWindow::CreateParams(Params);
  // The system border goes because Paint draws its own.
  Params.Style &= ~static_cast<DWORD>(WS_BORDER);
  if (!ShowShadow)
    Params.ClassStyle &= ~static_cast<UINT>(CS_DROPSHADOW);
}

platform::Rect FXCustomTooltip::CalcHintRect(int MaxWidth, const std::wstring& Hint) {
  HDC dc = GetDC(nullptr);
  // MaxWidth is the limit at which words wrap; the calculation fills in the height, which starts
  // at 0.
  platform::Rect r{0, 0, MaxWidth, 0};
  {
    // The inner scope ends the canvas before its device context is released.
    platform::Canvas canvas(dc);
    canvas.Font() = Font();
    // An ampersand is shown as it is, not as a mnemonic prefix.
    canvas.TextRect(r, Hint, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
  }
  ReleaseDC(nullptr, dc);
  return TooltipWindowRect(r, BorderThickness);
}

bool FXCustomTooltip::EraseBackground(HDC) {
  // Reports the background as erased; Paint fills the whole client area itself, which avoids a
  // flash in between.
  return true;
}

void FXCustomTooltip::Paint() {
  const int width = ClientWidth();
  const int height = ClientHeight();
  platform::Canvas& canvas = Canvas();
  canvas.Brush().SetStyle(platform::BrushStyle::Solid);
  canvas.Brush().SetColor(ColorToRGB(BackColor));
  canvas.FillRect(TRect{0, 0, width, height});
  canvas.Brush().SetStyle(platform::BrushStyle::Clear);
  DrawBorder(canvas, TRect{0, 0, width, height}, ColorToRGB(BorderColor), kBorderRoundness, BorderThickness);
  canvas.Font() = Font();
  canvas.Font().SetColor(ContrastBackground(BackColor));
  TRect text = TooltipTextRect(width, height, BorderThickness);
  // Painted without prefixes, as it was measured: "&" shows as an ampersand.
  canvas.TextRect(text, Text(), DT_END_ELLIPSIS | DT_WORDBREAK | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
}

LRESULT FXCustomTooltip::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // Swallowed so that the default handling draws no window frame around the painted border.
  if (Msg == WM_NCPAINT)
    return 0;
  return platform::HintWindow::WndProc(Msg, WParam, LParam);
}

FXLightTooltip::FXLightTooltip(platform::Component* AOwner) : FXCustomTooltip(AOwner) {
  ApplyColor();
}

// Only stores the colours: it must be called again to pick up changed theme colours, and they show
// at the next paint.
void FXLightTooltip::ApplyColor() {
  const FXCompleteColorSets& colors = ThemeManager().SystemToolTip();
  BackColor = colors.LightBackGround();
  BorderColor = colors.LightBackGroundInterior();
}

FXDarkTooltip::FXDarkTooltip(platform::Component* AOwner) : FXCustomTooltip(AOwner) {
  ApplyColor();
}

void FXDarkTooltip::ApplyColor() {
  const FXCompleteColorSets& colors = ThemeManager().SystemToolTip();
  BackColor = colors.DarkBackGround();
  BorderColor = colors.DarkBackGroundInterior();
}

}  // namespace lyra
