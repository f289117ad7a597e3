// What a screen reader finds on framework controls, asked the way one asks: AccessibleObjectFromWindow on
// the control's window, then the names, roles, states, values, items and default actions.
#include <windows.h>

#include <oleacc.h>

#include <string>

#include "lyra/control_test_support_win.h"
#include "lyra/controls/button_win.h"
#include "lyra/controls/checkbox_win.h"
#include "lyra/controls/lists_win.h"
#include "lyra/controls/progress_win.h"
#include "lyra/controls/text_box_win.h"

namespace control_test {
namespace {

// The accessible object of a window, released at the end of the scope.
class Accessible {
 public:
  // COM has to be initialised on this thread before an interface is requested. The outcome is kept
  // because GoogleTest's ASSERT macros cannot be used in a constructor; a test checks Result()
  // before it relies on the pointer.
  explicit Accessible(HWND hwnd) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    result_ = AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&object_));
  }
  // Gives back the one reference that the lookup returned; after a failed lookup there is none.
  ~Accessible() {
    if (object_)
      object_->Release();
  }
  // A copy would hold the same pointer without a reference of its own, and the two destructors
  // would release it twice.
  Accessible(const Accessible&) = delete;
  Accessible& operator=(const Accessible&) = delete;

  HRESULT Result() const { return result_; }
  // Reaches the interface for calls that have no helper here. The pointer is null when the lookup
  // failed.
  IAccessible* operator->() const { return object_; }

  std::wstring Name(LONG child = CHILDID_SELF) const { return Text(&IAccessible::get_accName, child); }
  std::wstring Value(LONG child = CHILDID_SELF) const { return Text(&IAccessible::get_accValue, child); }
  std::wstring DefaultAction(LONG child = CHILDID_SELF) const {
    return Text(&IAccessible::get_accDefaultAction, child);
  }
  LONG Role(LONG child = CHILDID_SELF) const { return Number(&IAccessible::get_accRole, child); }
  LONG State(LONG child = CHILDID_SELF) const { return Number(&IAccessible::get_accState, child); }
  // The count starts at -1, so a call that writes nothing cannot pass for an empty list, which
  // gives 0.
  LONG ChildCount() const {
    LONG count = -1;
    EXPECT_EQ(object_->get_accChildCount(&count), S_OK);
    return count;
  }
  // Returns the raw result, because tests also expect refusals with a particular code.
  HRESULT DoDefaultAction(LONG child = CHILDID_SELF) const { return object_->accDoDefaultAction(Self(child)); }

  // Packs a child id the way IAccessible takes it: CHILDID_SELF, which is 0, means the object
  // itself, and items count from 1.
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
    std::wstring result = SUCCEEDED(hr) && text ? std::wstring(text, SysStringLen(text)) : L"<none>";
    SysFreeString(text);
    return result;
  }
  // Gives -1 when the call fails or the answer is not a VT_I4, so a test can ask for a child that
  // does not exist and compare the result. IAccessible may also return a role as a string, which
  // counts as a failure here.
  LONG Number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), LONG child) const {
    VARIANT v;
    VariantInit(&v);
    if (FAILED((object_->*get)(Self(child), &v)) || v.vt != VT_I4)
      return -1;
    return v.lVal;
  }

  IAccessible* object_ = nullptr;
  HRESULT result_ = E_FAIL;
};

// Sets the bounds before the parent, so the control joins the form with its final size. It returns
// the same pointer, which lets a test create and place a control in one expression, and takes no
// ownership.
template <class T>
T* Place(platform::Form& form, T* control, int left, int top, int width, int height) {
  control->SetBounds(left, top, width, height);
  control->SetParent(&form);
  return control;
}

// One accessible object is used while the caption and the enabled state change, so the test also
// shows that answers are read from the control at the time of the call and not kept from the
// lookup.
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
  // The mask leaves out bits that depend on the surroundings, such as focus or the mouse. Of the
  // three that remain, focusable has to be set and the other two clear.
  EXPECT_EQ(a.State() & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE),
            STATE_SYSTEM_FOCUSABLE);
  EXPECT_EQ(a.DefaultAction(), L"Press");
  ASSERT_EQ(a.DoDefaultAction(), S_OK);
  // The press may arrive as a message after the call has returned, so the test pumps until the
  // counter moves.
  EXPECT_TRUE(PumpUntil([&] { return clicks == 1; }));

  // The name follows the caption; a disabled button says so and cannot be pressed.
  button->SetText(L"Next");
  EXPECT_EQ(a.Name(), L"Next");
  button->SetEnabled(false);
  EXPECT_EQ(a.State() & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE), STATE_SYSTEM_UNAVAILABLE);
  EXPECT_TRUE(FAILED(a.DoDefaultAction()));
  // Handles what is still queued before the count is read; a press that was posted in spite of the
  // refusal would otherwise go unseen.
  platform::ProcessMessages();
  EXPECT_EQ(clicks, 1);
  // A child id the button does not have is refused.
  EXPECT_EQ(a.Role(3), -1);
}

// The default action is named after what it would do next, so it changes from "Check" to "Uncheck"
// together with the state bit.
TEST(AccessibleWinTest, AToggleButtonIsACheckButtonWithItsCheckedState) {
  auto form = MakeForm();
  auto* button = Place(*form, new lyra::FXButton(form.get()), 10, 10, 140, 35);
  button->SetText(L"Pin");
  button->SetButtonKind(lyra::FXButtonKind::Toggle);
  Accessible a(button->WindowHandle());
  EXPECT_EQ(a.Role(), ROLE_SYSTEM_CHECKBUTTON);
  EXPECT_EQ(a.State() & STATE_SYSTEM_CHECKED, 0);
  EXPECT_EQ(a.DefaultAction(), L"Check");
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
  EXPECT_EQ(a.State() & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_MIXED), STATE_SYSTEM_CHECKED);
  EXPECT_EQ(a.DefaultAction(), L"Uncheck");
  ASSERT_EQ(a.DoDefaultAction(), S_OK);
  ASSERT_TRUE(PumpUntil([&] { return !box->Checked(); }));
  EXPECT_EQ(a.State() & STATE_SYSTEM_CHECKED, 0);
  EXPECT_EQ(a.DefaultAction(), L"Check");

  // The third state is allowed first and then set. It is reported as checked and mixed together,
  // so a tool that looks just at the checked bit sees a grayed box as checked.
  box->SetAllowGrayed(true);
  box->SetState(lyra::FXCheckBoxState::Grayed);
  EXPECT_EQ(a.State() & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_MIXED), STATE_SYSTEM_CHECKED | STATE_SYSTEM_MIXED);
  // Hiding the box also takes away the focusable bit, although the box is still enabled.
  box->SetVisible(false);
  EXPECT_EQ(a.State() & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_FOCUSABLE), STATE_SYSTEM_INVISIBLE);
}

TEST(AccessibleWinTest, AProgressBarReportsItsValueInPercent) {
  auto form = MakeForm();
  auto* bar = Place(*form, new lyra::FXProgress(form.get()), 10, 10, 200, 20);
  // Values are read straight after they are set, with no pumping between, so the result must not
  // depend on the progress of an animation.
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
  // A control without an action returns no text for it, and performing it gives one particular
  // error, where the disabled button has to give just some failure.
  EXPECT_EQ(a.DefaultAction(), L"<none>");
  EXPECT_EQ(a.DoDefaultAction(), DISP_E_MEMBERNOTFOUND);
}

// Child ids count from 1 and list indexes from 0, so child 2 is the item with index 1. Mixing the
// two up is the likely mistake when this test is changed.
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
  ASSERT_EQ(a.ChildCount(), 2);
  EXPECT_EQ(a.Name(1), L"Window Sample.exe");
  EXPECT_EQ(a.Name(2), L"helper.exe");
  EXPECT_EQ(a.Role(1), ROLE_SYSTEM_LISTITEM);
  EXPECT_EQ(a.State(2) & (STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_SELECTED), STATE_SYSTEM_SELECTABLE);
  EXPECT_EQ(a.Role(3), -1);  // no third item

  // Items are simple elements: no object of their own.
  IDispatch* child = reinterpret_cast<IDispatch*>(1);
  // The pointer starts out non-null, so the check below proves that the call itself cleared it.
  // S_FALSE is compared exactly because SUCCEEDED accepts it as well as S_OK.
  EXPECT_EQ(a->get_accChild(Accessible::Self(1), &child), S_FALSE);
  EXPECT_EQ(child, nullptr);

  // Index 1 has to come back as child id 2. The selection is a number and not an object, since
  // items have none.
  list->SetItemIndex(1);
  EXPECT_EQ(a.State(2) & STATE_SYSTEM_SELECTED, STATE_SYSTEM_SELECTED);
  VARIANT selection;
  VariantInit(&selection);
  ASSERT_EQ(a->get_accSelection(&selection), S_OK);
  EXPECT_EQ(selection.vt, VT_I4);
  EXPECT_EQ(selection.lVal, 2);

  // Each item is where the list draws it, and the point of an item hits that item.
  LONG left = 0, top = 0, width = 0, height = 0;
  // accLocation answers in screen pixels while ItemDisplayRect is relative to the list, so the
  // list's origin on the screen is added before comparing.
  ASSERT_EQ(a->accLocation(&left, &top, &width, &height, Accessible::Self(1)), S_OK);
  const platform::Point origin = list->ClientToScreen({0, 0});
  const TRect first = list->ItemDisplayRect(0);
  EXPECT_EQ(left, origin.X + first.Left);
  EXPECT_EQ(top, origin.Y + first.Top);
  EXPECT_EQ(width, first.Width());
  VARIANT hit;
  VariantInit(&hit);
  // Asks at the middle of the item, where a difference of one pixel at the edges cannot pick
  // another one.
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
  EXPECT_EQ(a.State() & STATE_SYSTEM_READONLY, STATE_SYSTEM_READONLY);
}

// The reference held here keeps the accessible object alive after its control is deleted. It has
// to notice that and answer with an error instead of reaching into the deleted control; the name
// stays null, so there is nothing to free.
TEST(AccessibleWinTest, AnObjectWhoseControlIsGoneAnswersThatItIsDisconnected) {
  auto form = MakeForm();
  auto* button = Place(*form, new lyra::FXButton(form.get()), 10, 10, 140, 35);
  button->SetText(L"Close");
  Accessible a(button->WindowHandle());
  ASSERT_EQ(a.Result(), S_OK);
  delete button;
  BSTR name = nullptr;
  EXPECT_EQ(a->get_accName(Accessible::Self(CHILDID_SELF), &name), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(a.DoDefaultAction(), CO_E_OBJNOTCONNECTED);
}

// The keyboard focus is the display's: this test runs alone.
TEST(AccessibleFocusWinTest, TheFocusedControlSaysSo) {
  auto form = MakeForm();
  auto* first = Place(*form, new lyra::FXButton(form.get()), 10, 10, 140, 35);
  auto* second = Place(*form, new lyra::FXButton(form.get()), 10, 60, 140, 35);
  // The keyboard focus goes to a control of the active window, so the form is brought to the front
  // first, and the test waits until the control reports the focus.
  SetForegroundWindow(form->WindowHandle());
  second->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return second->Focused(); }));
  Accessible a(first->WindowHandle());
  Accessible b(second->WindowHandle());
  EXPECT_EQ(a.State() & STATE_SYSTEM_FOCUSED, 0);
  EXPECT_EQ(b.State() & STATE_SYSTEM_FOCUSED, STATE_SYSTEM_FOCUSED);
  VARIANT focus;
  VariantInit(&focus);
  EXPECT_EQ(b->get_accFocus(&focus), S_OK);
  EXPECT_EQ(focus.vt, VT_I4);
  EXPECT_EQ(focus.lVal, CHILDID_SELF);
  // S_FALSE means that the focus is neither on this object nor on a child of it.
  EXPECT_EQ(a->get_accFocus(&focus), S_FALSE);
  // A tool can move the focus.
  EXPECT_EQ(a->accSelect(SELFLAG_TAKEFOCUS, Accessible::Self(CHILDID_SELF)), S_OK);
  // Focus is checked on the control itself, so a success code from accSelect without any effect
  // would fail here.
  EXPECT_TRUE(PumpUntil([&] { return first->Focused(); }));
}

}  // namespace
}  // namespace control_test
