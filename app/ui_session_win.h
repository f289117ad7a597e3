#pragma once
// What every window of the program needs, made once on first use: the platform application object, the
// Windows theme environment and a GDI+ session. The wizard registers itself so that dialogs can sit on it.

#include <memory>
#include <string>

#include "platform/application_win.h"
#include "platform/form_win.h"

namespace app {

class UiSession {
 public:
  UiSession();
  ~UiSession();
  UiSession(const UiSession&) = delete;
  UiSession& operator=(const UiSession&) = delete;

  platform::Application& Application() { return *application_; }
  platform::Form* WizardForm() const { return wizard_.Get(); }
  void SetWizardForm(platform::Form* form) {
    wizard_ = form ? form->MakeWeak(form) : platform::WeakRef<platform::Form>();
  }

 private:
  struct Gdiplus;
  std::unique_ptr<Gdiplus> gdiplus_;
  std::unique_ptr<platform::Application> application_;
  platform::WeakRef<platform::Form> wizard_;
};

// The framework dialog with one OK button, over the wizard when it is shown. Nothing in a silent run.
void ShowFrameworkDialog(const std::wstring& title, const std::wstring& text);

// The session, made on the first call. Its application reports unexpected failures in the framework
// dialog titled "Error".
UiSession& EnsureUiSession();
// Frees the session (forms first, GDI+ last); called once before the process ends.
void EndUiSession();

}  // namespace app
