/*
 * Keeps a tree of menu items, where each item owns its children as components and lists them in
 * menu order in its FXPopupItems. The list and the ownership are separate, so they are kept in
 * step: adding moves an item to the new owner, and a removal notification takes its pointer out of
 * the list. Saving turns an item and its children into nested records, which are written as bytes;
 * loading frees the present children and rebuilds them from the records.
 */
#include "lyra/menus/popup_container.h"

#include <algorithm>

#include "lyra/menus/popup_layout.h"

namespace lyra {

FXPopupItems::FXPopupItems(FXPopupContainer* AOwner) : FXPersistent(AOwner), owner_(AOwner) {}

FXPopupContainer* FXPopupItems::Item(int Index) const {
  if (Index < 0 || Index >= Count())
    return nullptr;
  return items_[static_cast<size_t>(Index)];
}

int FXPopupItems::IndexOf(const std::wstring& AText) const {
  for (int i = 0; i < Count(); ++i) {
    if (items_[static_cast<size_t>(i)]->Text() == AText)
      return i;
  }
  return -1;
}

void FXPopupItems::Add(FXPopupContainer* AItem) {
  if (!AItem)
    return;
  // Items made by NewItem already belong to owner_, so they skip the transfer and are only
  // appended.
  if (AItem->Owner() != owner_)
    owner_->InsertComponent(AItem);  // leaves its previous list through the owner's notification
  items_.push_back(AItem);
}

FXPopupContainer* FXPopupItems::AddNew() {
  FXPopupContainer* item = owner_->NewItem();
  Add(item);
  return item;
}

void FXPopupItems::Delete(int Index, bool AndFree) {
  FXPopupContainer* item = Item(Index);
  if (!item)
    return;
  // Leaves the list before it is deleted, so the list never holds a dangling pointer; the removal
  // notification then finds nothing to forget.
  items_.erase(items_.begin() + Index);
  if (AndFree)
    delete item;
}

void FXPopupItems::Clear(bool AndFree) {
  if (!AndFree)
    return;
  // Goes from the back, so an erase never shifts the items still to be visited.
  for (int i = Count() - 1; i >= 0; --i)
    Delete(i, true);
}

// Catches items that are destroyed or moved elsewhere without going through Delete. An unknown
// component changes nothing.
void FXPopupItems::Forget(const platform::Component* AItem) {
  items_.erase(
      std::remove_if(items_.begin(), items_.end(), [AItem](const FXPopupContainer* item) { return item == AItem; }),
      items_.end());
}

std::vector<uint8_t> FXPopupItems::SaveToStream() const {
  std::vector<FXPopupItemRecord> records;
  records.reserve(items_.size());
  for (const FXPopupContainer* item : items_)
    records.push_back(item->ToRecord());
  return WritePopupItemList(records);
}

void FXPopupItems::LoadFromStream(const uint8_t* Data, size_t Size) {
  const std::vector<FXPopupItemRecord> records = ReadPopupItemList(Data, Size);  // all or nothing
  Clear(true);
  for (const FXPopupItemRecord& record : records)
    AddNew()->ApplyRecord(record);
}

FXPopupContainer::FXPopupContainer(platform::Component* AOwner)
    : platform::Component(AOwner),
      image_(std::make_unique<FXIconSelect>(this)),
      items_(std::make_unique<FXPopupItems>(this)) {
  text_ = Name();
}

FXPopupContainer::~FXPopupContainer() {
  // Children are freed here, while items_ still exists, because each one's removal calls back into
  // Notification and from there into the list.
  items_->Clear(true);
}

void FXPopupContainer::Notification(platform::Component* Component, platform::ComponentOperation Operation) {
  platform::Component::Notification(Component, Operation);
  if (Operation == platform::ComponentOperation::Remove && items_)
    items_->Forget(Component);  // may be only a component by now: compared, not used
}

void FXPopupContainer::SetText(const std::wstring& Value) {
  if (Value == text_)
    return;
  text_ = Value;
  Changed();
}

void FXPopupContainer::SetShortcut(const std::wstring& Value) {
  if (Value == shortcut_)
    return;
  shortcut_ = Value;
  Changed();
}

void FXPopupContainer::SetAutoCheck(bool Value) {
  auto_check_ = Value;
  Changed();
}

void FXPopupContainer::SetChecked(bool Value) {
  checked_ = Value;
  auto* parent = dynamic_cast<FXPopupContainer*>(Owner());
  // Only checking a radio item affects its siblings; unchecking one can leave its group with none
  // checked.
  if (Value && radio_item_ && parent && parent->IsContainer()) {
    FXPopupItems& siblings = parent->Items();
    std::vector<bool> radio(static_cast<size_t>(siblings.Count()));
    for (int i = 0; i < siblings.Count(); ++i)
      radio[static_cast<size_t>(i)] = siblings.Item(i)->RadioItem();
    // The flags were gathered in menu order, so the returned indices fit Item directly. checked_
    // is written straight to the field: the siblings raise no change of their own, and the single
    // Changed below covers the group.
    for (int i : RadioGroupNeighbours(radio, MenuIndex()))
      siblings.Item(i)->checked_ = false;
  }
  Changed();
}

void FXPopupContainer::SetEnabled(bool Value) {
  enabled_ = Value;
  Changed();
}

void FXPopupContainer::SetIsDefault(bool Value) {
  is_default_ = Value;
  Changed();
}

void FXPopupContainer::SetRadioItem(bool Value) {
  radio_item_ = Value;
  Changed();
}

void FXPopupContainer::SetVisible(bool Value) {
  visible_ = Value;
  Changed();
}

void FXPopupContainer::SetIsSeparator(bool Value) {
  if (Value)
    SetText(L"-");
}

int FXPopupContainer::MenuIndex() const {
  auto* parent = dynamic_cast<FXPopupContainer*>(Owner());
  // Being owned by a parent is not enough: an item missing from the parent's list also gives -1.
  if (!parent)
    return -1;
  for (int i = 0; i < parent->Items().Count(); ++i) {
    if (parent->Items().Item(i) == this)
      return i;
  }
  return -1;
}

FXPopupItemRecord FXPopupContainer::ToRecord() const {
  FXPopupItemRecord r;
  r.Name = Name();
  r.Text = text_;
  r.Hint = hint_;
  r.IconType = static_cast<int>(image_->IconType());
  r.IconGlyphs = image_->SelectSegoe();
  r.IconImageIndex = image_->SelectImageIndex();
  r.Shortcut = shortcut_;
  r.Enabled = enabled_;
  r.Checked = checked_;
  r.AutoCheck = auto_check_;
  r.RadioItem = radio_item_;
  r.IsDefault = is_default_;
  r.Visible = visible_;
  // Recurses, so the record holds the whole submenu below this item in menu order.
  for (int i = 0; i < items_->Count(); ++i)
    r.Items.push_back(items_->Item(i)->ToRecord());
  return r;
}

void FXPopupContainer::ApplyRecord(const FXPopupItemRecord& Record) {
  // A name that another component of the owner has already would be refused: the item keeps its own then.
  platform::Component* clash = Owner() ? Owner()->FindComponent(Record.Name) : nullptr;
  // Finding the item itself under that name is no clash, so a record can be applied again to the
  // item it came from. An item without an owner takes the name directly.
  if (!clash || clash == this)
    SetName(Record.Name);
  // Fields are set directly rather than through their setters. That raises one Changed at the end
  // instead of one per field, and keeps SetChecked from unchecking radio siblings that were loaded
  // earlier.
  text_ = Record.Text;
  hint_ = Record.Hint;
  image_->SetSelectSegoe(Record.IconGlyphs);
  image_->SetSelectImageIndex(Record.IconImageIndex);
  image_->SetIconType(static_cast<FXIconType>(Record.IconType));
  shortcut_ = Record.Shortcut;
  enabled_ = Record.Enabled;
  checked_ = Record.Checked;
  auto_check_ = Record.AutoCheck;
  radio_item_ = Record.RadioItem;
  is_default_ = Record.IsDefault;
  visible_ = Record.Visible;
  // The old children go before the new ones are built, which also frees their names for the
  // records to reuse. Each child applies its own record and raises its own change before this item
  // does.
  items_->Clear(true);
  for (const FXPopupItemRecord& child : Record.Items)
    items_->AddNew()->ApplyRecord(child);
  Changed();
}

std::vector<uint8_t> FXPopupContainer::SaveToStream() const {
  return WritePopupItem(ToRecord());
}

void FXPopupContainer::LoadFromStream(const uint8_t* Data, size_t Size) {
  ApplyRecord(ReadPopupItem(Data, Size));
}

FXPopupContainer* FXPopupContainer::NewItem() {
  return new FXPopupContainer(this);
}

}  // namespace lyra
