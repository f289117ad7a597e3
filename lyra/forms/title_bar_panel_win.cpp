#include "lyra/forms/title_bar_panel_win.h"

#include <algorithm>

#include "lyra/drawing/gdi_win.h"
#include "lyra/forms/accessible_description.h"
#include "lyra/forms/themed_form_win.h"
#include "lyra/theme/colors.h"
#include "lyra/theme/theme_manager.h"
#include "lyra/theme/theme_walk.h"
#include "platform/bitmap_win.h"
#include "platform/canvas_win.h"
#include "platform/window_icons_win.h"

namespace lyra {

namespace {

constexpr TColor kDisabledForeground = 8421504;  // #808080
constexpr int kGlyphSize = 10;

bool HasMinMaxButtons(platform::BorderStyle Style) {
  return Style == platform::BorderStyle::Single || Style == platform::BorderStyle::Sizeable;
}

HICON FormIcon(HWND Form) {
  if (Form) {
    if (auto icon = reinterpret_cast<HICON>(SendMessageW(Form, WM_GETICON, ICON_SMALL2, 0)))
      return icon;
  }
  // The program's own icon when it has one, else the system's application icon.
  if (HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(platform::kProgramIconResource)))
    return icon;
  return LoadIconW(nullptr, IDI_APPLICATION);
}

// The names the system gives a title bar's buttons.
std::wstring AccessibleButtonName(FXTitleBarButton Button, platform::Form* Form) {
  switch (Button) {
    case FXTitleBarButton::Minimize:
      return L"Minimize";
    case FXTitleBarButton::Maximize:
      return Form && Form->WindowHandle() && IsZoomed(Form->WindowHandle()) ? L"Restore" : L"Maximize";
    case FXTitleBarButton::Close:
      return kAccessibleCloseButton;
    case FXTitleBarButton::None:
      break;
  }
  return std::wstring();
}

void DrawGlyph(platform::Canvas& Canvas,
               FXTitleBarButton Button,
               const TRect& Cell,
               TColor Color,
               bool Zoomed,
               int PixelsPerInch) {
  // The glyph is a square centred in the cell: at 96 per inch, in a 46 by 32 cell, it is 10 wide
  // and starts 18 in and 11 down. The pen is kept at one pixel or more, so low densities still
  // draw a line.
  const int size = TitleBarSizeFor(kGlyphSize, PixelsPerInch);
  const int left = Cell.Left + (Cell.Width() - size) / 2;
  const int top = Cell.Top + (Cell.Height() - size) / 2;
  const GDIPen pen{ToArgb(Color), static_cast<float>(std::max(1, TitleBarSizeFor(1, PixelsPerInch)))};
  const int right = left + size;
  const int bottom = top + size;
  switch (Button) {
    case FXTitleBarButton::Close:
      GDILine(Canvas, MakeLine(left, top, right, bottom), pen);
      GDILine(Canvas, MakeLine(right, top, left, bottom), pen);
      break;
    case FXTitleBarButton::Minimize:
      GDILine(Canvas, MakeLine(left, top + 5, right, top + 5), pen);
      break;
    case FXTitleBarButton::Maximize: {
      // A maximised window shows the restore glyph: the front square gives up 2 pixels at the top
      // and right, and the two lines below draw the visible edges of a second square behind it.
      const int inset = Zoomed ? 2 : 0;
      GDIRoundRect(Canvas, MakeRoundRect(TRect{left, top + inset, right - inset, bottom}, 0), std::nullopt, pen);
      if (Zoomed) {
        GDILine(Canvas, MakeLine(left + 2, top, right, top), pen);
        GDILine(Canvas, MakeLine(right, top, right, bottom - 2), pen);
      }
      break;
    }
    case FXTitleBarButton::None:
      break;
  }
}

}  // namespace

FXTitleBarPanel::FXTitleBarPanel(platform::Component* AOwner)
    : platform::CustomControl(AOwner),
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

// Null when the panel sits on no form or on one that is not an FXForm. Paint then falls back to
// the panel's own colours and text.
FXForm* FXTitleBarPanel::HostForm() const {
  return dynamic_cast<FXForm*>(ParentForm());
}

void FXTitleBarPanel::ResolveColors() {
  FXThemeManager& theme = ThemeManager();
  // Order matters: the system colours are the base, enabled custom colours go over them, and the
  // disabled foreground comes last so that nothing overrides it. A disabled panel skips its custom
  // colours altogether.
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
  // Close defaults to true in the struct, so all three are cleared here: a panel without a form
  // gets no buttons, though it keeps its icon.
  FXTitleBarButtons buttons{false, false, false};
  bool icon = true;
  if (platform::Form* form = ParentForm()) {
    const platform::BorderIcons icons = form->GetBorderIcons();
    const bool system_menu = (icons & platform::BorderIconSystemMenu) != 0;
    // Minimise and maximise need the system menu as well as a single or sizeable border; taking
    // the system menu away removes the icon and all the buttons at once.
    const bool min_max = system_menu && HasMinMaxButtons(form->GetBorderStyle());
    buttons.Close = system_menu;
    buttons.Maximize = min_max && (icons & platform::BorderIconMaximize);
    buttons.Minimize = min_max && (icons & platform::BorderIconMinimize);
    icon = system_menu;
  }
  return LayoutTitleBar(Width(), Height(), icon, buttons, PixelsPerInch());
}

void FXTitleBarPanel::SetShowCaption(bool Value) {
  if (Value == show_caption_)
    return;
  show_caption_ = Value;
  Invalidate();
}

void FXTitleBarPanel::Resized() {
  draw_rect_ = TRect{0, 0, Width(), Height()};
  platform::CustomControl::Resized();
  Invalidate();
}

// Claims the background as erased because Paint covers the whole client area; a separate erase
// would show as flicker.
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
  if (show_caption_ && !layout.Caption.IsEmpty() && !caption.empty()) {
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

LRESULT FXTitleBarPanel::NcHitTest(int ScreenX, int ScreenY) {
  const platform::Point p = ScreenToClient({ScreenX, ScreenY});
  // Outside the buttons the form answers for the bar: caption, system menu, top resize edge.
  if (TitleBarButtonAt(Layout(), p.X, p.Y) == FXTitleBarButton::None)
    return HTTRANSPARENT;
  // Over a button the panel keeps the mouse as client input, which is what brings MouseMove and
  // MouseDown here.
  return HTCLIENT;
}

void FXTitleBarPanel::SetHot(FXTitleBarButton Button) {
  // Mouse moves arrive in quick succession; repainting only on a change keeps the bar from
  // redrawing for each one.
  if (Button == hot_)
    return;
  hot_ = Button;
  Invalidate();
}

void FXTitleBarPanel::MouseMove(platform::ShiftState Shift, int X, int Y) {
  platform::CustomControl::MouseMove(Shift, X, Y);
  SetHot(TitleBarButtonAt(Layout(), X, Y));
}

void FXTitleBarPanel::MouseLeave() {
  platform::CustomControl::MouseLeave();
  SetHot(FXTitleBarButton::None);
}

void FXTitleBarPanel::MouseDown(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) {
  if (Button == platform::MouseButton::Left) {
    pressed_ = TitleBarButtonAt(Layout(), X, Y);
    // Setting hot_ as well shows the pressed look at once, even if no mouse move came first. A
    // press outside the buttons stores None in both.
    hot_ = pressed_;
    Invalidate();
  }
  platform::CustomControl::MouseDown(Button, Shift, X, Y);
}

void FXTitleBarPanel::MouseUp(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y) {
  // The base call can run handlers that destroy this panel. The token is taken beforehand and
  // tested before any member is touched again.
  const auto token = LifetimeToken();
  platform::CustomControl::MouseUp(Button, Shift, X, Y);
  if (token.expired() || Button != platform::MouseButton::Left)
    return;
  // The held button is copied and cleared before the command goes out, so the bar returns to rest
  // whether or not the click counts. Releasing anywhere but on the same button cancels it.
  const FXTitleBarButton pressed = pressed_;
  pressed_ = FXTitleBarButton::None;
  Invalidate();
  if (pressed != FXTitleBarButton::None && TitleBarButtonAt(Layout(), X, Y) == pressed)
    PressButton(pressed);
}

void FXTitleBarPanel::PressButton(FXTitleBarButton Button) {
  platform::Form* form = ParentForm();
  if (!form || !form->WindowHandle())
    return;
  HWND hwnd = form->WindowHandle();
  // Close is the default for anything that is not Minimize or Maximize, so callers must keep None
  // out, as MouseUp does.
  WPARAM command = SC_CLOSE;
  if (Button == FXTitleBarButton::Minimize)
    command = SC_MINIMIZE;
  if (Button == FXTitleBarButton::Maximize)
    command = IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE;
  // Posted: the command may close the form, and with it this panel.
  PostMessageW(hwnd, WM_SYSCOMMAND, command, 0);
}

void FXTitleBarPanel::ReadAccessible(FXAccessibleDescription& Description) {
  Description.Role = FXAccessibleRole::TitleBar;
  if (platform::Form* form = ParentForm())
    Description.Name = form->Caption();
  DescribeWindowStates(*this, Description.States);
  Description.States.ReadOnly = true;
  const FXTitleBarLayout layout = Layout();
  // Left to right, as they are read.
  for (auto b = layout.Buttons.rbegin(); b != layout.Buttons.rend(); ++b) {
    FXAccessibleItem item;
    item.Role = FXAccessibleRole::PushButton;
    item.Name = AccessibleButtonName(b->Button, ParentForm());
    item.Bounds = b->Rect;
    item.DefaultAction = kAccessiblePress;
    item.States.Invisible = Description.States.Invisible;
    item.States.Hot = hot_ == b->Button;
    item.States.Pressed = pressed_ == b->Button;
    Description.Items.push_back(std::move(item));
  }
}

LRESULT FXTitleBarPanel::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_GETOBJECT) {
    if (LRESULT answer = 0; AnswerGetObject(*this, *this, WParam, LParam, answer))
      return answer;
  } else if (Msg == kAccessibleDefaultActionMessage) {
    const FXTitleBarLayout layout = Layout();
    // The child ids count the buttons from the left; the layout lists them from the right.
    const size_t count = layout.Buttons.size();
    if (WParam >= 1 && WParam <= count)
      PressButton(layout.Buttons[count - WParam].Button);
    return 0;
  }
  const LRESULT result = platform::CustomControl::WndProc(Msg, WParam, LParam);
  if (IsFrameworkMessage(Msg))
    Broadcast(Msg, WParam, LParam);
  return result;
}

}  // namespace lyra
