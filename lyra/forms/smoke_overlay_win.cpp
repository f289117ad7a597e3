/*
 * Shades a host form with a translucent black window laid over the host's client area. The
 * constructor settles whether it is a child or a popup, and CreateParams and FitToHost branch on
 * that choice. The host is held by weak reference, so the code tests for a host that is already
 * gone.
 */
#include "lyra/forms/smoke_overlay_win.h"

#include "lyra/core/file_utils_win.h"
#include "lyra/forms/accessible_description.h"
#include "lyra/forms/themed_form_win.h"

namespace lyra {

FXSmokeOverlay::FXSmokeOverlay(FXForm& Host, bool AsChild)
    : platform::Form(nullptr), host_(Host.MakeWeak(&Host)), as_child_(AsChild) {
  SetPosition(platform::FormPosition::Designed);
  SetBorderStyle(platform::BorderStyle::None);
  SetBorderIcons(0);
  SetCaption(L"");
  SetColor(0);
  SetAlphaBlend(true);
  SetAlphaBlendValue(kSmokeAlpha);
  if (as_child_)
    SetParent(&Host);
  FitToHost();
}

void FXSmokeOverlay::ReadAccessible(FXAccessibleDescription& Description) {
  Description.Role = FXAccessibleRole::Pane;
  DescribeWindowStates(*this, Description.States);
}

LRESULT FXSmokeOverlay::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_GETOBJECT) {
    if (LRESULT answer = 0; AnswerGetObject(*this, *this, WParam, LParam, answer))
      return answer;
  }
  return platform::Form::WndProc(Msg, WParam, LParam);
}

bool FXSmokeOverlay::LayeredChildWindowsAvailable() {
  return GetWindowsVersion() >= 6.2f;
}

void FXSmokeOverlay::CreateParams(platform::CreateParams& Params) {
  platform::Form::CreateParams(Params);
  if (as_child_)
    return;
  FXForm* host = host_.Get();
  // For a popup, WndParent names the owner, and Windows keeps an owned window above its owner. The
  // tool window style keeps the overlay off the taskbar.
  Params.Style = (Params.Style & ~WS_CHILD) | WS_POPUP;
  Params.ExStyle |= WS_EX_TOOLWINDOW;
  Params.WndParent = host ? host->Handle() : nullptr;
}

void FXSmokeOverlay::FitToHost() {
  FXForm* host = host_.Get();
  if (!host)
    return;
  const platform::Rect client = host->ClientRect();
  if (as_child_) {
    SetBounds(0, 0, client.Width(), client.Height());
    return;
  }
  // An 800 by 600 client area with its corner at screen (100, 130) gives 100, 130, 800, 600.
  const platform::Point origin = host->ClientToScreen({0, 0});
  SetBounds(origin.X, origin.Y, client.Width(), client.Height());
}

bool FXSmokeOverlay::CloseQuery() {
  // The host clears this flag before its fade-out starts, so the refusal ends while the shade is
  // still fading.
  if (FXForm* host = host_.Get(); host && host->SmokeEffect())
    return false;
  return platform::Form::CloseQuery();
}

}  // namespace lyra
