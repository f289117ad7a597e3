/*
 * Gives screen readers and similar tools an IAccessible object for a framework window and tells
 * them when its state, value or name changes. AnswerGetObject creates the object and hands it out;
 * each question about the control then reads a fresh description from the window and picks the
 * control or one numbered item from it. What the system already knows, such as the parent or the
 * whole control's location, is passed to its standard object. A tool may keep the object after the
 * window is gone, so the window is held weakly and such calls report a lost connection. The system
 * libraries are loaded on the first request.
 */
#include "lyra/forms/accessible_win.h"

#include <oleacc.h>

#include <atomic>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "lyra/forms/accessible_description.h"
#include "platform/application_win.h"
#include "platform/system_library_win.h"
#include "platform/win_control_win.h"

namespace lyra {

namespace {

using LresultFromObjectFn = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using CreateStdAccessibleObjectFn = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
using AccessibleObjectFromWindowFn = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);

// oleacc is not a known system DLL: it is loaded from the system folder when a tool first asks. The strings
// it hands out are the automation library's, loaded then too: a window nobody reads needs neither (each
// costs a process a few hundred kilobytes).
struct OleaccApi {
  // Each entry is looked up on its own and tested for null where it is used, so one missing
  // function takes away only the answers that need it.
  OleaccApi() {
    HMODULE module = platform::LoadSystemLibrary(L"oleacc.dll");
    lresult_from_object = platform::SystemEntry<LresultFromObjectFn>(module, "LresultFromObject");
    create_std_object = platform::SystemEntry<CreateStdAccessibleObjectFn>(module, "CreateStdAccessibleObject");
    object_from_window = platform::SystemEntry<AccessibleObjectFromWindowFn>(module, "AccessibleObjectFromWindow");
    alloc_string = platform::SystemEntry<decltype(&SysAllocStringLen)>(platform::LoadSystemLibrary(L"oleaut32.dll"),
                                                                       "SysAllocStringLen");
  }
  LresultFromObjectFn lresult_from_object = nullptr;
  CreateStdAccessibleObjectFn create_std_object = nullptr;
  AccessibleObjectFromWindowFn object_from_window = nullptr;
  decltype(&SysAllocStringLen) alloc_string = nullptr;
};

// Built on the first call and kept for the life of the process; the language makes this
// initialisation safe against two threads arriving together.
const OleaccApi& Oleacc() {
  static const OleaccApi api;
  return api;
}

// Handing an object out marshals it, which needs COM on this thread. The apartment stays for the thread's
// life; a thread that already has one keeps it.
void EnsureApartment() {
  thread_local bool done = false;
  if (done)
    return;
  // Set before the call, so a refusal is not tried again. On a thread that is already
  // multithreaded, CoInitializeEx fails and leaves that apartment as it is.
  done = true;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

// The caller owns the string and frees it. Empty text gives a null string with S_FALSE, the
// interface's way to say there is nothing to tell; a missing allocator is reported like failed
// memory.
HRESULT TextResult(const std::wstring& Text, BSTR* Out) {
  if (!Out)
    return E_POINTER;
  *Out = nullptr;
  if (Text.empty())
    return S_FALSE;
  const auto alloc_string = Oleacc().alloc_string;
  *Out = alloc_string ? alloc_string(Text.data(), static_cast<UINT>(Text.size())) : nullptr;
  return *Out ? S_OK : E_OUTOFMEMORY;
}

// Variants are set by hand (VariantInit only sets the type) so that the automation library stays unloaded.
void SetChildId(VARIANT* Out, LONG Id) {
  // The old content of the variant is overwritten and not cleared, because an output variant may
  // arrive uninitialised. Roles and states are written this way too, being VT_I4 as well.
  Out->vt = VT_I4;
  Out->lVal = Id;
}

// The child windows of a window, in their order (top of the stacking order first).
std::vector<HWND> ChildWindows(HWND Parent) {
  std::vector<HWND> children;
  // The limit ends the walk even when windows are restacked meanwhile, which could otherwise make
  // following GW_HWNDNEXT go round in circles.
  for (HWND child = GetWindow(Parent, GW_CHILD); child && children.size() < 4096; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

// A list's items and a title bar's buttons are the object's children; any other object's children are
// its child windows.
bool PartsAreChildren(const FXAccessibleDescription& D) {
  // The role is tested as well as the items, so an empty list reports no children instead of
  // falling back to its child windows.
  return D.Role == FXAccessibleRole::List || !D.Items.empty();
}

// One object as a tool sees it, counted by references and destroyed only through Release, since
// the destructor is private. It takes over the caller's reference to Standard, which may be null;
// methods that rely on it then answer E_NOTIMPL.
class FXAccessible final : public IAccessible {
 public:
  FXAccessible(platform::WinControl& Window, IFXAccessibleWindow& Source, IAccessible* Standard)
      : control_(Window.MakeWeak(&Window)), source_(&Source), standard_(Standard) {}
  // A copy would share standard_ without a reference of its own, and both destructors would
  // release it.
  FXAccessible(const FXAccessible&) = delete;
  FXAccessible& operator=(const FXAccessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Riid, void** Out) override {
    if (!Out)
      return E_POINTER;
    // IAccessible derives from IDispatch and IUnknown, so one pointer serves all three. Asking for
    // IUnknown again yields the same address, as COM requires for identity.
    if (Riid == IID_IUnknown || Riid == IID_IDispatch || Riid == IID_IAccessible) {
      *Out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *Out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the members are gone after the delete.
    const ULONG left = --references_;
    if (left == 0)
      delete this;
    return left;
  }

  // IDispatch: tools use the interface's methods directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* Count) override {
    if (!Count)
      return E_POINTER;
    *Count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** Parent) override {
    return Guard([&] { return standard_ ? standard_->get_accParent(Parent) : E_NOTIMPL; });
  }

  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* Count) override {
    return Guard([&]() -> HRESULT {
      if (!Count)
        return E_POINTER;
      const auto d = Describe();
      if (!d)
        return CO_E_OBJNOTCONNECTED;
      // The same test and the same window order are used in get_accChild, so the numbers from 1 up
      // to this count are the ones it accepts.
      if (PartsAreChildren(*d)) {
        *Count = static_cast<LONG>(d->Items.size());
        return S_OK;
      }
      *Count = static_cast<LONG>(ChildWindows(control_.Get()->WindowHandle()).size());
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT Child, IDispatch** Out) override {
    return Guard([&]() -> HRESULT {
      if (!Out)
        return E_POINTER;
      *Out = nullptr;
      const auto d = Describe();
      if (!d)
        return CO_E_OBJNOTCONNECTED;
      // S_FALSE with a null object means that the number is valid but the element has no object of
      // its own; the tool goes on asking this object with that number.
      if (PartsAreChildren(*d)) {
        // Items are simple elements of the object, reached through it and their number.
        return ItemOf(*d, Child) ? S_FALSE : E_INVALIDARG;
      }
      // A child window is reached through its window object, as the system's own objects hand it out.
      const std::vector<HWND> children = ChildWindows(control_.Get()->WindowHandle());
      // The type is tested before lVal is read, as other variant types keep something else there.
      // With three child windows the numbers 1 to 3 are valid, and 3 is index 2.
      if (Child.vt != VT_I4 || Child.lVal < 1 || static_cast<size_t>(Child.lVal) > children.size())
        return E_INVALIDARG;
      const auto object_from_window = Oleacc().object_from_window;
      if (!object_from_window)
        return E_FAIL;
      return object_from_window(children[static_cast<size_t>(Child.lVal) - 1], static_cast<DWORD>(OBJID_WINDOW),
                                IID_IDispatch, reinterpret_cast<void**>(Out));
    });
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT Child, BSTR* Name) override {
    return Answer(Child, [&](const FXAccessibleDescription& d, const FXAccessibleItem* item) {
      return TextResult(item ? item->Name : d.Name, Name);
    });
  }

  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT Child, BSTR* Value) override {
    return Answer(Child, [&](const FXAccessibleDescription& d, const FXAccessibleItem* item) {
      // Items carry no value, so a valid item number gets S_FALSE here and not the control's
      // value.
      return TextResult(item ? std::wstring() : d.Value, Value);
    });
  }

  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT Child, BSTR* Text) override {
    // There is no description to give, but the call still goes through Answer, so that a wrong
    // child number or a lost window is reported as in the other methods.
    return Answer(Child, [&](const FXAccessibleDescription&, const FXAccessibleItem*) {
      return TextResult(std::wstring(), Text);
    });
  }

  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT Child, VARIANT* Role) override {
    return Answer(Child, [&](const FXAccessibleDescription& d, const FXAccessibleItem* item) -> HRESULT {
      if (!Role)
        return E_POINTER;
      SetChildId(Role, static_cast<LONG>(AccessibleRoleCode(item ? item->Role : d.Role)));
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE get_accState(VARIANT Child, VARIANT* State) override {
    return Answer(Child, [&](const FXAccessibleDescription& d, const FXAccessibleItem* item) -> HRESULT {
      if (!State)
        return E_POINTER;
      SetChildId(State, static_cast<LONG>(AccessibleStateBits(item ? item->States : d.States)));
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT Child, BSTR* Help) override {
    return Answer(Child, [&](const FXAccessibleDescription&, const FXAccessibleItem* item) {
      platform::WinControl* control = control_.Get();
      // The hint belongs to the control as a whole and is read from it directly, since the
      // description does not hold it; items answer with no text.
      return TextResult(item || !control ? std::wstring() : control->Hint(), Help);
    });
  }

  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* File, VARIANT, LONG* Topic) override {
    if (File)
      *File = nullptr;
    if (Topic)
      *Topic = 0;
    return S_FALSE;
  }

  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT Child, BSTR* Shortcut) override {
    return Answer(Child, [&](const FXAccessibleDescription&, const FXAccessibleItem*) {
      return TextResult(std::wstring(), Shortcut);
    });
  }

  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* Focus) override {
    return Guard([&]() -> HRESULT {
      if (!Focus)
        return E_POINTER;
      // Stays empty when the control has no focus, which together with S_FALSE tells the tool that
      // the focus is elsewhere.
      Focus->vt = VT_EMPTY;
      const auto d = Describe();
      if (!d)
        return CO_E_OBJNOTCONNECTED;
      if (!d->States.Focused)
        return S_FALSE;
      // The control itself is the first answer and a focused item replaces it: with the third item
      // focused the tool gets 3, with none CHILDID_SELF.
      SetChildId(Focus, CHILDID_SELF);
      for (size_t i = 0; i < d->Items.size(); ++i) {
        if (d->Items[i].States.Focused)
          Focus->lVal = static_cast<LONG>(i + 1);
      }
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* Selection) override {
    return Guard([&]() -> HRESULT {
      if (!Selection)
        return E_POINTER;
      Selection->vt = VT_EMPTY;
      const auto d = Describe();
      if (!d)
        return CO_E_OBJNOTCONNECTED;
      // One selected item is named by its number; several would need an enumerator, which no list here has.
      for (size_t i = 0; i < d->Items.size(); ++i) {
        if (d->Items[i].States.Selected) {
          SetChildId(Selection, static_cast<LONG>(i + 1));
          return S_OK;
        }
      }
      return S_FALSE;
    });
  }

  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT Child, BSTR* Action) override {
    return Answer(Child, [&](const FXAccessibleDescription& d, const FXAccessibleItem* item) {
      return TextResult(item ? item->DefaultAction : d.DefaultAction, Action);
    });
  }

  HRESULT STDMETHODCALLTYPE accSelect(LONG Flags, VARIANT Child) override {
    return Answer(Child, [&](const FXAccessibleDescription&, const FXAccessibleItem* item) -> HRESULT {
      platform::WinControl* control = control_.Get();
      // Only a plain request to focus the control is served. The flag is compared as a whole, so a
      // combination with a selection flag is refused, as is any request on an item.
      if (item || !control || Flags != SELFLAG_TAKEFOCUS)
        return E_NOTIMPL;
      if (!control->CanFocus())
        return E_FAIL;
      control->SetFocus();
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE accLocation(LONG* Left, LONG* Top, LONG* Width, LONG* Height, VARIANT Child) override {
    return Answer(Child, [&](const FXAccessibleDescription&, const FXAccessibleItem* item) -> HRESULT {
      // The standard object knows the window's place but not the parts drawn in it, so only items
      // are worked out here.
      if (!item)
        return standard_ ? standard_->accLocation(Left, Top, Width, Height, Child) : E_NOTIMPL;
      if (!Left || !Top || !Width || !Height)
        return E_POINTER;
      platform::WinControl* control = control_.Get();
      // Item bounds are in client coordinates while the tool expects screen coordinates. Only the
      // corner is converted; width and height are taken as they are.
      const platform::Point at = control->ClientToScreen({item->Bounds.Left, item->Bounds.Top});
      *Left = at.X;
      *Top = at.Y;
      *Width = item->Bounds.Width();
      *Height = item->Bounds.Height();
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE accNavigate(LONG Direction, VARIANT Start, VARIANT* End) override {
    return Guard([&]() -> HRESULT {
      const auto d = Describe();
      if (!d)
        return CO_E_OBJNOTCONNECTED;
      // The standard object does not know the numbered items, so a step from one of them ends
      // here; steps from the control itself are passed on.
      if (PartsAreChildren(*d) && !IsSelf(Start))
        return S_FALSE;
      return standard_ ? standard_->accNavigate(Direction, Start, End) : E_NOTIMPL;
    });
  }

  HRESULT STDMETHODCALLTYPE accHitTest(LONG X, LONG Y, VARIANT* Hit) override {
    return Guard([&]() -> HRESULT {
      if (!Hit)
        return E_POINTER;
      const auto d = Describe();
      platform::WinControl* control = control_.Get();
      if (!d || !control)
        return CO_E_OBJNOTCONNECTED;
      const platform::Point p = control->ScreenToClient({X, Y});
      for (size_t i = 0; i < d->Items.size(); ++i) {
        const TRect& r = d->Items[i].Bounds;
        // Right and bottom edges are outside: where one item ends at 20 and the next begins at 20,
        // a point at 20 belongs to the second. Items marked offscreen are left out, as their
        // bounds may lie where nothing of them is shown.
        if (!d->Items[i].States.Offscreen && p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom) {
          SetChildId(Hit, static_cast<LONG>(i + 1));
          return S_OK;
        }
      }
      // No item was hit, so the standard object decides between the control, a child window and
      // nothing.
      return standard_ ? standard_->accHitTest(X, Y, Hit) : E_NOTIMPL;
    });
  }

  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT Child) override {
    return Answer(Child, [&](const FXAccessibleDescription& d, const FXAccessibleItem* item) -> HRESULT {
      platform::WinControl* control = control_.Get();
      // A missing action is reported before the disabled state, so a tool can tell an element that
      // never acts from one that cannot act now.
      if ((item ? item->DefaultAction : d.DefaultAction).empty())
        return DISP_E_MEMBERNOTFOUND;
      // A disabled control blocks its items as well, whatever their own states say.
      if (d.States.Disabled || (item && item->States.Disabled) || !control->HandleAllocated())
        return E_FAIL;
      const WPARAM child = item ? static_cast<WPARAM>(Child.lVal) : 0;
      // Posted and not sent, so the tool's call returns before the action runs, even if that opens
      // a dialog. S_OK therefore means queued, not done. The message carries the item number, or 0
      // for the control itself.
      return PostMessageW(control->WindowHandle(), kAccessibleDefaultActionMessage, child, 0) ? S_OK : E_FAIL;
    });
  }

  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ~FXAccessible() {
    if (standard_)
      standard_->Release();
  }

  // A call from a tool is an edge: nothing leaves it but an error code.
  template <class Body>
  HRESULT Guard(Body ABody) noexcept {
    // The function is noexcept, so an exception thrown while reporting would end the process;
    // ReportException has to keep its own failures inside.
    try {
      return ABody();
    } catch (...) {
      platform::ReportException(std::current_exception());
      return E_FAIL;
    }
  }

  std::optional<FXAccessibleDescription> Describe() const {
    // The source is the window itself: it lives exactly as long.
    if (!control_.Get())
      return std::nullopt;
    // Read anew for each call and never kept, so the answers follow the control. An item number
    // therefore means the position in the list at the time of the call.
    FXAccessibleDescription d;
    source_->ReadAccessible(d);
    return d;
  }

  static bool IsSelf(const VARIANT& Child) {
    // An empty variant counts as the control itself, like the number 0.
    return Child.vt == VT_EMPTY || (Child.vt == VT_I4 && Child.lVal == CHILDID_SELF);
  }

  // The result points into D and is valid only as long as D lives. Number 1 is Items[0]. The
  // control's own number 0 gives nullptr too, which is why Answer tests IsSelf first.
  static const FXAccessibleItem* ItemOf(const FXAccessibleDescription& D, const VARIANT& Child) {
    if (Child.vt != VT_I4 || Child.lVal < 1 || static_cast<size_t>(Child.lVal) > D.Items.size())
      return nullptr;
    return &D.Items[static_cast<size_t>(Child.lVal) - 1];
  }

  // Runs `ABody` with the description and the item the child id names (nullptr for the control itself).
  template <class Body>
  HRESULT Answer(const VARIANT& Child, Body ABody) noexcept {
    return Guard([&]() -> HRESULT {
      const auto d = Describe();
      if (!d)
        return CO_E_OBJNOTCONNECTED;
      if (IsSelf(Child))
        return ABody(*d, nullptr);
      const FXAccessibleItem* item = ItemOf(*d, Child);
      if (!item)
        return E_INVALIDARG;
      // The description is a local of this lambda, so the body may use it and the item while it
      // runs but must not keep either.
      return ABody(*d, item);
    });
  }

  platform::WeakRef<platform::WinControl> control_;
  // Not owned and not watched: use it only after control_ has been found alive, as Describe does.
  IFXAccessibleWindow* source_;
  IAccessible* standard_;
  // Starts at one for the creator, which AnswerGetObject gives back after handing the object out.
  std::atomic<ULONG> references_{1};
};

void Notify(platform::WinControl& Control, DWORD Event) {
  // The event names the client object, the one AnswerGetObject serves. It is raised for the
  // control as a whole, also when only an item changed.
  if (Control.HandleAllocated())
    NotifyWinEvent(Event, Control.WindowHandle(), OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace

// Returns false when the request is not for the client object or oleacc is not available, leaving
// Result untouched so that the caller can go on with its default handling. Source must be part of
// Control, because its life is judged by Control's.
bool AnswerGetObject(platform::WinControl& Control,
                     IFXAccessibleWindow& Source,
                     WPARAM WParam,
                     LPARAM LParam,
                     LRESULT& Result) {
  // OBJID_CLIENT is a negative 32-bit number. Cutting LParam to LONG makes the comparison hold in
  // a 64-bit process too, whether or not the upper half was sign-extended.
  if (static_cast<LONG>(LParam) != OBJID_CLIENT || !Control.HandleAllocated())
    return false;
  const OleaccApi& api = Oleacc();
  if (!api.lresult_from_object)
    return false;
  EnsureApartment();
  // Stays null when the system gives no standard object; the answers that do not need it still
  // work.
  IAccessible* standard = nullptr;
  if (api.create_std_object) {
    api.create_std_object(Control.WindowHandle(), OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard));
  }
  auto* object = new FXAccessible(Control, Source, standard);
  // The call takes the references it needs, so the one from new is released right after; if nobody
  // took one, that release destroys the object. An error code in Result is passed to the tool
  // unchanged.
  Result = api.lresult_from_object(IID_IAccessible, WParam, static_cast<IAccessible*>(object));
  object->Release();
  return true;
}

// Cuts the window's screen rectangle down by the client area of each ancestor in turn. A window
// from 100 to 150 in a parent shown to 120 keeps 100 to 120; a grandparent that ends at 90 then
// leaves nothing, so the answer is true. Siblings lying over the window are not considered.
bool AccessibleOffscreen(platform::WinControl& Window) {
  HWND window = Window.WindowHandle();
  RECT shown{};
  if (!window || !GetWindowRect(window, &shown))
    return false;
  // Stops at the first window that is not a child: for a top-level window GetParent may return the
  // owner, which does not clip it.
  for (HWND w = window; GetWindowLongW(w, GWL_STYLE) & WS_CHILD;) {
    HWND parent = GetParent(w);
    if (!parent)
      break;
    RECT client{};
    GetClientRect(parent, &client);
    // Handles the rectangle as two points and maps them to the screen, where `shown` is measured.
    MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&client), 2);
    if (!IntersectRect(&shown, &shown, &client))
      return true;
    w = parent;
  }
  return false;
}

void DescribeWindowStates(platform::WinControl& Window, FXAccessibleStates& States) {
  // A control inside a disabled parent counts as disabled, so the walk goes up until it finds one.
  // If Disabled is already set on entry, it stays set.
  for (const platform::Control* c = &Window; c && !States.Disabled; c = c->Parent())
    States.Disabled = !c->Enabled();
  States.Invisible = !Window.Showing();
  States.Offscreen = AccessibleOffscreen(Window);
}

// The event says only that something changed, and a tool may ask back at once. Call this and the
// two functions below after the change, when ReadAccessible already gives the new facts.
void NotifyAccessibleStateChange(platform::WinControl& Control) {
  Notify(Control, EVENT_OBJECT_STATECHANGE);
}

void NotifyAccessibleValueChange(platform::WinControl& Control) {
  Notify(Control, EVENT_OBJECT_VALUECHANGE);
}

void NotifyAccessibleNameChange(platform::WinControl& Control) {
  Notify(Control, EVENT_OBJECT_NAMECHANGE);
}

}  // namespace lyra
