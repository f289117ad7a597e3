#pragma once
// The accessible tree of a window as a screen reader in another process reads it: the window's client
// object through AccessibleObjectFromWindow, then every child through AccessibleChildren, each read for
// its name, role, state and default action. Needs oleacc and a COM apartment on the calling thread.

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

namespace accessible_tree {

struct Node {
  int depth = 0;
  std::wstring name;
  LONG role = -1;
  LONG state = 0;
  std::wstring default_action;
  HWND window = nullptr;  // the window the object belongs to
};

inline std::wstring Text(IAccessible* object,
                         HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*),
                         LONG child) {
  VARIANT id;
  VariantInit(&id);
  id.vt = VT_I4;
  id.lVal = child;
  BSTR text = nullptr;
  std::wstring result;
  if (SUCCEEDED((object->*get)(id, &text)) && text)
    result.assign(text, SysStringLen(text));
  SysFreeString(text);
  return result;
}

inline LONG Number(IAccessible* object, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), LONG child) {
  VARIANT id;
  VariantInit(&id);
  id.vt = VT_I4;
  id.lVal = child;
  VARIANT v;
  VariantInit(&v);
  if (FAILED((object->*get)(id, &v)) || v.vt != VT_I4) {
    VariantClear(&v);
    return -1;
  }
  return v.lVal;
}

inline Node Read(IAccessible* object, LONG child, int depth) {
  Node node;
  node.depth = depth;
  node.name = Text(object, &IAccessible::get_accName, child);
  node.default_action = Text(object, &IAccessible::get_accDefaultAction, child);
  node.role = Number(object, &IAccessible::get_accRole, child);
  node.state = Number(object, &IAccessible::get_accState, child);
  WindowFromAccessibleObject(object, &node.window);
  return node;
}

inline void Walk(IAccessible* object, int depth, std::vector<Node>& out);

// A child window's window object: its client object is the one child that matters to a reader (Wine's
// window objects answer nothing else).
inline void WalkWindow(IAccessible* window_object, int depth, std::vector<Node>& out) {
  HWND window = nullptr;
  IAccessible* client = nullptr;
  if (SUCCEEDED(WindowFromAccessibleObject(window_object, &window)) && window &&
      SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                           reinterpret_cast<void**>(&client)))) {
    Walk(client, depth, out);
    client->Release();
  }
}

inline void Walk(IAccessible* object, int depth, std::vector<Node>& out) {
  out.push_back(Read(object, CHILDID_SELF, depth));
  // A bound against a tree that loops back on itself.
  if (depth > 24 || out.size() > 2000)
    return;
  LONG count = 0;
  if (FAILED(object->get_accChildCount(&count)) || count <= 0)
    return;
  std::vector<VARIANT> children(static_cast<size_t>(count));
  LONG obtained = 0;
  if (FAILED(AccessibleChildren(object, 0, count, children.data(), &obtained)))
    return;
  for (LONG i = 0; i < obtained; ++i) {
    VARIANT& child = children[static_cast<size_t>(i)];
    if (child.vt == VT_DISPATCH && child.pdispVal) {
      IAccessible* inner = nullptr;
      if (SUCCEEDED(child.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&inner)))) {
        const LONG role = Number(inner, &IAccessible::get_accRole, CHILDID_SELF);
        if (role == ROLE_SYSTEM_WINDOW || role == -1)
          WalkWindow(inner, depth + 1, out);
        else
          Walk(inner, depth + 1, out);
        inner->Release();
      }
    } else if (child.vt == VT_I4) {
      out.push_back(Read(object, child.lVal, depth + 1));
    }
    VariantClear(&child);
  }
}

// Every object and element under the client object of `window`, parents before their children.
inline std::vector<Node> ReadTree(HWND window) {
  std::vector<Node> out;
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&object))))
    return out;
  Walk(object, 0, out);
  object->Release();
  return out;
}

inline std::wstring RoleText(LONG role) {
  wchar_t text[128] = {};
  if (role < 0 || GetRoleTextW(static_cast<DWORD>(role), text, 128) == 0)
    return L"role " + std::to_wstring(role);
  return text;
}

// One line per node, indented by depth: [role] "name" state bits, for failure messages.
inline std::string Describe(const std::vector<Node>& tree) {
  std::wstring lines;
  for (const Node& n : tree) {
    wchar_t state[16] = {};
    wsprintfW(state, L"%08lx", static_cast<unsigned long>(n.state));
    lines += std::wstring(static_cast<size_t>(n.depth) * 2, L' ') + L"[" + RoleText(n.role) + L"] \"" + n.name +
             L"\" " + state + (n.default_action.empty() ? L"" : L" (" + n.default_action + L")") + L"\n";
  }
  std::string narrow;
  for (wchar_t c : lines)
    narrow += c < 128 ? static_cast<char>(c) : '?';
  return narrow;
}

inline bool Shown(const Node& n) {
  return (n.state & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) == 0;
}

// An object a person can reach with the keyboard but that a screen reader can only call by its role.
inline bool UnnamedFocusable(const Node& n) {
  return (n.state & STATE_SYSTEM_FOCUSABLE) != 0 && (n.state & STATE_SYSTEM_INVISIBLE) == 0 && n.name.empty();
}

}  // namespace accessible_tree
