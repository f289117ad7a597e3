/*
 * Translates the portable facts about a control into the numbers and the text that assistive tools
 * expect. A role selects exactly one number, while states are gathered bit by bit, with the focus
 * bits depending on other facts as well. The functions keep no state, so they can be called in any
 * order.
 */
#include "lyra/forms/accessible_description.h"

#include <cmath>

#include "lyra/animation/animation_timing.h"

namespace lyra {

namespace {

// The system's numbers (oleacc.h), repeated here so that portable code can map to them.
constexpr uint32_t kRoleClient = 0x0A;
constexpr uint32_t kRolePane = 0x10;
constexpr uint32_t kRoleStaticText = 0x29;
constexpr uint32_t kRoleGraphic = 0x28;
constexpr uint32_t kRolePushButton = 0x2B;
constexpr uint32_t kRoleCheckButton = 0x2C;
constexpr uint32_t kRoleLink = 0x1E;
constexpr uint32_t kRoleProgressBar = 0x30;
constexpr uint32_t kRoleScrollBar = 0x03;
constexpr uint32_t kRoleList = 0x21;
constexpr uint32_t kRoleListItem = 0x22;

// Each state is a separate bit so that several can be combined, unlike the role numbers, of which
// a control has one.
constexpr uint32_t kStateUnavailable = 0x1;
constexpr uint32_t kStateSelected = 0x2;
constexpr uint32_t kStateFocused = 0x4;
constexpr uint32_t kStatePressed = 0x8;
constexpr uint32_t kStateChecked = 0x10;
constexpr uint32_t kStateMixed = 0x20;
constexpr uint32_t kStateReadOnly = 0x40;
constexpr uint32_t kStateHotTracked = 0x80;
constexpr uint32_t kStateInvisible = 0x8000;
constexpr uint32_t kStateOffscreen = 0x10000;
constexpr uint32_t kStateFocusable = 0x100000;
constexpr uint32_t kStateSelectable = 0x200000;

}  // namespace

uint32_t AccessibleRoleCode(FXAccessibleRole Role) {
  switch (Role) {
    case FXAccessibleRole::Client:
      return kRoleClient;
    case FXAccessibleRole::Pane:
      return kRolePane;
    case FXAccessibleRole::StaticText:
      return kRoleStaticText;
    case FXAccessibleRole::Graphic:
      return kRoleGraphic;
    case FXAccessibleRole::PushButton:
      return kRolePushButton;
    case FXAccessibleRole::CheckButton:
      return kRoleCheckButton;
    case FXAccessibleRole::Link:
      return kRoleLink;
    case FXAccessibleRole::ProgressBar:
      return kRoleProgressBar;
    case FXAccessibleRole::ScrollBar:
      return kRoleScrollBar;
    case FXAccessibleRole::List:
      return kRoleList;
    case FXAccessibleRole::ListItem:
      return kRoleListItem;
  }
  // Reached only by a value outside the enumeration. Leaving out a default label lets the compiler
  // warn about a new role without a case.
  return kRoleClient;
}

// Focusable, Focused and Checked give 0x100014; with Disabled added the result is 0x15, because
// the focusable bit goes while the focused bit stays.
uint32_t AccessibleStateBits(const FXAccessibleStates& States) {
  uint32_t bits = 0;
  const struct {
    bool on;
    uint32_t bit;
  } table[] = {
      {States.Disabled, kStateUnavailable},  {States.Selected, kStateSelected},   {States.Pressed, kStatePressed},
      {States.Checked, kStateChecked},       {States.Mixed, kStateMixed},         {States.ReadOnly, kStateReadOnly},
      {States.Hot, kStateHotTracked},        {States.Invisible, kStateInvisible}, {States.Offscreen, kStateOffscreen},
      {States.Selectable, kStateSelectable},
  };
  for (const auto& entry : table) {
    if (entry.on)
      bits |= entry.bit;
  }
  // A control that cannot take the focus now (disabled or hidden) is not offered as focusable either.
  if (States.Focusable && !States.Disabled && !States.Invisible)
    bits |= kStateFocusable;
  // Unlike the focusable bit, this one survives disabling; only a hidden control loses it.
  if (States.Focused && !States.Invisible)
    bits |= kStateFocused;
  return bits;
}

std::wstring AccessiblePercentText(double Value, double Min, double Max) {
  // Written as a negation so that a NaN limit is caught along with an empty or reversed range,
  // before the division.
  if (!(Max > Min) || !std::isfinite(Value))
    return L"0%";
  double share = (Value - Min) / (Max - Min) * 100.0;
  // With a range of 0 to 3, a value of 1 gives 33.3 and reads "33%", while 5 is held at "100%".
  share = share < 0 ? 0 : (share > 100 ? 100 : share);
  return std::to_wstring(RoundHalfEven(share)) + L"%";
}

}  // namespace lyra
