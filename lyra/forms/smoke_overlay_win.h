#pragma once
// The dark overlay that covers a form while one of its dialogs is modal: a borderless black form with
// alpha 150. Where the system composes layered child windows it is a child of the form; elsewhere it is a
// layered popup owned by the form and kept over the form's client area.

#include "platform/form_win.h"

namespace lyra {

class FXForm;

class FXSmokeOverlay : public platform::Form {
 public:
  FXSmokeOverlay(FXForm& Host, bool AsChild);

  bool AsChild() const { return as_child_; }
  // Places the overlay over the host's client area (client coordinates as a child, screen otherwise).
  void FitToHost();
  // Refuses while the host's overlay is on.
  bool CloseQuery() override;

  // Windows 8 and later compose layered child windows.
  static bool LayeredChildWindowsAvailable();

 protected:
  void CreateParams(platform::CreateParams& Params) override;

 private:
  platform::WeakRef<FXForm> host_;
  bool as_child_;
};

}  // namespace lyra
