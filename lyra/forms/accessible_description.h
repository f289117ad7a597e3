#pragma once
// What a framework control tells a screen reader: its role, name, value, states, default action and, for a
// list, its items. The controls fill it in; the accessible object turns it into the system's answers.
// Platform-independent.

#include <cstdint>
#include <string>
#include <vector>

#include "lyra/drawing/shape_geometry.h"

namespace lyra {

enum class FXAccessibleRole {
  Client,
  Pane,
  StaticText,
  Graphic,
  PushButton,
  CheckButton,
  Link,
  ProgressBar,
  ScrollBar,
  List,
  ListItem,
};

// The facts behind the state bits; the control base fills in the ones every control has.
struct FXAccessibleStates {
  bool Focusable = false;
  bool Focused = false;
  bool Disabled = false;
  bool Invisible = false;
  bool Hot = false;
  bool Pressed = false;
  bool Checked = false;
  bool Mixed = false;
  bool ReadOnly = false;
  bool Selectable = false;
  bool Selected = false;
  bool Offscreen = false;
};

struct FXAccessibleItem {
  std::wstring Name;
  TRect Bounds;  // in the control's client coordinates
  FXAccessibleStates States;
};

struct FXAccessibleDescription {
  FXAccessibleRole Role = FXAccessibleRole::Client;
  std::wstring Name;
  std::wstring Value;
  std::wstring DefaultAction;  // empty: the control has none
  FXAccessibleStates States;
  std::vector<FXAccessibleItem> Items;  // the list's items, child 1 onwards
};

// The system's role number of a role.
uint32_t AccessibleRoleCode(FXAccessibleRole Role);
// The system's state bits of the facts.
uint32_t AccessibleStateBits(const FXAccessibleStates& States);
// A progress value as a screen reader reads it: the share of the range in whole percent ("33%").
std::wstring AccessiblePercentText(double Value, double Min, double Max);

// Default actions, in the words the system's own controls use.
inline constexpr wchar_t kAccessiblePress[] = L"Press";
inline constexpr wchar_t kAccessibleCheck[] = L"Check";
inline constexpr wchar_t kAccessibleUncheck[] = L"Uncheck";

}  // namespace lyra
