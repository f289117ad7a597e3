#pragma once
// The dark overlay that covers a form while one of its dialogs is modal: a borderless black form with
// alpha 150. Where the system composes layered child windows it is a child of the form; elsewhere it is a
// layered popup owned by the form and kept over the form's client area.

#include "lyra/forms/accessible_win.h"
#include "platform/form_win.h"

namespace lyra {

class FXForm;

class FXSmokeOverlay : public platform::Form, public IFXAccessibleWindow {
 public:
  FXSmokeOverlay(FXForm& Host, bool AsChild);

  bool AsChild() const { return as_child_; }
  // Places the overlay over the host's client area (client coordinates as a child, screen otherwise).
  void FitToHost();
  // Refuses while the host's overlay is on.
  bool CloseQuery() override;

  // Windows 8 and later compose layered child windows.
  static bool LayeredChildWindowsAvailable();

  // A shade over the form, nothing to read or to reach: a pane that is not offered as focusable (the focus
  // it keeps while a dialog is up stays the dialog's business).
  void ReadAccessible(FXAccessibleDescription& Description) override;

 protected:
  void CreateParams(platform::CreateParams& Params) override;
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 private:
  platform::WeakRef<FXForm> host_;
  bool as_child_;
};

}  // namespace lyra
