// What a screen reader finds on framework controls, asked the way one asks: AccessibleObjectFromWindow on
// the control's window, then the names, roles, states, values, items and default actions.
#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "lyra/control_test_support_win.h"
#include "lyra/controls/button_win.h"
#include "lyra/controls/checkbox_win.h"
#include "lyra/controls/image_view_win.h"
#include "lyra/controls/lists_win.h"
#include "lyra/controls/progress_win.h"
#include "lyra/controls/text_box_win.h"
#include "lyra/forms/dialog_form_win.h"
#include "lyra/forms/layouts_win.h"
#include "lyra/forms/panels_win.h"
#include "lyra/forms/smoke_overlay_win.h"
#include "lyra/forms/title_bar_panel_win.h"
#include "platform/application_win.h"
#include "platform/panel_win.h"

namespace control_test {
namespace {

// The accessible object of a window, released at the end of the scope.
class Accessible {
 public:
  // COM is initialised on the calling thread before the accessible object is asked for. The
  // outcome is kept in result_ instead of being checked here, so a test that asserts Result()
  // first stops there and does not call through a null object_.
  explicit Accessible(HWND hwnd) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    result_ = AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&object_));
  }
  // Gives back the one reference that AccessibleObjectFromWindow handed out. After a failed call
  // there is nothing to release, hence the null check.
  ~Accessible() {
    if (object_)
      object_->Release();
  }
  // A copy would hold the same pointer without a reference of its own, and the second destructor
  // would release it once too often.
  Accessible(const Accessible&) = delete;
  Accessible& operator=(const Accessible&) = delete;

  HRESULT Result() const { return result_; }
  // For the calls that have no wrapper here, such as accLocation, accHitTest or accSelect. No
  // reference is added, so the pointer must not outlive this object.
  IAccessible* operator->() const { return object_; }

  // The three text getters share one signature, so each only hands its member pointer to Text.
  // CHILDID_SELF, the default, asks about the object itself; ids from 1 upwards ask about its
  // simple elements or children.
  std::wstring Name(LONG child = CHILDID_SELF) const { return Text(&IAccessible::get_accName, child); }
  std::wstring Value(LONG child = CHILDID_SELF) const { return Text(&IAccessible::get_accValue, child); }
  std::wstring DefaultAction(LONG child = CHILDID_SELF) const {
    return Text(&IAccessible::get_accDefaultAction, child);
  }
  // Role and State go through Number and give -1 when the call fails. As a state, -1 has every bit
  // set, so a check that expects a masked bit to be clear also notices a failed read.
  LONG Role(LONG child = CHILDID_SELF) const { return Number(&IAccessible::get_accRole, child); }
  LONG State(LONG child = CHILDID_SELF) const { return Number(&IAccessible::get_accState, child); }
  // Starting at -1 keeps a failed call apart from an empty list, which counts 0. EXPECT is used
  // because the ASSERT macros return without a value and so do not compile in a function that
  // returns a LONG.
  LONG ChildCount() const {
    LONG count = -1;
    EXPECT_EQ(object_->get_accChildCount(&count), S_OK);
    return count;
  }
  // The HRESULT is passed on untouched because tests compare exact codes: S_OK,
  // DISP_E_MEMBERNOTFOUND for a control without an action, CO_E_OBJNOTCONNECTED for one that is
  // gone.
  HRESULT DoDefaultAction(LONG child = CHILDID_SELF) const { return object_->accDoDefaultAction(Self(child)); }

  // IAccessible takes a child id as a VARIANT of type VT_I4. Such a variant owns no memory, so it
  // needs no VariantClear. The function is public and static so that tests can build the argument
  // for calls made through operator->.
  static VARIANT Self(LONG child) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = child;
    return v;
  }

 private:
  std::wstring Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), LONG child) const {
    BSTR text = nullptr;
    const HRESULT hr = (object_->*get)(Self(child), &text);
    // A BSTR carries its own length, so the copy takes that length instead of stopping at the
    // first null character.
    std::wstring result = SUCCEEDED(hr) && text ? std::wstring(text, SysStringLen(text)) : L"<none>";
    // The caller owns the returned string. SysFreeString accepts null, so the path without a text
    // needs no branch.
    SysFreeString(text);
    return result;
  }
  LONG Number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), LONG child) const {
    VARIANT v;
    VariantInit(&v);
    // The type is checked before lVal is read, because a role may also be delivered as a string;
    // anything but VT_I4 counts as no answer.
    if (FAILED((object_->*get)(Self(child), &v)) || v.vt != VT_I4)
      return -1;
    return v.lVal;
  }

  IAccessible* object_ = nullptr;
  HRESULT result_ = E_FAIL;
};

// Puts a control on the form with its bounds already set when it gets its parent. The owner was
// chosen earlier, in the control's constructor; only the parent is set here. The pointer comes
// back with its own type so that creation and placement fit in one expression, and a test that
// needs another parent calls SetParent again afterwards.
template <class T>
T* Place(platform::Form& form, T* control, int left, int top, int width, int height) {
  control->SetBounds(left, top, width, height);
  control->SetParent(&form);
  return control;
}

TEST(AccessibleWinTest, AButtonIsAPushButtonNamedByItsCaptionThatItsDefaultActionPresses) {
  auto form = MakeForm();
  auto* button = Place(*form, new lyra::FXButton(form.get()), 10, 10, 140, 35);
  button->SetText(L"Terminate All");
  int clicks = 0;
  button->OnClick = [&](platform::Control&) { ++clicks; };
  Accessible a(button->WindowHandle());
  ASSERT_EQ(a.Result(), S_OK);
  EXPECT_EQ(a.Name(), L"Terminate All");
  EXPECT_EQ(a.Role(), ROLE_SYSTEM_PUSHBUTTON);
  // One comparison checks three bits: focusable must be set, unavailable and invisible must be
  // clear. Bits outside the mask, such as the focused one, are ignored.
  EXPECT_EQ(a.State() & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE),
            STATE_SYSTEM_FOCUSABLE);
  EXPECT_EQ(a.DefaultAction(), L"Press");
  ASSERT_EQ(a.DoDefaultAction(), S_OK);
  // The click is awaited by pumping messages, not expected to have happened by the time
  // DoDefaultAction returns.
  EXPECT_TRUE(PumpUntil([&] { return clicks == 1; }));

  // The name follows the caption; a disabled button says so and cannot be pressed.
  button->SetText(L"Next");
  EXPECT_EQ(a.Name(), L"Next");
  button->SetEnabled(false);
  EXPECT_EQ(a.State() & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE), STATE_SYSTEM_UNAVAILABLE);
  EXPECT_TRUE(FAILED(a.DoDefaultAction()));
  // Pending messages are handled before the count is compared, so a click that was queued in spite
  // of the refusal would show up as 2.
  platform::ProcessMessages();
  EXPECT_EQ(clicks, 1);
  // A child id the button does not have is refused.
  EXPECT_EQ(a.Role(3), -1);
}

TEST(AccessibleWinTest, AToggleButtonIsACheckButtonWithItsCheckedState) {
  auto form = MakeForm();
  auto* button = Place(*form, new lyra::FXButton(form.get()), 10, 10, 140, 35);
  button->SetText(L"Pin");
  // The kind decides the role: the same class answers as a push button in the test above and as a
  // check button once it is a toggle.
  button->SetButtonKind(lyra::FXButtonKind::Toggle);
  Accessible a(button->WindowHandle());
  EXPECT_EQ(a.Role(), ROLE_SYSTEM_CHECKBUTTON);
  EXPECT_EQ(a.State() & STATE_SYSTEM_CHECKED, 0);
  // The default action names what a press would do, so it is the opposite of the present state:
  // "Check" while unchecked, "Uncheck" while checked.
  EXPECT_EQ(a.DefaultAction(), L"Check");
  // The accessible object is not fetched again after the change. It has to answer from the
  // control's present state, not from a copy made when it was created.
  button->SetChecked(true);
  EXPECT_EQ(a.State() & STATE_SYSTEM_CHECKED, STATE_SYSTEM_CHECKED);
  EXPECT_EQ(a.DefaultAction(), L"Uncheck");
}

TEST(AccessibleWinTest, ACheckBoxReportsItsStateAndItsDefaultActionToggles) {
  auto form = MakeForm();
  auto* box = Place(*form, new lyra::FXCheckBox(form.get()), 10, 10, 260, 32);
  box->SetText(L"Remove leftover program data");
  box->SetChecked(true);
  Accessible a(box->WindowHandle());
  ASSERT_EQ(a.Result(), S_OK);
  EXPECT_EQ(a.Name(), L"Remove leftover program data");
  EXPECT_EQ(a.Role(), ROLE_SYSTEM_CHECKBUTTON);
  // With both bits in the mask, the box must be checked and not mixed.
  EXPECT_EQ(a.State() & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_MIXED), STATE_SYSTEM_CHECKED);
  EXPECT_EQ(a.DefaultAction(), L"Uncheck");
  ASSERT_EQ(a.DoDefaultAction(), S_OK);
  // This is an ASSERT because the lines below describe the unchecked box and would mislead if the
  // toggle had not arrived.
  ASSERT_TRUE(PumpUntil([&] { return !box->Checked(); }));
  EXPECT_EQ(a.State() & STATE_SYSTEM_CHECKED, 0);
  EXPECT_EQ(a.DefaultAction(), L"Check");

  box->SetAllowGrayed(true);
  box->SetState(lyra::FXCheckBoxState::Grayed);
  // The third state is reported with both bits at once: checked is 0x10 and mixed is 0x20, so the
  // masked state must be 0x30.
  EXPECT_EQ(a.State() & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_MIXED), STATE_SYSTEM_CHECKED | STATE_SYSTEM_MIXED);
  box->SetVisible(false);
  // A hidden box must also stop being focusable, so of these two bits only the invisible one may
  // remain.
  EXPECT_EQ(a.State() & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_FOCUSABLE), STATE_SYSTEM_INVISIBLE);
}

TEST(AccessibleWinTest, AProgressBarReportsItsValueInPercent) {
  auto form = MakeForm();
  auto* bar = Place(*form, new lyra::FXProgress(form.get()), 10, 10, 200, 20);
  // With animations off, the value text can be compared directly after SetValue, with no messages
  // pumped in between.
  bar->SetAnimations(false);
  Accessible a(bar->WindowHandle());
  ASSERT_EQ(a.Result(), S_OK);
  EXPECT_EQ(a.Role(), ROLE_SYSTEM_PROGRESSBAR);
  EXPECT_EQ(a.Value(), L"0%");
  EXPECT_EQ(a.State() & (STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE), STATE_SYSTEM_READONLY);
  bar->SetValue(33);
  EXPECT_EQ(a.Value(), L"33%");
  bar->SetValue(100);
  EXPECT_EQ(a.Value(), L"100%");
  // A progress bar has nothing to press. The missing action shows twice: no name for it, and a
  // specific error code when it is asked for anyway.
  EXPECT_EQ(a.DefaultAction(), L"<none>");
  EXPECT_EQ(a.DoDefaultAction(), DISP_E_MEMBERNOTFOUND);
}

TEST(AccessibleWinTest, AStringsListReportsItsItemsWithTheirNamesAndSelection) {
  auto form = MakeForm();
  auto* list = Place(*form, new lyra::FXLinearStringsList(form.get()), 10, 10, 280, 150);
  list->SetItemWidth(150);
  list->SetFullLine(true);
  list->Items().Add(L"Window Sample.exe");
  list->Items().Add(L"helper.exe");
  Accessible a(list->WindowHandle());
  ASSERT_EQ(a.Result(), S_OK);
  EXPECT_EQ(a.Role(), ROLE_SYSTEM_LIST);
  // Child ids count from 1 while the list's own indexes count from 0, so index 0 is child 1 and
  // index 1 is child 2.
  ASSERT_EQ(a.ChildCount(), 2);
  EXPECT_EQ(a.Name(1), L"Window Sample.exe");
  EXPECT_EQ(a.Name(2), L"helper.exe");
  EXPECT_EQ(a.Role(1), ROLE_SYSTEM_LISTITEM);
  EXPECT_EQ(a.State(2) & (STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_SELECTED), STATE_SYSTEM_SELECTABLE);
  EXPECT_EQ(a.Role(3), -1);  // no third item

  // Items are simple elements: no object of their own.
  IDispatch* child = reinterpret_cast<IDispatch*>(1);
  // The pointer starts out as a non-null dummy, so the check for null after the call proves that
  // the call itself cleared it. S_FALSE is the answer for an element that exists but has no
  // object.
  EXPECT_EQ(a->get_accChild(Accessible::Self(1), &child), S_FALSE);
  EXPECT_EQ(child, nullptr);

  // List index 1 is child 2, which is why both the state and the selection below are expected to
  // speak of 2.
  list->SetItemIndex(1);
  EXPECT_EQ(a.State(2) & STATE_SYSTEM_SELECTED, STATE_SYSTEM_SELECTED);
  VARIANT selection;
  VariantInit(&selection);
  // A single selected item comes back as its child id in a VT_I4, so there is no object to
  // release.
  ASSERT_EQ(a->get_accSelection(&selection), S_OK);
  EXPECT_EQ(selection.vt, VT_I4);
  EXPECT_EQ(selection.lVal, 2);

  // Each item is where the list draws it, and the point of an item hits that item.
  LONG left = 0, top = 0, width = 0, height = 0;
  // accLocation answers in screen coordinates and ItemDisplayRect in the list's client
  // coordinates. Adding the screen position of client point (0, 0) makes the two comparable.
  ASSERT_EQ(a->accLocation(&left, &top, &width, &height, Accessible::Self(1)), S_OK);
  const platform::Point origin = list->ClientToScreen({0, 0});
  const TRect first = list->ItemDisplayRect(0);
  EXPECT_EQ(left, origin.X + first.Left);
  EXPECT_EQ(top, origin.Y + first.Top);
  EXPECT_EQ(width, first.Width());
  VARIANT hit;
  VariantInit(&hit);
  // The hit test takes screen coordinates too, so the middle of the rectangle just returned can be
  // passed in unchanged. It must lead back to child 1, the item that was asked for.
  ASSERT_EQ(a->accHitTest(left + width / 2, top + height / 2, &hit), S_OK);
  EXPECT_EQ(hit.vt, VT_I4);
  EXPECT_EQ(hit.lVal, 1);

  list->Items().Clear();
  EXPECT_EQ(a.ChildCount(), 0);
}

TEST(AccessibleWinTest, ATextBoxIsStaticTextNamedByItsText) {
  auto form = MakeForm();
  auto* text = Place(*form, new lyra::FXTextBox(form.get()), 10, 10, 280, 30);
  text->SetText(L"Uninstalling....");
  Accessible a(text->WindowHandle());
  ASSERT_EQ(a.Result(), S_OK);
  EXPECT_EQ(a.Name(), L"Uninstalling....");
  EXPECT_EQ(a.Role(), ROLE_SYSTEM_STATICTEXT);
  // A text box is for display here: static text by role and read-only by state.
  EXPECT_EQ(a.State() & STATE_SYSTEM_READONLY, STATE_SYSTEM_READONLY);
}

TEST(AccessibleWinTest, AnObjectWhoseControlIsGoneAnswersThatItIsDisconnected) {
  auto form = MakeForm();
  auto* button = Place(*form, new lyra::FXButton(form.get()), 10, 10, 140, 35);
  button->SetText(L"Close");
  Accessible a(button->WindowHandle());
  ASSERT_EQ(a.Result(), S_OK);
  // The control is freed while the accessible object still holds its own reference and so stays
  // alive. From here on it must answer without reaching into the freed control.
  delete button;
  BSTR name = nullptr;
  EXPECT_EQ(a->get_accName(Accessible::Self(CHILDID_SELF), &name), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(a.DoDefaultAction(), CO_E_OBJNOTCONNECTED);
}

// Makes a text that can serve as a label. The form owns it even when the parent is another
// control, such as a row. Auto size is switched off first so that the width of 130 and height of
// 22 hold whatever the text is.
lyra::FXTextBox* Label(platform::Form& form, platform::WinControl* parent, const wchar_t* text, int left, int top) {
  auto* label = new lyra::FXTextBox(&form);
  label->SetAutoSize(false);
  label->SetBounds(left, top, 130, 22);
  label->SetText(text);
  label->SetParent(parent);
  return label;
}

// A control that has no text of its own is named by a label, as the system's own controls are.
TEST(AccessibleLabelWinTest, AListIsNamedByTheLabelJustBeforeItOrTheOneItIsGiven) {
  auto form = MakeForm(400, 300);
  auto* header = Label(*form, form.get(), L"The following processes need to be closed", 10, 10);
  auto* list = Place(*form, new lyra::FXLinearStringsList(form.get()), 10, 40, 280, 100);
  Accessible a(list->WindowHandle());
  ASSERT_EQ(a.Result(), S_OK);
  // The list has no text of its own. The header was added to the form just before it, and its text
  // becomes the list's name.
  EXPECT_EQ(a.Name(), L"The following processes need to be closed");
  // A hidden label names nothing; nor does one with a control between it and the list.
  header->SetVisible(false);
  EXPECT_EQ(a.Name(), L"<none>");
  // The header is made visible again so that the next list can only be nameless because of the
  // button in between, not because its label is hidden.
  header->SetVisible(true);
  auto* button = Place(*form, new lyra::FXButton(form.get()), 10, 150, 140, 35);
  button->SetText(L"Terminate All");
  auto* second = Place(*form, new lyra::FXLinearStringsList(form.get()), 10, 190, 280, 100);
  // The form now holds header, list, button and second list in that order. The control just before
  // the second list is a button, so the list gets no name, although a visible label comes earlier.
  Accessible b(second->WindowHandle());
  EXPECT_EQ(b.Name(), L"<none>");
  // The label it is given names it wherever it lies.
  second->SetAccessibleLabel(header);
  EXPECT_EQ(b.Name(), L"The following processes need to be closed");
  // A button names itself: labels do not rename it.
  EXPECT_EQ(Accessible(button->WindowHandle()).Name(), L"Terminate All");
}

TEST(AccessibleLabelWinTest, AProgressBarIsNamedByTheRowOfStepLabelsAboveItInReadingOrder) {
  auto form = MakeForm(500, 200);
  auto* row = Place(*form, new lyra::FXLayout(form.get()), 10, 10, 423, 22);
  // Made in the order their alignment needs, not the order they are read in.
  Label(*form, row, L"| Prepare", 0, 0);
  // Made second but placed last: the left edges are 0, 293 and 130 in order of creation, and 0,
  // 130, 293 in order of reading. With a width of 130 the last label ends at 423, the width of the
  // row.
  Label(*form, row, L"| Remove Records", 293, 0);
  Label(*form, row, L"| Delete Files", 130, 0);
  auto* bar = Place(*form, new lyra::FXProgress(form.get()), 10, 40, 423, 20);
  bar->SetAnimations(false);
  Accessible a(bar->WindowHandle());
  ASSERT_EQ(a.Result(), S_OK);
  // The name joins the texts from left to right with commas and leaves out the leading "| " of
  // each label.
  EXPECT_EQ(a.Name(), L"Prepare, Delete Files, Remove Records");
  EXPECT_EQ(a.Value(), L"0%");
  // A row that holds more than texts is no label.
  Place(*form, new lyra::FXButton(form.get()), 0, 0, 10, 10)->SetParent(row);
  // Place put the button on the form and SetParent then moved it into the row. The row now holds
  // three labels and a button, so the bar loses the name it had.
  EXPECT_EQ(a.Name(), L"<none>");
}

TEST(AccessibleImageViewWinTest, APictureIsAGraphicNeverFocusableNamedByItsHintAndHiddenWithItsPage) {
  auto form = MakeForm();
  auto* page = new platform::Panel(form.get());
  page->SetBounds(0, 0, 200, 200);
  page->SetParent(form.get());
  auto* logo = new lyra::FXImageView(form.get());
  logo->SetBounds(10, 10, 80, 70);
  logo->SetParent(page);
  Accessible a(logo->WindowHandle());
  ASSERT_EQ(a.Result(), S_OK);
  EXPECT_EQ(a.Role(), ROLE_SYSTEM_GRAPHIC);
  // Zero under this mask means visible and not focusable.
  EXPECT_EQ(a.State() & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_INVISIBLE), 0);
  EXPECT_EQ(a.Name(), L"<none>");  // decorative
  logo->SetHint(L"Product logo");
  EXPECT_EQ(a.Name(), L"Product logo");
  // The page is hidden, the picture's own window is not: the picture is hidden all the same.
  page->SetVisible(false);
  EXPECT_NE(a.State() & STATE_SYSTEM_INVISIBLE, 0);
  EXPECT_EQ(a.State() & STATE_SYSTEM_FOCUSABLE, 0);
}

TEST(AccessiblePanelWinTest, ALightPanelIsAPaneThatIsNotFocusable) {
  auto form = MakeForm();
  auto* footer = new lyra::FXPanel(form.get());
  footer->SetBounds(0, 150, 320, 50);
  footer->SetParent(form.get());
  Accessible a(footer->WindowHandle());
  ASSERT_EQ(a.Result(), S_OK);
  EXPECT_EQ(a.Role(), ROLE_SYSTEM_PANE);
  EXPECT_EQ(a.State() & STATE_SYSTEM_FOCUSABLE, 0);
}

TEST(AccessibleOffscreenWinTest, AControlBesideWhatItsParentsShowIsOffscreen) {
  auto form = MakeForm(320, 220);
  // The container shows x from 0 to 200 of what it holds; the page below moves within that range
  // and out of it.
  auto* container = new platform::Panel(form.get());
  container->SetBounds(20, 20, 200, 150);
  container->SetParent(form.get());
  // A page waiting just right of the visible area, as a page does before it slides in.
  auto* page = new platform::Panel(form.get());
  page->SetBounds(200, 0, 200, 150);
  page->SetParent(container);
  auto* button = Place(*form, new lyra::FXButton(form.get()), 10, 10, 140, 35);
  // Place made the button a child of the form; now it moves to the page, and its position (10, 10)
  // counts from the page's corner.
  button->SetParent(page);
  button->SetText(L"Next");
  Accessible a(button->WindowHandle());
  ASSERT_EQ(a.Result(), S_OK);
  // With the page at 200 the button starts at 210, beyond the container's width of 200. Its window
  // is still a visible one that is merely clipped away, so offscreen is set and invisible is not.
  EXPECT_EQ(a.State() & (STATE_SYSTEM_OFFSCREEN | STATE_SYSTEM_INVISIBLE), STATE_SYSTEM_OFFSCREEN);
  // Slid in: on screen. Partly in view is on screen too.
  page->SetBounds(150, 0, 200, 150);
  // With the page at 150 the button spans 160 to 300 in the container. The 40 pixels from 160 to
  // 200 are enough to count as on screen.
  EXPECT_EQ(a.State() & STATE_SYSTEM_OFFSCREEN, 0);
  page->SetBounds(0, 0, 200, 150);
  EXPECT_EQ(a.State() & STATE_SYSTEM_OFFSCREEN, 0);
  // Beyond the form's edge, even inside its own parent.
  container->SetBounds(330, 20, 200, 150);
  // The button now lies within its page and its container, but the container starts at 330 on a
  // form 320 wide. The check therefore has to take in every ancestor, not just the direct parent.
  EXPECT_EQ(a.State() & STATE_SYSTEM_OFFSCREEN, STATE_SYSTEM_OFFSCREEN);
}

TEST(AccessibleSmokeOverlayWinTest, TheShadeOverAFormIsAPaneThatIsNotFocusable) {
  platform::Application app;
  auto* form = app.CreateForm<lyra::FXForm>();
  form->SetCaption(L"Sample Uninstaller");
  form->Show();
  // Both ways the overlay is made: a child of the form, or a popup over it.
  for (const bool as_child : {true, false}) {
    lyra::FXSmokeOverlay shade(*form, as_child);
    shade.Show();
    // Declared after the shade, so it is destroyed first: the reference is released while the
    // overlay still exists.
    Accessible a(shade.WindowHandle());
    ASSERT_EQ(a.Result(), S_OK);
    EXPECT_EQ(a.Role(), ROLE_SYSTEM_PANE);
    EXPECT_EQ(a.State() & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_INVISIBLE), 0);
    shade.Hide();
    // The same object is asked again after Hide, so it must follow the overlay's present
    // visibility.
    EXPECT_NE(a.State() & STATE_SYSTEM_INVISIBLE, 0);
  }
  // The form is deleted by hand, while the application object that created it is still in scope.
  delete form;
}

// A form that keeps the system commands its title bar sends.
class CommandForm : public lyra::FXForm {
 public:
  using FXForm::FXForm;
  std::vector<WPARAM> commands;

 protected:
  // Records a system command and swallows it by returning 0, so pressing Close or Minimize leaves
  // the form as it is and the test can press further buttons. All other messages go on to FXForm.
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override {
    if (Msg == WM_SYSCOMMAND) {
      // The system uses the low four bits of a WM_SYSCOMMAND parameter for itself. They are masked
      // off so that the stored value compares equal to SC_CLOSE or SC_MINIMIZE.
      commands.push_back(WParam & 0xFFF0);
      return 0;
    }
    return FXForm::WndProc(Msg, WParam, LParam);
  }
};

TEST(AccessibleTitleBarWinTest, TheTitleBarIsNamedByTheCaptionAndItsButtonsArePushButtonsThatPress) {
  platform::Application app;
  auto* form = app.CreateForm<CommandForm>();
  form->SetBorderStyle(platform::BorderStyle::Single);
  form->SetBorderIcons(platform::BorderIconSystemMenu | platform::BorderIconMinimize | platform::BorderIconMaximize);
  form->SetCaption(L"Sample Uninstaller");
  form->Show();
  ASSERT_NE(form->TitleBarPanel(), nullptr);
  Accessible a(form->TitleBarPanel()->WindowHandle());
  ASSERT_EQ(a.Result(), S_OK);
  EXPECT_EQ(a.Role(), ROLE_SYSTEM_TITLEBAR);
  EXPECT_EQ(a.Name(), L"Sample Uninstaller");
  EXPECT_EQ(a.State() & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_INVISIBLE), 0);
  // Read left to right, in the system's words.
  ASSERT_EQ(a.ChildCount(), 3);
  // Child ids start at 1 and the array at 0, hence child - 1: child 1 is Minimize and child 3 is
  // Close.
  const wchar_t* names[] = {L"Minimize", L"Maximize", L"Close"};
  for (LONG child = 1; child <= 3; ++child) {
    EXPECT_EQ(a.Name(child), names[child - 1]);
    EXPECT_EQ(a.Role(child), ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(a.DefaultAction(child), L"Press");
    EXPECT_EQ(a.State(child) & STATE_SYSTEM_FOCUSABLE, 0);
  }
  // Close can be pressed before Minimize because CommandForm only records the command and the form
  // survives it.
  ASSERT_EQ(a.DoDefaultAction(3), S_OK);
  ASSERT_TRUE(PumpUntil([&] { return !form->commands.empty(); }));
  EXPECT_EQ(form->commands, std::vector<WPARAM>{SC_CLOSE});
  ASSERT_EQ(a.DoDefaultAction(1), S_OK);
  ASSERT_TRUE(PumpUntil([&] { return form->commands.size() == 2; }));
  EXPECT_EQ(form->commands[1], static_cast<WPARAM>(SC_MINIMIZE));
  EXPECT_EQ(a.Role(4), -1);  // no fourth button
  // Each button is where the bar draws it.
  LONG left = 0, top = 0, width = 0, height = 0;
  ASSERT_EQ(a->accLocation(&left, &top, &width, &height, Accessible::Self(3)), S_OK);
  const lyra::FXTitleBarLayout layout = form->TitleBarPanel()->Layout();
  const platform::Point origin = form->TitleBarPanel()->ClientToScreen({0, 0});
  // Child 3, the rightmost button, is compared with the front of the layout's list. The layout
  // thus starts with Close, while child ids count from the left.
  EXPECT_EQ(left, origin.X + layout.Buttons.front().Rect.Left);
  EXPECT_EQ(width, layout.Buttons.front().Rect.Width());
  form->commands.clear();
  delete form;
}

TEST(AccessibleFormWinTest, ADialogFormIsADialogNamedByItsTitleAndItsChildrenAreItsWindows) {
  platform::Application app;
  auto* dialog = app.CreateForm<lyra::FXDialogForm>();
  dialog->SetCaption(L"Error");
  auto* text = Label(*dialog, dialog, L"Could not delete the shortcut", 10, 40);
  dialog->Show();
  Accessible a(dialog->WindowHandle());
  ASSERT_EQ(a.Result(), S_OK);
  EXPECT_EQ(a.Role(), ROLE_SYSTEM_DIALOG);
  EXPECT_EQ(a.Name(), L"Error");
  // Its children are its child windows, each reached through its window object.
  int windows = 0;
  // Walks the direct children only: GW_CHILD gives the top one and GW_HWNDNEXT its siblings.
  // Hidden windows are counted as well.
  for (HWND w = GetWindow(dialog->WindowHandle(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
    ++windows;
  ASSERT_EQ(a.ChildCount(), windows);
  bool found_text = false;
  for (LONG child = 1; child <= windows; ++child) {
    IDispatch* object = nullptr;
    ASSERT_EQ(a->get_accChild(Accessible::Self(child), &object), S_OK);
    ASSERT_NE(object, nullptr);
    HWND window = nullptr;
    IAccessible* accessible = nullptr;
    // get_accChild and QueryInterface each hand out a reference, so both pointers are released at
    // the end of the round.
    ASSERT_EQ(object->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&accessible)), S_OK);
    WindowFromAccessibleObject(accessible, &window);
    // The label's window may turn up at any position among the children, so the loop remembers
    // whether it was met at all.
    found_text = found_text || window == text->WindowHandle();
    accessible->Release();
    object->Release();
  }
  EXPECT_TRUE(found_text);
  EXPECT_EQ(a.Role(windows + 1), -1);

  // A plain framework form reads as the client area of a window, named by its caption.
  auto* form = app.CreateForm<lyra::FXForm>();
  form->SetCaption(L"Sample Uninstaller");
  form->Show();
  Accessible b(form->WindowHandle());
  EXPECT_EQ(b.Role(), ROLE_SYSTEM_CLIENT);
  EXPECT_EQ(b.Name(), L"Sample Uninstaller");
  // Both accessible objects are still held here and are released only at the end of the function,
  // after their windows are gone.
  delete form;
  delete dialog;
}

// The keyboard focus is the display's: this test runs alone.
TEST(AccessibleFocusWinTest, TheFocusedControlSaysSo) {
  auto form = MakeForm();
  auto* first = Place(*form, new lyra::FXButton(form.get()), 10, 10, 140, 35);
  auto* second = Place(*form, new lyra::FXButton(form.get()), 10, 60, 140, 35);
  // Keyboard input goes to the foreground window, so the form is brought there before the control
  // takes the focus.
  SetForegroundWindow(form->WindowHandle());
  second->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return second->Focused(); }));
  Accessible a(first->WindowHandle());
  Accessible b(second->WindowHandle());
  EXPECT_EQ(a.State() & STATE_SYSTEM_FOCUSED, 0);
  EXPECT_EQ(b.State() & STATE_SYSTEM_FOCUSED, STATE_SYSTEM_FOCUSED);
  VARIANT focus;
  VariantInit(&focus);
  // The focused control answers with itself, as CHILDID_SELF in a VT_I4. One without the focus
  // answers S_FALSE, which is a success code, so the exact value has to be compared.
  EXPECT_EQ(b->get_accFocus(&focus), S_OK);
  EXPECT_EQ(focus.vt, VT_I4);
  EXPECT_EQ(focus.lVal, CHILDID_SELF);
  EXPECT_EQ(a->get_accFocus(&focus), S_FALSE);
  // A tool can move the focus.
  EXPECT_EQ(a->accSelect(SELFLAG_TAKEFOCUS, Accessible::Self(CHILDID_SELF)), S_OK);
  // The focus is awaited like the click of a button: messages are pumped until the first button
  // reports it.
  EXPECT_TRUE(PumpUntil([&] { return first->Focused(); }));
}

}  // namespace
}  // namespace control_test
