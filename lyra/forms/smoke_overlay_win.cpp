#include "lyra/forms/smoke_overlay_win.h"

#include "lyra/core/file_utils_win.h"
#include "lyra/forms/form_win.h"

namespace lyra {

FXSmokeOverlay::FXSmokeOverlay(FXForm& host, bool as_child)
    : platform::Form(nullptr), host_(host.MakeWeak(&host)), as_child_(as_child) {
  SetPosition(platform::FormPosition::Designed);
  SetBorderStyle(platform::BorderStyle::None);
  SetBorderIcons(0);
  SetCaption(L"");
  SetColor(0);
  SetAlphaBlend(true);
  SetAlphaBlendValue(kSmokeAlpha);
  if (as_child_)
    SetParent(&host);
  FitToHost();
}

bool FXSmokeOverlay::LayeredChildWindowsAvailable() {
  return GetWindowsVersion() >= 6.2f;
}

void FXSmokeOverlay::CreateParams(platform::CreateParams& params) {
  platform::Form::CreateParams(params);
  if (as_child_)
    return;
  FXForm* host = host_.Get();
  params.Style = (params.Style & ~WS_CHILD) | WS_POPUP;
  params.ExStyle |= WS_EX_TOOLWINDOW;
  params.WndParent = host ? host->Handle() : nullptr;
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
  const platform::Point origin = host->ClientToScreen({0, 0});
  SetBounds(origin.X, origin.Y, client.Width(), client.Height());
}

bool FXSmokeOverlay::CloseQuery() {
  if (FXForm* host = host_.Get(); host && host->SmokeEffect())
    return false;
  return platform::Form::CloseQuery();
}

}  // namespace lyra
