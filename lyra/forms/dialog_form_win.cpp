/*
 * Links a form to the one it belongs to while it is shown. InitForm picks the parent and switches
 * on centring and smoke, ShowModal wraps the modal loop in the parent's smoke, and DoShow moves
 * the form over the parent.
 */
#include "lyra/forms/dialog_form_win.h"

#include "lyra/forms/accessible_description.h"
#include "lyra/forms/form_rules.h"

namespace lyra {

FXDialogForm::FXDialogForm(platform::Component* AOwner) : FXForm(AOwner) {}

void FXDialogForm::InitForm() {
  // A parent set before the build wins; the owner is only the fallback.
  if (!ParentForm()) {
    if (auto* owner = dynamic_cast<platform::Form*>(Owner()))
      SetParentForm(owner);
  }
  AutoCenter = true;
  AutoSmoke = true;
  FXForm::InitForm();
  SetKeyPreview(true);
}

void FXDialogForm::ReadAccessible(FXAccessibleDescription& Description) {
  FXForm::ReadAccessible(Description);
  Description.Role = FXAccessibleRole::Dialog;
}

void FXDialogForm::KeyDown(WORD& Key, platform::ShiftState Shift) {
  // The inherited handler may destroy this form, so the token is checked before any member is
  // touched.
  const auto token = LifetimeToken();
  FXForm::KeyDown(Key, Shift);
  if (token.expired() || Key != VK_ESCAPE || (Shift & (platform::ShiftCtrl | platform::ShiftAlt)))
    return;
  // Taken here, so the focused control does not see it as well.
  Key = 0;
  if (OnCancel) {
    OnCancel(*this);
    return;
  }
  Close();
}

void FXDialogForm::DoShow() {
  const auto token = LifetimeToken();
  FXForm::DoShow();
  if (token.expired())
    return;
  platform::Form* parent = ParentForm();
  // A parent at 100 and 800 wide puts a dialog 300 wide at 100 + 500 / 2 = 350.
  if (AutoCenter && parent && Position() == platform::FormPosition::Designed) {
    SetBounds(CenteredOrigin(parent->Left(), parent->Width(), Width()),
              CenteredOrigin(parent->Top(), parent->Height(), Height()), Width(), Height());
  }
}

int FXDialogForm::ShowModal() {
  // Built first, so that the defaults of the build are in place before they are read.
  FinishBuild();
  auto* parent = dynamic_cast<FXForm*>(ParentForm());
  const bool armed = AutoSmoke && parent;
  // DoShow centres only a form whose position is Designed.
  if (AutoCenter)
    SetPosition(platform::FormPosition::Designed);
  // The parent may be destroyed during the loop; the weak reference then yields null and the smoke
  // reset is skipped.
  platform::WeakRef<FXForm> weak_parent = armed ? parent->MakeWeak(parent) : platform::WeakRef<FXForm>();
  if (armed)
    parent->SetSmokeEffect(true);
  try {
    const int result = platform::Form::ShowModal();
    if (FXForm* p = weak_parent.Get())
      p->SetSmokeEffect(false);
    return result;
  } catch (...) {
    if (FXForm* p = weak_parent.Get())
      p->SetSmokeEffect(false);
    throw;
  }
}

}  // namespace lyra
