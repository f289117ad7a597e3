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
  TitleBar,
  Dialog,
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
  FXAccessibleRole Role = FXAccessibleRole::ListItem;
  std::wstring Name;
  TRect Bounds;  // in the control's client coordinates
  FXAccessibleStates States;
  std::wstring DefaultAction;  // empty: the item has none
};

struct FXAccessibleDescription {
  FXAccessibleRole Role = FXAccessibleRole::Client;
  std::wstring Name;
  std::wstring Value;
  std::wstring DefaultAction;  // empty: the control has none
  FXAccessibleStates States;
  std::vector<FXAccessibleItem> Items;  // the children that are parts of the control (a list's items), from 1
};

// A text a label shows and where (in its label's coordinates), for naming the control it labels.
struct FXLabelText {
  std::wstring Text;
  TRect Bounds;
};

// What the label rule needs to know of a sibling of the control being named.
struct FXLabelCandidate {
  bool Shown = false;
  bool Label = false;  // static text, or a group that holds static text only
};

// The system's role number of a role.
uint32_t AccessibleRoleCode(FXAccessibleRole Role);
// The system's state bits of the facts.
uint32_t AccessibleStateBits(const FXAccessibleStates& States);
// A progress value as a screen reader reads it: the share of the range in whole percent ("33%").
std::wstring AccessiblePercentText(double Value, double Min, double Max);

// Whether a control of the role, when it has no text of its own, is named by its label, as the system
// names an edit box, a list or a progress bar by the static text before it. Buttons, check boxes and texts
// name themselves; pictures and panes are not named by what lies near them.
bool RoleTakesNameFromLabel(FXAccessibleRole Role);
// The name a label gives the control it labels: its texts in reading order (top to bottom, then left to
// right), each without mnemonic marks ("&&" keeps one "&"), a leading separator bar or surrounding blanks,
// joined by ", ". Empty texts are left out.
std::wstring NameFromLabel(std::vector<FXLabelText> Texts);
// Of a control's siblings (in their order, the control at `Index`), the one that labels it when nothing
// names it otherwise: the nearest shown sibling before it, when that one is a label. -1 when there is none.
int PrecedingLabel(const std::vector<FXLabelCandidate>& Siblings, int Index);

// Default actions, in the words the system's own controls use.
inline constexpr wchar_t kAccessiblePress[] = L"Press";
inline constexpr wchar_t kAccessibleCheck[] = L"Check";
inline constexpr wchar_t kAccessibleUncheck[] = L"Uncheck";
// The name the system gives a title bar's close button.
inline constexpr wchar_t kAccessibleCloseButton[] = L"Close";

}  // namespace lyra
