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
#include "lyra/forms/accessible_win.h"

namespace lyra {

namespace {

// Static text: a framework control that reads as one.
bool IsStaticText(platform::Control& C) {
  // DescribeAccessible is asked here, not ReadAccessible: the latter may search for a preceding
  // label, which leads back through IsLabel to this function for one sibling after another.
  // Controls outside the framework never count as static text.
  auto* control = dynamic_cast<FXWindowsControl*>(&C);
  if (!control)
    return false;
  FXAccessibleDescription d;
  control->DescribeAccessible(d);
  return d.Role == FXAccessibleRole::StaticText;
}

// A label: static text, or a row that holds shown static text and nothing else shown.
bool IsLabel(platform::Control& C) {
  if (IsStaticText(C))
    return true;
  auto* row = dynamic_cast<FXWindowsControl*>(&C);
  // A childless control that is not static text itself ends here, so an empty row is no label.
  if (!row || row->ControlCount() == 0)
    return false;
  bool any = false;
  for (int i = 0; i < row->ControlCount(); ++i) {
    platform::Control& child = *row->Controls(i);
    // A hidden child neither helps nor spoils the row: a shown text beside a hidden button still
    // makes a label, while a row whose texts are all hidden leaves any false and is none.
    if (!child.Visible())
      continue;
    if (!IsStaticText(child))
      return false;
    any = true;
  }
  return any;
}

}  // namespace

// A label without children gives its own text, placed at 0, 0 in its own size. A row gives its
// shown window children with their bounds in the row's pixels; its own text is not used.
std::wstring AccessibleLabelName(platform::WinControl& Label) {
  std::vector<FXLabelText> texts;
  if (Label.ControlCount() == 0) {
    texts.push_back({Label.Text(), TRect::FromSize(0, 0, Label.Width(), Label.Height())});
  } else {
    for (int i = 0; i < Label.ControlCount(); ++i) {
      auto* child = dynamic_cast<platform::WinControl*>(Label.Controls(i));
      if (child && child->Visible())
        texts.push_back({child->Text(), child->BoundsRect()});
    }
  }
  return NameFromLabel(std::move(texts));
}

platform::WinControl* PrecedingAccessibleLabel(platform::WinControl& Control) {
  platform::WinControl* parent = Control.Parent();
  if (!parent)
    return nullptr;
  // One entry per child, including those without a window, so a position in this list is also an
  // index into the parent's Controls.
  std::vector<FXLabelCandidate> siblings;
  int index = -1;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    platform::Control* sibling = parent->Controls(i);
    // Set before the entry is added, so IsLabel is asked only of earlier siblings. For a control
    // at index 2 of 4, entries 0 and 1 are examined, and 2 and 3 get false without being
    // described.
    if (sibling == &Control)
      index = i;
    siblings.push_back({sibling->Visible(), index < 0 && IsLabel(*sibling)});
  }
  const int label = index < 0 ? -1 : PrecedingLabel(siblings, index);
  return label < 0 ? nullptr : dynamic_cast<platform::WinControl*>(parent->Controls(label));
}

void FXCustomButton::DescribeAccessible(FXAccessibleDescription& Description) {
  FXWindowsControl::DescribeAccessible(Description);
  // The hint stands in for a button without shown text. If both are empty, the name stays empty
  // and ReadAccessible may still take one from a label.
  Description.Name = ShownText().empty() ? Hint() : ShownText();
  Description.DefaultAction = kAccessiblePress;
  switch (button_kind_) {
    case FXButtonKind::Toggle:
    case FXButtonKind::FlatToggle:
      Description.Role = FXAccessibleRole::CheckButton;
      Description.States.Checked = checked_;
      // The action names what a press would do, so it is the opposite of the state: a checked
      // toggle offers uncheck.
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
  // Mixed is reported beside Checked, not in place of it; the action below follows Checked()
  // alone.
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
  // The base sets Pressed from the mouse interaction, and a click on the bar is no press of it.
  Description.States.Pressed = false;
}

void FXCustomTextBox::DescribeAccessible(FXAccessibleDescription& Description) {
  FXWindowsControl::DescribeAccessible(Description);
  // IsStaticText goes by this role; with another one, these texts would no longer name the
  // controls that follow them.
  Description.Role = FXAccessibleRole::StaticText;
  Description.States.ReadOnly = true;
  Description.States.Pressed = false;
}

void FXIconView::DescribeAccessible(FXAccessibleDescription& Description) {
  FXWindowsControl::DescribeAccessible(Description);
  Description.Role = FXAccessibleRole::Graphic;
  // ReadAccessible looks for a label only after this, so a hint wins over a label.
  if (Description.Name.empty())
    Description.Name = Hint();
  Description.States.ReadOnly = true;
}

void FXScrollbar::DescribeAccessible(FXAccessibleDescription& Description) {
  FXWindowsControl::DescribeAccessible(Description);
  Description.Role = FXAccessibleRole::ScrollBar;
  // The names the system gives a window's own scroll bars.
  if (Description.Name.empty())
    Description.Name = Orientation() == FXOrientation::Vertical ? L"Vertical" : L"Horizontal";
  // The raw position, not a percentage: position 250 reads as "250".
  Description.Value = std::to_wstring(Position());
}

void FXDrawList::DescribeAccessible(FXAccessibleDescription& Description) {
  FXWindowsControl::DescribeAccessible(Description);
  Description.Role = FXAccessibleRole::List;
  Description.States.Pressed = false;
  const int count = GetItemCount();
  // A negative count cast to size_t would ask for a huge reserve; it is taken as 0, and the loop
  // below does not run either.
  Description.Items.reserve(static_cast<size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) {
    FXAccessibleItem item;
    item.Bounds = GetItemDisplayRect(i);
    item.States.Selectable = true;
    item.States.Selected = ItemSelected(i);
    item.States.Focusable = Description.States.Focusable;
    // The current item has the focus only while the list has it; selection is reported either way.
    item.States.Focused = Description.States.Focused && ItemIndex() == i;
    item.States.Offscreen = !GetInBounds(i);
    item.States.Invisible = Description.States.Invisible;
    item.States.Disabled = Description.States.Disabled;
    Description.Items.push_back(std::move(item));
  }
}

void FXLinearStringsList::DescribeAccessible(FXAccessibleDescription& Description) {
  FXCustomLinearDrawList::DescribeAccessible(Description);
  // The base has already made the items, without names. Both lengths bound the loop: with 5 items
  // and 3 lines, the last two stay unnamed.
  for (size_t i = 0; i < Description.Items.size() && i < items_->Lines().size(); ++i)
    Description.Items[i].Name = items_->Lines()[i];
}

}  // namespace lyra
