/*
 * Holds the one UI session in a static slot, made when first asked for, and shows message dialogs
 * that use it.
 */
#include "app/ui_session_win.h"

#include "lyra/forms/dialogs_win.h"
#include "lyra/theme/theme_environment_win.h"
#include "orb/run_mode.h"
#include "platform/gdiplus_api_win.h"

namespace app {

struct UiSession::Gdiplus {
  platform::GdiplusSession session;
};

UiSession::UiSession() {
  lyra::InstallWindowsThemeEnvironment();
  gdiplus_ = std::make_unique<Gdiplus>();
  application_ = std::make_unique<platform::Application>();
  application_->OnException = [](const std::wstring& message) { ShowFrameworkDialog(L"Error", message); };
}

UiSession::~UiSession() {
  // Forms may still need GDI+ while they go, so the application is ended before the GDI+ session
  // is.
  application_.reset();
  gdiplus_.reset();
}

namespace {
std::unique_ptr<UiSession>& SessionSlot() {
  static std::unique_ptr<UiSession> session;
  return session;
}
}  // namespace

void ShowFrameworkDialog(const std::wstring& title, const std::wstring& text) {
  // A silent run promises that no window appears at all.
  if (orb::WindowlessRun())
    return;
  UiSession& session = EnsureUiSession();
  lyra::FXDialog dialog;
  dialog.SetTitle(title);
  dialog.SetText(text);
  dialog.SetButtons(lyra::ButtonBit(lyra::TMsgDlgBtn::mbOK));
  // Without a visible wizard, as before it is made or after it has closed, the dialog gets no
  // parent and stands alone.
  platform::Form* wizard = session.WizardForm();
  if (wizard != nullptr && wizard->WindowHandle() != nullptr && IsWindowVisible(wizard->WindowHandle()))
    dialog.SetParentForm(wizard);
  dialog.Execute();
}

UiSession& EnsureUiSession() {
  auto& slot = SessionSlot();
  if (!slot)
    slot = std::make_unique<UiSession>();
  return *slot;
}

void EndUiSession() {
  // A later EnsureUiSession would make a new session.
  SessionSlot().reset();
}

}  // namespace app
