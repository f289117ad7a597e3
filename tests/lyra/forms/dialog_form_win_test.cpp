#include "lyra/forms/dialog_form_win.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "lyra/form_test_support_win.h"
#include "lyra/forms/smoke_overlay_win.h"
#include "platform/application_win.h"
#include "platform/timer_win.h"

namespace lyra {
namespace {

using form_test::PumpUntil;
using form_test::ReadLayered;

class ParentForm : public FXForm {
 public:
  explicit ParentForm(platform::Component* owner) : FXForm(owner) { SetBounds(100, 50, 734, 500); }
};

class PlainParent : public platform::Form {
 public:
  explicit PlainParent(platform::Component* owner) : platform::Form(owner) { SetBounds(100, 50, 734, 500); }
};

class Dialog : public FXDialogForm {
 public:
  explicit Dialog(platform::Component* owner) : FXDialogForm(owner) {
    SetBounds(0, 0, 300, 200);
    SetBorderStyle(platform::BorderStyle::Dialog);
  }
};

// What the dialog's modal loop saw, taken by a timer that then closes the dialog.
struct ModalObservation {
  bool taken = false;
  bool overlay_visible = false;
  BYTE overlay_alpha = 0;
  int dialog_left = 0;
  int dialog_top = 0;
  platform::Rect parent_before;
  platform::Rect parent_after_resize;
};

// Pass null for a parent without an overlay; the two overlay fields then keep their defaults of
// false and 0. The parent must already be shown, since its window is measured.
ModalObservation ShowAndObserve(Dialog& dialog, platform::Form& parent, FXSmokeOverlay* overlay) {
  ModalObservation seen;
  platform::Timer timer;
  timer.SetInterval(50);
  timer.OnTimer = [&] {
    // Stops the timer before anything else, so that one tick does the whole observation and the
    // parent is not enlarged twice.
    timer.SetEnabled(false);
    seen.taken = true;
    if (overlay) {
      seen.overlay_visible = overlay->Visible() && IsWindowVisible(overlay->WindowHandle());
      seen.overlay_alpha = ReadLayered(overlay->WindowHandle()).alpha;
    }
    seen.dialog_left = dialog.Left();
    seen.dialog_top = dialog.Top();
    seen.parent_before = form_test::ScreenRect(parent.WindowHandle());
    // Asks for 120 x 60 more. A frozen parent keeps its window rectangle, so before and after
    // compare equal; an unfrozen one grows.
    parent.SetBounds(parent.Left(), parent.Top(), parent.Width() + 120, parent.Height() + 60);
    seen.parent_after_resize = form_test::ScreenRect(parent.WindowHandle());
    dialog.SetModalResult(platform::mrOk);
  };
  // Must precede ShowModal, which returns after the tick has set the modal result.
  timer.SetEnabled(true);
  EXPECT_EQ(dialog.ShowModal(), platform::mrOk);
  EXPECT_TRUE(seen.taken);
  return seen;
}

TEST(FXDialogFormWinTest, ModalOverAFrameworkFormShowsTheOverlayAndCentres) {
  platform::Application app;
  auto* parent = app.CreateForm<ParentForm>();
  parent->Show();
  auto* dialog = platform::BuildForm<Dialog>(parent);
  EXPECT_EQ(dialog->ParentForm(), parent);
  EXPECT_TRUE(dialog->AutoCenter);
  EXPECT_TRUE(dialog->AutoSmoke);
  const ModalObservation seen = ShowAndObserve(*dialog, *parent, parent->SmokeOverlay());
  EXPECT_TRUE(seen.overlay_visible);
  EXPECT_EQ(seen.overlay_alpha, kSmokeAlpha);
  // Centred from the parent's bounds: 100 + (734 - 300) / 2 = 317 across and 50 + (500 - 200) / 2
  // = 200 down.
  EXPECT_EQ(seen.dialog_left, 317);
  EXPECT_EQ(seen.dialog_top, 200);
  EXPECT_EQ(seen.parent_after_resize, seen.parent_before);
  // After the loop the overlay fades out and the parent can be resized again.
  EXPECT_FALSE(parent->SmokeEffect());
  EXPECT_TRUE(PumpUntil([&] { return !parent->SmokeOverlay()->Visible(); }));
  parent->SetBounds(parent->Left(), parent->Top(), 800, parent->Height());
  EXPECT_EQ(parent->Width(), 800);
}

TEST(FXDialogFormWinTest, AParentThatIsNoFrameworkFormGetsNoOverlayButStillCentres) {
  platform::Application app;
  auto* parent = app.CreateForm<PlainParent>();
  parent->Show();
  auto* dialog = platform::BuildForm<Dialog>(parent);
  const ModalObservation seen = ShowAndObserve(*dialog, *parent, nullptr);
  EXPECT_EQ(seen.dialog_left, 317);
  EXPECT_EQ(seen.dialog_top, 200);
  // Nothing froze the plain form.
  EXPECT_EQ(seen.parent_after_resize.Width(), seen.parent_before.Width() + 120);
}

// A dialog whose monitor has the given work area.
class DialogOnSmallMonitor : public Dialog {
 public:
  DialogOnSmallMonitor(platform::Component* owner, platform::Rect work_area) : Dialog(owner), work_area_(work_area) {}

 protected:
  platform::Rect MonitorWorkArea(const platform::Rect&) const override { return work_area_; }

 private:
  platform::Rect work_area_;
};

TEST(FXDialogFormWinTest, CentredOverAParentPastTheScreensEdgeTheDialogStaysInsideTheWorkArea) {
  platform::Application app;
  auto* parent = app.CreateForm<PlainParent>();
  parent->Show();
  // The parent (100, 50, 734 x 500) reaches past the right and bottom edges of a 600 x 380 work area:
  // centred over it, the dialog would lie at (317, 200)-(617, 400), past both edges.
  const platform::Rect work_area = platform::Rect::FromSize(0, 0, 600, 380);
  auto* dialog = platform::BuildForm<DialogOnSmallMonitor>(parent, work_area);
  const ModalObservation seen = ShowAndObserve(*dialog, *parent, nullptr);
  EXPECT_EQ(seen.dialog_left, 600 - 300);
  EXPECT_EQ(seen.dialog_top, 380 - 200);
}

TEST(FXDialogFormWinTest, WithoutAutoCenterOrAutoSmokeTheDialogStaysAndTheParentStaysClear) {
  platform::Application app;
  auto* parent = app.CreateForm<ParentForm>();
  parent->Show();
  auto* dialog = platform::BuildForm<Dialog>(parent);
  dialog->AutoCenter = false;
  dialog->AutoSmoke = false;
  // A position well away from the centred 317, 200, so that unwanted centring would show.
  dialog->SetBounds(40, 30, 300, 200);
  const ModalObservation seen = ShowAndObserve(*dialog, *parent, parent->SmokeOverlay());
  EXPECT_FALSE(seen.overlay_visible);
  EXPECT_EQ(seen.dialog_left, 40);
  EXPECT_EQ(seen.dialog_top, 30);
}

TEST(FXDialogFormWinTest, AnExplicitParentWinsOverTheOwner) {
  platform::Application app;
  auto* owner = app.CreateForm<ParentForm>();
  auto* other = app.CreateForm<ParentForm>();
  other->SetBounds(300, 100, 500, 400);
  other->Show();
  // Built by hand instead of with BuildForm, so that SetParentForm comes between construction and
  // FinishBuild.
  auto* dialog = new Dialog(owner);
  dialog->SetParentForm(other);
  dialog->FinishBuild();
  EXPECT_EQ(dialog->ParentForm(), other);
  const ModalObservation seen = ShowAndObserve(*dialog, *other, other->SmokeOverlay());
  EXPECT_TRUE(seen.overlay_visible);
  // The other form is 500 wide at 300, so the margin is (500 - 300) / 2 = 100. Centring over the
  // owner would give 317 instead.
  EXPECT_EQ(seen.dialog_left, 300 + 100);
  EXPECT_FALSE(owner->SmokeOverlay()->Visible());
}

TEST(FXDialogFormWinTest, AFailedShowStillTurnsTheOverlayOff) {
  platform::Application app;
  auto* parent = app.CreateForm<ParentForm>();
  parent->Show();
  auto* dialog = platform::BuildForm<Dialog>(parent);
  dialog->Show();  // a visible form cannot become modal
  EXPECT_THROW(dialog->ShowModal(), std::logic_error);
  EXPECT_FALSE(parent->SmokeEffect());
  EXPECT_TRUE(PumpUntil([&] { return !parent->SmokeOverlay()->Visible(); }));
}

}  // namespace
}  // namespace lyra
