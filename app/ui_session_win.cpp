#include "app/ui_session_win.h"

#include "lyra/windows_theme.h"
#include "platform/gdiplus_api_win.h"

namespace app {

struct UiSession::Gdiplus {
  platform::GdiplusSession session;
};

UiSession::UiSession() {
  lyra::InstallWindowsThemeEnvironment();
  gdiplus_ = std::make_unique<Gdiplus>();
  application_ = std::make_unique<platform::Application>();
}

UiSession::~UiSession() {
  application_.reset();
  gdiplus_.reset();
}

namespace {
std::unique_ptr<UiSession>& SessionSlot() {
  static std::unique_ptr<UiSession> session;
  return session;
}
}  // namespace

UiSession& EnsureUiSession() {
  auto& slot = SessionSlot();
  if (!slot)
    slot = std::make_unique<UiSession>();
  return *slot;
}

void EndUiSession() {
  SessionSlot().reset();
}

}  // namespace app
