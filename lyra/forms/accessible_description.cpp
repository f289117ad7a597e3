/*
 * Turns the plain facts of a description into the numbers and texts the system's accessibility
 * interface expects, and works out a control's name from a label near it. Roles and states are
 * mapped to codes, progress becomes percent text, and a label's texts are sorted into reading
 * order, cleaned and joined. The functions keep nothing between calls and touch no window, so a
 * caller gathers siblings, texts and bounds first.
 */
#include "lyra/forms/accessible_description.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <utility>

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
constexpr uint32_t kRoleTitleBar = 0x01;
constexpr uint32_t kRoleDialog = 0x12;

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
    case FXAccessibleRole::TitleBar:
      return kRoleTitleBar;
    case FXAccessibleRole::Dialog:
      return kRoleDialog;
  }
  // Reached only by a value outside the enumeration. Without a default case the compiler can warn
  // when a new role has no number yet.
  return kRoleClient;
}

uint32_t AccessibleStateBits(const FXAccessibleStates& States) {
  uint32_t bits = 0;
  // Facts that set their bit on their own go through the table; Focusable and Focused come after
  // it because other facts can hold them back.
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
  // Only hiding holds this bit back: a disabled control that still has the focus is reported as
  // focused, though not as focusable.
  if (States.Focused && !States.Invisible)
    bits |= kStateFocused;
  return bits;
}

std::wstring AccessiblePercentText(double Value, double Min, double Max) {
  // Written as !(Max > Min) so that a NaN bound ends here together with an empty or reversed
  // range, which would otherwise divide by zero below.
  if (!(Max > Min) || !std::isfinite(Value))
    return L"0%";
  double share = (Value - Min) / (Max - Min) * 100.0;
  // Values outside the range are held at its ends: 150 in 0 to 100 gives 100%. Inside it, 1 in 0
  // to 3 is 33.33 and reads 33%.
  share = share < 0 ? 0 : (share > 100 ? 100 : share);
  return std::to_wstring(RoundHalfEven(share)) + L"%";
}

bool RoleTakesNameFromLabel(FXAccessibleRole Role) {
  return Role == FXAccessibleRole::List || Role == FXAccessibleRole::ProgressBar || Role == FXAccessibleRole::Client;
}

namespace {

// Removes the marks first and trims afterwards, so "| &Open && close " becomes "Open & close". A
// single "&" at the very end is dropped.
std::wstring LabelText(const std::wstring& Text) {
  std::wstring plain;
  plain.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] == L'&') {
      // "&x" marks x as the mnemonic; "&&" is one ampersand.
      if (i + 1 < Text.size() && Text[i + 1] == L'&')
        plain += Text[++i];
      continue;
    }
    plain += Text[i];
  }
  const auto blank = [](wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; };
  size_t first = 0;
  // Blanks and bars go in any mix at the start; at the end only blanks do, so a closing bar stays
  // in the name.
  while (first < plain.size() && (blank(plain[first]) || plain[first] == L'|'))
    ++first;
  size_t last = plain.size();
  while (last > first && blank(plain[last - 1]))
    --last;
  return plain.substr(first, last - first);
}

}  // namespace

std::wstring NameFromLabel(std::vector<FXLabelText> Texts) {
  // Reading order: texts in rows from the top, a text beginning below the middle of its row's first text
  // beginning the next row; within a row, from the left.
  std::stable_sort(Texts.begin(), Texts.end(),
                   [](const FXLabelText& A, const FXLabelText& B) { return A.Bounds.Top < B.Bounds.Top; });
  std::vector<std::pair<int, size_t>> order;  // (row, index)
  int row = 0;
  int row_middle = 0;
  for (size_t i = 0; i < Texts.size(); ++i) {
    const TRect& r = Texts[i].Bounds;
    // After a first text from 0 to 20 the middle is 10: a text with its top at 6 stays in the row,
    // one at 10 opens the next. This needs the order by top made above.
    if (i == 0 || r.Top >= row_middle) {
      row += i == 0 ? 0 : 1;
      row_middle = (r.Top + r.Bottom) / 2;
    }
    order.emplace_back(row, i);
  }
  // Indices are sorted instead of Texts, since the row numbers refer to positions in Texts. Being
  // stable, the sort keeps texts with the same left edge in order from the top.
  std::stable_sort(order.begin(), order.end(), [&](const auto& A, const auto& B) {
    if (A.first != B.first)
      return A.first < B.first;
    return Texts[A.second].Bounds.Left < Texts[B.second].Bounds.Left;
  });
  std::wstring name;
  for (const auto& entry : order) {
    const std::wstring text = LabelText(Texts[entry.second].Text);
    if (text.empty())
      continue;
    // Tests the name and not the position, so skipped empty texts leave no stray comma.
    if (!name.empty())
      name += L", ";
    name += text;
  }
  return name;
}

// Hidden siblings are passed over, but the first shown one decides. For a control at 2, a label at
// 0 and a hidden sibling at 1 give 0; a shown button at 1 gives -1.
int PrecedingLabel(const std::vector<FXLabelCandidate>& Siblings, int Index) {
  // An index past the end is cut to the number of siblings, so the search then begins at the last
  // one.
  for (int i = std::min(Index, static_cast<int>(Siblings.size())) - 1; i >= 0; --i) {
    if (!Siblings[static_cast<size_t>(i)].Shown)
      continue;
    return Siblings[static_cast<size_t>(i)].Label ? i : -1;
  }
  return -1;
}

}  // namespace lyra
