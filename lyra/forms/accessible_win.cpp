#include "lyra/forms/accessible_win.h"

#include <oleacc.h>

#include <atomic>
#include <exception>
#include <optional>
#include <string>

#include "lyra/forms/accessible_description.h"
#include "lyra/forms/controls_win.h"
#include "platform/application_win.h"
#include "platform/system_library_win.h"

namespace lyra {

namespace {

using LresultFromObjectFn = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using CreateStdAccessibleObjectFn = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);

// oleacc is not a known system DLL: it is loaded from the system folder when a tool first asks.
struct OleaccApi {
  OleaccApi() {
    HMODULE module = platform::LoadSystemLibrary(L"oleacc.dll");
    lresult_from_object = platform::SystemEntry<LresultFromObjectFn>(module, "LresultFromObject");
    create_std_object = platform::SystemEntry<CreateStdAccessibleObjectFn>(module, "CreateStdAccessibleObject");
  }
  LresultFromObjectFn lresult_from_object = nullptr;
  CreateStdAccessibleObjectFn create_std_object = nullptr;
};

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
  done = true;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

HRESULT TextResult(const std::wstring& text, BSTR* out) {
  if (!out)
    return E_POINTER;
  *out = nullptr;
  if (text.empty())
    return S_FALSE;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

void SetChildId(VARIANT* out, LONG id) {
  VariantInit(out);
  out->vt = VT_I4;
  out->lVal = id;
}

class FXAccessible final : public IAccessible {
 public:
  FXAccessible(FXWindowsControl& control, IAccessible* standard)
      : control_(control.MakeWeak(&control)), standard_(standard) {}
  FXAccessible(const FXAccessible&) = delete;
  FXAccessible& operator=(const FXAccessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out)
      return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0)
      delete this;
    return left;
  }

  // IDispatch: tools use the interface's methods directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count)
      return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return Guard([&] { return standard_ ? standard_->get_accParent(parent) : E_NOTIMPL; });
  }

  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return Guard([&]() -> HRESULT {
      if (!count)
        return E_POINTER;
      const auto d = Describe();
      if (!d)
        return CO_E_OBJNOTCONNECTED;
      if (d->Role == FXAccessibleRole::List) {
        *count = static_cast<LONG>(d->Items.size());
        return S_OK;
      }
      return standard_ ? standard_->get_accChildCount(count) : E_NOTIMPL;
    });
  }

  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    return Guard([&]() -> HRESULT {
      if (!out)
        return E_POINTER;
      *out = nullptr;
      const auto d = Describe();
      if (!d)
        return CO_E_OBJNOTCONNECTED;
      if (d->Role == FXAccessibleRole::List) {
        // Items are simple elements of the list, reached through the list's object and their number.
        return ItemOf(*d, child) ? S_FALSE : E_INVALIDARG;
      }
      return standard_ ? standard_->get_accChild(child, out) : E_NOTIMPL;
    });
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return Answer(child, [&](const FXAccessibleDescription& d, const FXAccessibleItem* item) {
      return TextResult(item ? item->Name : d.Name, name);
    });
  }

  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return Answer(child, [&](const FXAccessibleDescription& d, const FXAccessibleItem* item) {
      return TextResult(item ? std::wstring() : d.Value, value);
    });
  }

  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return Answer(child, [&](const FXAccessibleDescription&, const FXAccessibleItem*) {
      return TextResult(std::wstring(), text);
    });
  }

  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return Answer(child, [&](const FXAccessibleDescription& d, const FXAccessibleItem* item) -> HRESULT {
      if (!role)
        return E_POINTER;
      SetChildId(role, static_cast<LONG>(AccessibleRoleCode(item ? FXAccessibleRole::ListItem : d.Role)));
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return Answer(child, [&](const FXAccessibleDescription& d, const FXAccessibleItem* item) -> HRESULT {
      if (!state)
        return E_POINTER;
      SetChildId(state, static_cast<LONG>(AccessibleStateBits(item ? item->States : d.States)));
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return Answer(child, [&](const FXAccessibleDescription&, const FXAccessibleItem* item) {
      FXWindowsControl* control = control_.Get();
      return TextResult(item || !control ? std::wstring() : control->Hint(), help);
    });
  }

  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
    if (file)
      *file = nullptr;
    if (topic)
      *topic = 0;
    return S_FALSE;
  }

  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return Answer(child, [&](const FXAccessibleDescription&, const FXAccessibleItem*) {
      return TextResult(std::wstring(), shortcut);
    });
  }

  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    return Guard([&]() -> HRESULT {
      if (!focus)
        return E_POINTER;
      VariantInit(focus);
      const auto d = Describe();
      if (!d)
        return CO_E_OBJNOTCONNECTED;
      if (!d->States.Focused)
        return S_FALSE;
      SetChildId(focus, CHILDID_SELF);
      for (size_t i = 0; i < d->Items.size(); ++i) {
        if (d->Items[i].States.Focused)
          focus->lVal = static_cast<LONG>(i + 1);
      }
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return Guard([&]() -> HRESULT {
      if (!selection)
        return E_POINTER;
      VariantInit(selection);
      const auto d = Describe();
      if (!d)
        return CO_E_OBJNOTCONNECTED;
      // One selected item is named by its number; several would need an enumerator, which no list here has.
      for (size_t i = 0; i < d->Items.size(); ++i) {
        if (d->Items[i].States.Selected) {
          SetChildId(selection, static_cast<LONG>(i + 1));
          return S_OK;
        }
      }
      return S_FALSE;
    });
  }

  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return Answer(child, [&](const FXAccessibleDescription& d, const FXAccessibleItem* item) {
      return TextResult(item ? std::wstring() : d.DefaultAction, action);
    });
  }

  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return Answer(child, [&](const FXAccessibleDescription&, const FXAccessibleItem* item) -> HRESULT {
      FXWindowsControl* control = control_.Get();
      if (item || !control || flags != SELFLAG_TAKEFOCUS)
        return E_NOTIMPL;
      if (!control->CanFocus())
        return E_FAIL;
      control->SetFocus();
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
    return Answer(child, [&](const FXAccessibleDescription&, const FXAccessibleItem* item) -> HRESULT {
      if (!item)
        return standard_ ? standard_->accLocation(left, top, width, height, child) : E_NOTIMPL;
      if (!left || !top || !width || !height)
        return E_POINTER;
      FXWindowsControl* control = control_.Get();
      const platform::Point at = control->ClientToScreen({item->Bounds.Left, item->Bounds.Top});
      *left = at.X;
      *top = at.Y;
      *width = item->Bounds.Width();
      *height = item->Bounds.Height();
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return Guard([&]() -> HRESULT {
      const auto d = Describe();
      if (!d)
        return CO_E_OBJNOTCONNECTED;
      if (d->Role == FXAccessibleRole::List && !IsSelf(start))
        return S_FALSE;
      return standard_ ? standard_->accNavigate(direction, start, end) : E_NOTIMPL;
    });
  }

  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
    return Guard([&]() -> HRESULT {
      if (!hit)
        return E_POINTER;
      const auto d = Describe();
      FXWindowsControl* control = control_.Get();
      if (!d || !control)
        return CO_E_OBJNOTCONNECTED;
      const platform::Point p = control->ScreenToClient({x, y});
      for (size_t i = 0; i < d->Items.size(); ++i) {
        const TRect& r = d->Items[i].Bounds;
        if (!d->Items[i].States.Offscreen && p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom) {
          SetChildId(hit, static_cast<LONG>(i + 1));
          return S_OK;
        }
      }
      return standard_ ? standard_->accHitTest(x, y, hit) : E_NOTIMPL;
    });
  }

  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return Answer(child, [&](const FXAccessibleDescription& d, const FXAccessibleItem* item) -> HRESULT {
      FXWindowsControl* control = control_.Get();
      if (item || d.DefaultAction.empty())
        return DISP_E_MEMBERNOTFOUND;
      if (d.States.Disabled || !control->HandleAllocated())
        return E_FAIL;
      return PostMessageW(control->WindowHandle(), kAccessibleDefaultActionMessage, 0, 0) ? S_OK : E_FAIL;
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
  HRESULT Guard(Body body) noexcept {
    try {
      return body();
    } catch (...) {
      platform::ReportException(std::current_exception());
      return E_FAIL;
    }
  }

  std::optional<FXAccessibleDescription> Describe() const {
    FXWindowsControl* control = control_.Get();
    if (!control)
      return std::nullopt;
    FXAccessibleDescription d;
    control->DescribeAccessible(d);
    return d;
  }

  static bool IsSelf(const VARIANT& child) {
    return child.vt == VT_EMPTY || (child.vt == VT_I4 && child.lVal == CHILDID_SELF);
  }

  static const FXAccessibleItem* ItemOf(const FXAccessibleDescription& d, const VARIANT& child) {
    if (child.vt != VT_I4 || child.lVal < 1 || static_cast<size_t>(child.lVal) > d.Items.size())
      return nullptr;
    return &d.Items[static_cast<size_t>(child.lVal) - 1];
  }

  // Runs `body` with the description and the item the child id names (nullptr for the control itself).
  template <class Body>
  HRESULT Answer(const VARIANT& child, Body body) noexcept {
    return Guard([&]() -> HRESULT {
      const auto d = Describe();
      if (!d)
        return CO_E_OBJNOTCONNECTED;
      if (IsSelf(child))
        return body(*d, nullptr);
      const FXAccessibleItem* item = ItemOf(*d, child);
      if (!item)
        return E_INVALIDARG;
      return body(*d, item);
    });
  }

  platform::WeakRef<FXWindowsControl> control_;
  IAccessible* standard_;
  std::atomic<ULONG> references_{1};
};

void Notify(FXWindowsControl& control, DWORD event) {
  if (control.HandleAllocated())
    NotifyWinEvent(event, control.WindowHandle(), OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace

bool AnswerGetObject(FXWindowsControl& Control, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  if (static_cast<LONG>(lparam) != OBJID_CLIENT || !Control.HandleAllocated())
    return false;
  const OleaccApi& api = Oleacc();
  if (!api.lresult_from_object)
    return false;
  EnsureApartment();
  IAccessible* standard = nullptr;
  if (api.create_std_object) {
    api.create_std_object(Control.WindowHandle(), OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard));
  }
  auto* object = new FXAccessible(Control, standard);
  result = api.lresult_from_object(IID_IAccessible, wparam, static_cast<IAccessible*>(object));
  object->Release();
  return true;
}

void NotifyAccessibleStateChange(FXWindowsControl& Control) {
  Notify(Control, EVENT_OBJECT_STATECHANGE);
}

void NotifyAccessibleValueChange(FXWindowsControl& Control) {
  Notify(Control, EVENT_OBJECT_VALUECHANGE);
}

void NotifyAccessibleNameChange(FXWindowsControl& Control) {
  Notify(Control, EVENT_OBJECT_NAMECHANGE);
}

}  // namespace lyra
