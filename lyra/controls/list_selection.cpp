/*
 * Keeps one flag per item beside a current index and a hovered index, where -1 means none. A plain
 * press or arrow goes through SetItemIndex, which clears the other flags first; Ctrl presses and
 * Shift arrows edit flags directly, so they can leave several set. The results tell the owner
 * whether to redraw, scroll or report.
 */
#include "lyra/controls/list_selection.h"

#include <algorithm>

namespace lyra {

bool FXListSelection::SetItemCount(int Value) {
  Value = std::max(Value, 0);
  if (Value == ItemCount())
    return false;
  const bool dropped = item_index_ != -1;
  if (dropped) {
    item_index_ = -1;
    ClearFlags();
  }
  item_index_hover_ = -1;
  selected_.assign(static_cast<size_t>(Value), false);
  return dropped;
}

bool FXListSelection::SetItemIndex(int Value) {
  if (Value == item_index_ || Value < -1 || Value > ItemCount() - 1)
    return false;
  ClearFlags();
  if (Value != -1)
    selected_[static_cast<size_t>(Value)] = true;
  item_index_ = Value;
  return true;
}

bool FXListSelection::SetItemIndexHover(int Value) {
  if (Value == item_index_hover_)
    return false;
  item_index_hover_ = Value;
  return true;
}

bool FXListSelection::ItemSelected(int Index) const {
  return Index >= 0 && Index < ItemCount() && selected_[static_cast<size_t>(Index)];
}

void FXListSelection::SetItemSelected(int Index, bool Value) {
  if (Index >= 0 && Index < ItemCount())
    selected_[static_cast<size_t>(Index)] = Value;
}

void FXListSelection::ClearSelection() {
  item_index_ = -1;
  ClearFlags();
}

bool FXListSelection::Press(int Index, bool Ctrl, bool MultiSelect, bool CanDeselect) {
  if (Index == -1 && !CanDeselect)
    return false;
  if (Ctrl && MultiSelect) {
    // Outside all items there is no flag to invert; the current item stays as well.
    if (Index != -1)
      SetItemSelected(Index, !ItemSelected(Index));
  } else {
    SetItemIndex(Index);
  }
  return true;
}

FXListSelection::KeyResult FXListSelection::Key(FXListStep Step, bool Shift) {
  if (!Shift) {
    // Without the > 0 test, Previous on item 0 would pass -1, which SetItemIndex accepts as
    // deselecting. Next needs no such test: an index past the end is refused.
    if (Step == FXListStep::Previous)
      return item_index_ > 0 && SetItemIndex(item_index_ - 1) ? KeyResult::Moved : KeyResult::None;
    return SetItemIndex(item_index_ + 1) ? KeyResult::Moved : KeyResult::None;
  }
  const int j = Step == FXListStep::Previous ? item_index_ - 1 : item_index_ + 1;
  if (j < 0 || j >= ItemCount())
    return KeyResult::None;
  // From item 2, Shift with Next flags 3; Previous then finds 2 flagged, so it unflags 3 and
  // returns to 2.
  if (ItemSelected(j))
    SetItemSelected(item_index_, false);
  else
    SetItemSelected(j, true);
  // Set directly, because SetItemIndex would clear the flags.
  item_index_ = j;
  return KeyResult::Extended;
}

void FXListSelection::ClearFlags() {
  std::fill(selected_.begin(), selected_.end(), false);
}

}  // namespace lyra
