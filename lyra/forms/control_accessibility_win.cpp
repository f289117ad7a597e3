// What each framework control tells a screen reader, in one place: role, name, value, states, default
// action and, for lists, the items.
#include "lyra/controls/button_win.h"
#include "lyra/controls/checkbox_win.h"
#include "lyra/controls/icon_view_win.h"
#include "lyra/controls/lists_win.h"
#include "lyra/controls/progress_win.h"
#include "lyra/controls/scrollbar_win.h"
#include "lyra/controls/text_box_win.h"
#include "lyra/forms/accessible_description.h"

namespace lyra {

// The base call comes first because it fills in the name and the interaction states that the lines
// below overwrite. The caption shown is the name, and the hint serves only when that caption is
// empty. For the toggle kinds the action word names what a press does next: a checked button
// offers uncheck.
void FXCustomButton::DescribeAccessible(FXAccessibleDescription& Description) {
  FXWindowsControl::DescribeAccessible(Description);
  Description.Name = ShownText().empty() ? Hint() : ShownText();
  Description.DefaultAction = kAccessiblePress;
  switch (button_kind_) {
    case FXButtonKind::Toggle:
    case FXButtonKind::FlatToggle:
      Description.Role = FXAccessibleRole::CheckButton;
      Description.States.Checked = checked_;
      Description.DefaultAction = checked_ ? kAccessibleUncheck : kAccessibleCheck;
      break;
    case FXButtonKind::Link:
      Description.Role = FXAccessibleRole::Link;
      break;
    default:
      Description.Role = FXAccessibleRole::PushButton;
      break;
  }
}

void FXCheckBox::DescribeAccessible(FXAccessibleDescription& Description) {
  FXWindowsControl::DescribeAccessible(Description);
  Description.Role = FXAccessibleRole::CheckButton;
  Description.States.Checked = Checked();
  // Mixed is set beside Checked and does not depend on it, while the action word below follows
  // Checked() alone.
  Description.States.Mixed = state_ == FXCheckBoxState::Grayed;
  // A press of the box is a toggle, not a lasting pressed state.
  Description.States.Pressed = false;
  Description.DefaultAction = Checked() ? kAccessibleUncheck : kAccessibleCheck;
}

void FXProgress::DescribeAccessible(FXAccessibleDescription& Description) {
  FXWindowsControl::DescribeAccessible(Description);
  Description.Role = FXAccessibleRole::ProgressBar;
  Description.Value = AccessiblePercentText(Value(), 0, 100);
  Description.States.ReadOnly = true;
  // The base reports Pressed while the mouse holds any control; a progress bar has nothing to
  // press, so it is cleared.
  Description.States.Pressed = false;
}

void FXCustomTextBox::DescribeAccessible(FXAccessibleDescription& Description) {
  FXWindowsControl::DescribeAccessible(Description);
  Description.Role = FXAccessibleRole::StaticText;
  Description.States.ReadOnly = true;
  Description.States.Pressed = false;
}

void FXIconView::DescribeAccessible(FXAccessibleDescription& Description) {
  FXWindowsControl::DescribeAccessible(Description);
  Description.Role = FXAccessibleRole::Graphic;
  // The base took the name from Text(); the hint steps in only when that was empty.
  if (Description.Name.empty())
    Description.Name = Hint();
  Description.States.ReadOnly = true;
}

void FXScrollbar::DescribeAccessible(FXAccessibleDescription& Description) {
  FXWindowsControl::DescribeAccessible(Description);
  Description.Role = FXAccessibleRole::ScrollBar;
  Description.Value = std::to_wstring(Position());
}

// Scrolled-out items are listed too and marked Offscreen, so a position in Items equals the index
// in the list. A derived list relies on that to add the names, which this loop leaves unset.
void FXDrawList::DescribeAccessible(FXAccessibleDescription& Description) {
  FXWindowsControl::DescribeAccessible(Description);
  Description.Role = FXAccessibleRole::List;
  Description.States.Pressed = false;
  const int count = GetItemCount();
  // A negative count would become a huge size_t, so it counts as zero here; the loop then does not
  // run either.
  Description.Items.reserve(static_cast<size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) {
    FXAccessibleItem item;
    item.Bounds = GetItemDisplayRect(i);
    item.States.Selectable = true;
    item.States.Selected = ItemSelected(i);
    item.States.Focusable = Description.States.Focusable;
    // The window focus belongs to the list, so an item is focused only while the list is and the
    // item is the current one.
    item.States.Focused = Description.States.Focused && ItemIndex() == i;
    item.States.Offscreen = !GetInBounds(i);
    item.States.Invisible = Description.States.Invisible;
    item.States.Disabled = Description.States.Disabled;
    Description.Items.push_back(std::move(item));
  }
}

// Needs the inherited call first, since that supplies the entries named here by position. The loop
// stops at the shorter of the two lists: with 5 items and 3 lines, items 3 and 4 stay without a
// name.
void FXLinearStringsList::DescribeAccessible(FXAccessibleDescription& Description) {
  FXCustomLinearDrawList::DescribeAccessible(Description);
  for (size_t i = 0; i < Description.Items.size() && i < items_->Lines().size(); ++i)
    Description.Items[i].Name = items_->Lines()[i];
}

}  // namespace lyra
