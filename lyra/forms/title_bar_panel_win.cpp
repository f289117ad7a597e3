#include "lyra/forms/title_bar_panel_win.h"

#include <algorithm>

#include "lyra/drawing/gdi_win.h"
#include "lyra/forms/form_win.h"
#include "lyra/theme/colors.h"
#include "lyra/theme/theme_manager.h"
#include "lyra/theme/theme_walk.h"
#include "platform/bitmap_win.h"
#include "platform/canvas_win.h"

namespace lyra {

namespace {

constexpr TColor kDisabledForeground = 8421504;  // #808080
constexpr int kGlyphSize = 10;

bool HasMinMaxButtons(platform::BorderStyle style) {
  return style == platform::BorderStyle::Single || style == platform::BorderStyle::Sizeable;
}

HICON FormIcon(HWND form) {
  if (form) {
    if (auto icon = reinterpret_cast<HICON>(SendMessageW(form, WM_GETICON, ICON_SMALL2, 0)))
      return icon;
  }
  // The program's own icon when it has one, else the system's application icon.
  if (HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)))
    return icon;
  return LoadIconW(nullptr, IDI_APPLICATION);
}

void DrawGlyph(platform::Canvas& canvas,
               FXTitleBarButton button,
               const TRect& cell,
               TColor color,
               bool zoomed,
               int pixels_per_inch) {
  const int size = TitleBarSizeFor(kGlyphSize, pixels_per_inch);
  const int left = cell.Left + (cell.Width() - size) / 2;
  const int top = cell.Top + (cell.Height() - size) / 2;
  const GDIPen pen{ToArgb(color), static_cast<float>(std::max(1, TitleBarSizeFor(1, pixels_per_inch)))};
  const int right = left + size;
  const int bottom = top + size;
  switch (button) {
    case FXTitleBarButton::Close:
      GDILine(canvas, MakeLine(left, top, right, bottom), pen);
      GDILine(canvas, MakeLine(right, top, left, bottom), pen);
      break;
    case FXTitleBarButton::Minimize:
      GDILine(canvas, MakeLine(left, top + 5, right, top + 5), pen);
      break;
    case FXTitleBarButton::Maximize: {
      const int inset = zoomed ? 2 : 0;
      GDIRoundRect(canvas, MakeRoundRect(TRect{left, top + inset, right - inset, bottom}, 0), std::nullopt, pen);
      if (zoomed) {
        GDILine(canvas, MakeLine(left + 2, top, right, top), pen);
        GDILine(canvas, MakeLine(right, top, right, bottom - 2), pen);
      }
      break;
    }
    case FXTitleBarButton::None:
      break;
  }
}

}  // namespace

FXTitleBarPanel::FXTitleBarPanel(platform::Component* aOwner)
    : platform::CustomControl(aOwner),
      draw_colors_(std::make_unique<FXCompleteColorSet>()),
      custom_colors_(std::make_unique<FXColorSets>(this, false)) {
  SetControlStyle(ControlStyle() | platform::StyleCaptureMouse | platform::StyleOpaque |
                  platform::StyleAcceptsControls);
  SetBounds(0, 0, 200, kTitleBarHeight);
  platform::Font font;
  font.SetName(ThemeManager().FormFont());
  font.SetHeight(-12);
  SetFont(font);
  draw_rect_ = TRect{0, 0, Width(), Height()};
  ResolveColors();
}

FXTitleBarPanel::~FXTitleBarPanel() = default;

FXForm* FXTitleBarPanel::HostForm() const {
  return dynamic_cast<FXForm*>(ParentForm());
}

void FXTitleBarPanel::ResolveColors() {
  FXThemeManager& theme = ThemeManager();
  draw_colors_->Assign(theme.SystemColor());
  if (Enabled() && custom_colors_->Enabled())
    draw_colors_->LoadFrom(*custom_colors_, theme.DarkTheme());
  if (!Enabled())
    draw_colors_->ForeGround = kDisabledForeground;
}

void FXTitleBarPanel::UpdateTheme(bool UpdateChildren) {
  ResolveColors();
  draw_rect_ = TRect{0, 0, Width(), Height()};
  Invalidate();
  if (UpdateChildren)
    HandThemeChange(ControlList(), LifetimeToken(), UpdateChildren);
}

TColor FXTitleBarPanel::Background() {
  return draw_colors_->BackGround;
}

int FXTitleBarPanel::PixelsPerInch() const {
  const platform::Form* form = ParentForm();
  return form ? form->PixelsPerInch() : platform::kDesignPixelsPerInch;
}

FXTitleBarLayout FXTitleBarPanel::Layout() const {
  FXTitleBarButtons buttons{false, false, false};
  bool icon = true;
  if (platform::Form* form = ParentForm()) {
    const platform::BorderIcons icons = form->GetBorderIcons();
    const bool system_menu = (icons & platform::BorderIconSystemMenu) != 0;
    const bool min_max = system_menu && HasMinMaxButtons(form->GetBorderStyle());
    buttons.Close = system_menu;
    buttons.Maximize = min_max && (icons & platform::BorderIconMaximize);
    buttons.Minimize = min_max && (icons & platform::BorderIconMinimize);
    icon = system_menu;
  }
  return LayoutTitleBar(Width(), Height(), icon, buttons, PixelsPerInch());
}

void FXTitleBarPanel::Resized() {
  draw_rect_ = TRect{0, 0, Width(), Height()};
  platform::CustomControl::Resized();
  Invalidate();
}

bool FXTitleBarPanel::EraseBackground(HDC) {
  return true;
}

void FXTitleBarPanel::Paint() {
  const int width = Width();
  const int height = Height();
  if (width <= 0 || height <= 0)
    return;
  FXForm* form = HostForm();
  FXTitleBarColors colors = TitleBarColorsFor(draw_colors_->BackGround, draw_colors_->ForeGround);
  if (form)
    colors = form->CustomTitleBar().Colors;
  const bool active = !form || form->ActiveLook();
  // Drawn off screen and copied once, so the bar never shows half a frame.
  platform::Bitmap frame;
  frame.SetSize(width, height);
  platform::Canvas& canvas = frame.GetCanvas();
  canvas.Brush().SetStyle(platform::BrushStyle::Solid);
  canvas.Brush().SetColor(active ? colors.BackgroundColor : colors.InactiveBackgroundColor);
  canvas.FillRect(TRect{0, 0, width, height});

  const FXTitleBarLayout layout = Layout();
  HWND form_window = form ? form->WindowHandle() : nullptr;
  if (!layout.Icon.IsEmpty()) {
    DrawIconEx(canvas.Handle(), layout.Icon.Left, layout.Icon.Top, FormIcon(form_window), layout.Icon.Width(),
               layout.Icon.Height(), 0, nullptr, DI_NORMAL);
  }
  const std::wstring caption = form ? form->Caption() : Text();
  if (!layout.Caption.IsEmpty() && !caption.empty()) {
    canvas.Font() = Font();
    canvas.Font().SetColor(active ? colors.ForegroundColor : colors.InactiveForegroundColor);
    canvas.Brush().SetStyle(platform::BrushStyle::Clear);
    TRect r = layout.Caption;
    canvas.TextRect(r, caption, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  const bool zoomed = form_window && IsZoomed(form_window);
  for (const FXTitleBarButtonRect& b : layout.Buttons) {
    TColor back = active ? colors.ButtonBackgroundColor : colors.ButtonInactiveBackgroundColor;
    TColor fore = active ? colors.ButtonForegroundColor : colors.ButtonInactiveForegroundColor;
    if (b.Button == pressed_ && b.Button == hot_) {
      back = colors.ButtonPressedBackgroundColor;
      fore = colors.ButtonPressedForegroundColor;
    } else if (b.Button == hot_ && pressed_ == FXTitleBarButton::None) {
      back = colors.ButtonHoverBackgroundColor;
      fore = colors.ButtonHoverForegroundColor;
    }
    canvas.Brush().SetStyle(platform::BrushStyle::Solid);
    canvas.Brush().SetColor(back);
    canvas.FillRect(b.Rect);
    DrawGlyph(canvas, b.Button, b.Rect, fore, zoomed, PixelsPerInch());
  }
  BitBlt(Canvas().Handle(), 0, 0, width, height, canvas.Handle(), 0, 0, SRCCOPY);
  if (OnPaint)
    OnPaint(*this);
}

LRESULT FXTitleBarPanel::NcHitTest(int screen_x, int screen_y) {
  const platform::Point p = ScreenToClient({screen_x, screen_y});
  // Outside the buttons the form answers for the bar: caption, system menu, top resize edge.
  if (TitleBarButtonAt(Layout(), p.X, p.Y) == FXTitleBarButton::None)
    return HTTRANSPARENT;
  return HTCLIENT;
}

void FXTitleBarPanel::SetHot(FXTitleBarButton button) {
  if (button == hot_)
    return;
  hot_ = button;
  Invalidate();
}

void FXTitleBarPanel::MouseMove(platform::ShiftState shift, int x, int y) {
  platform::CustomControl::MouseMove(shift, x, y);
  SetHot(TitleBarButtonAt(Layout(), x, y));
}

void FXTitleBarPanel::MouseLeave() {
  platform::CustomControl::MouseLeave();
  SetHot(FXTitleBarButton::None);
}

void FXTitleBarPanel::MouseDown(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
  if (button == platform::MouseButton::Left) {
    pressed_ = TitleBarButtonAt(Layout(), x, y);
    hot_ = pressed_;
    Invalidate();
  }
  platform::CustomControl::MouseDown(button, shift, x, y);
}

void FXTitleBarPanel::MouseUp(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
  const auto token = LifetimeToken();
  platform::CustomControl::MouseUp(button, shift, x, y);
  if (token.expired() || button != platform::MouseButton::Left)
    return;
  const FXTitleBarButton pressed = pressed_;
  pressed_ = FXTitleBarButton::None;
  Invalidate();
  if (pressed != FXTitleBarButton::None && TitleBarButtonAt(Layout(), x, y) == pressed)
    PressButton(pressed);
}

void FXTitleBarPanel::PressButton(FXTitleBarButton button) {
  platform::Form* form = ParentForm();
  if (!form || !form->WindowHandle())
    return;
  HWND hwnd = form->WindowHandle();
  WPARAM command = SC_CLOSE;
  if (button == FXTitleBarButton::Minimize)
    command = SC_MINIMIZE;
  if (button == FXTitleBarButton::Maximize)
    command = IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE;
  // Posted: the command may close the form, and with it this panel.
  PostMessageW(hwnd, WM_SYSCOMMAND, command, 0);
}

LRESULT FXTitleBarPanel::WndProc(UINT msg, WPARAM wparam, LPARAM lparam) {
  const LRESULT result = platform::CustomControl::WndProc(msg, wparam, lparam);
  if (IsFrameworkMessage(msg))
    Broadcast(msg, wparam, lparam);
  return result;
}

}  // namespace lyra
