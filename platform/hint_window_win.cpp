#include "platform/hint_window_win.h"

namespace platform {

namespace {
constexpr int kTextInsetX = 2;
constexpr int kTextInsetY = 2;
}  // namespace

HintWindow::HintWindow(Component* owner) : CustomControl(owner) {
  InitVisible(false);
  SetColor(kColorInfoBk);
  platform::Font font = Font();
  font.SetColor(kColorInfoText);
  SetFont(font);
}

void HintWindow::CreateParams(platform::CreateParams& params) {
  CustomControl::CreateParams(params);
  params.Style = WS_POPUP | WS_BORDER;
  params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  params.ClassStyle |= CS_SAVEBITS | CS_DROPSHADOW;
}

Rect HintWindow::CalcHintRect(int max_width, const std::wstring& hint) {
  HDC dc = GetDC(nullptr);
  Rect r = Rect::FromSize(0, 0, max_width, 0);
  {
    platform::Canvas canvas(dc);
    canvas.Font() = Font();
    canvas.TextRect(r, hint, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  }
  ReleaseDC(nullptr, dc);
  const int frame = 2 * GetSystemMetrics(SM_CXBORDER);
  return Rect::FromSize(0, 0, r.Width() + 2 * kTextInsetX + frame, r.Height() + 2 * kTextInsetY + frame);
}

void HintWindow::ActivateHint(const Rect& screen_rect, const std::wstring& hint) {
  SetText(hint);
  SetBoundsRect(screen_rect);
  HWND hwnd = Handle();
  SetWindowPos(hwnd, HWND_TOPMOST, screen_rect.Left, screen_rect.Top, screen_rect.Width(), screen_rect.Height(),
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InitVisible(true);
  Invalidate();
}

void HintWindow::ReleaseHint() {
  if (WindowHandle())
    ShowWindow(WindowHandle(), SW_HIDE);
  InitVisible(false);
}

void HintWindow::Paint() {
  platform::Canvas& canvas = Canvas();
  canvas.Brush().SetColor(ColorToRgb(Color()));
  canvas.FillRect(Rect::FromSize(0, 0, ClientWidth(), ClientHeight()));
  canvas.Brush().SetStyle(BrushStyle::Clear);
  Rect text = Rect::FromSize(0, 0, ClientWidth(), ClientHeight()).Inflate(-kTextInsetX, -kTextInsetY);
  canvas.TextRect(text, Text(), DT_WORDBREAK | DT_NOPREFIX | DT_LEFT);
}

LRESULT HintWindow::NcHitTest(int, int) {
  return HTTRANSPARENT;
}

LRESULT HintWindow::WndProc(UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_MOUSEACTIVATE)
    return MA_NOACTIVATE;
  return CustomControl::WndProc(msg, wparam, lparam);
}

}  // namespace platform
