#pragma once
// FXDialogForm: a framework form that belongs to another form. Shown modally it darkens its parent with
// the parent's overlay and, unless told otherwise, opens centred on it. Escape closes it wherever its focus
// is, as a message box does.

#include <functional>

#include "lyra/forms/themed_form_win.h"

namespace lyra {

class FXDialogForm : public FXForm {
 public:
  explicit FXDialogForm(platform::Component* AOwner);

  platform::Form* ParentForm() const { return parent_form_.Get(); }
  void SetParentForm(platform::Form* Form) {
    parent_form_ = Form ? Form->MakeWeak(Form) : platform::WeakRef<platform::Form>();
  }
  bool AutoCenter = false;
  bool AutoSmoke = false;
  // What Escape does (a Cancel button's press); without it Escape closes the form as its window's close
  // does, which ends a modal loop with the cancel result.
  std::function<void(FXDialogForm&)> OnCancel;

  // Read as the system's dialogs are: a dialog named by its title (the window text).
  void ReadAccessible(FXAccessibleDescription& Description) override;

  // The parent's overlay is on while the modal loop runs and off afterwards, whatever ends the loop.
  int ShowModal();

 protected:
  void InitForm() override;
  void DoShow() override;
  // Sees every key first (the form previews them): Escape, without Ctrl or Alt, cancels the dialog.
  void KeyDown(WORD& Key, platform::ShiftState Shift) override;

 private:
  platform::WeakRef<platform::Form> parent_form_;
};

}  // namespace lyra
