#pragma once
// FXPopupContainer: what every popup menu node holds (caption, flags, icon, children) and FXPopupItems, the
// ordered list of a node's children, with the stored form of both. Platform-independent: the menu's
// windows live in popup_menu_win.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lyra/core/persistent.h"
#include "lyra/drawing/icon_select.h"
#include "lyra/menus/popup_stream.h"
#include "platform/component.h"
#include "platform/geometry.h"

namespace lyra {

class FXPopupContainer;

using FXPopupNotify = std::function<void(FXPopupContainer& Sender)>;

// The children of a container. Items are components owned by the list's owner; the list only orders them.
class FXPopupItems : public FXPersistent {
 public:
  explicit FXPopupItems(FXPopupContainer* AOwner);

  int Count() const { return static_cast<int>(items_.size()); }
  FXPopupContainer* Item(int Index) const;  // nullptr outside the list
  const std::vector<FXPopupContainer*>& List() const { return items_; }
  int IndexOf(const std::wstring& AText) const;
  // Appends; the item's owner becomes the list's owner.
  void Add(FXPopupContainer* AItem);
  // A new item of the owner's kind, appended.
  FXPopupContainer* AddNew();
  void Delete(int Index, bool AndFree);
  // With AndFree every item is freed, last first; without it the list stays as it is.
  void Clear(bool AndFree);
  // Drops an item that is being freed elsewhere.
  void Forget(const platform::Component* AItem);

  // The count-prefixed stored form (see popup_stream.h).
  std::vector<uint8_t> SaveToStream() const;
  // Replaces the items with those of the stream. A damaged stream raises EPopupStreamError and leaves the
  // list as it was.
  void LoadFromStream(const uint8_t* Data, size_t Size);
  std::string ClassName() const override { return "FXPopupItems"; }

 private:
  FXPopupContainer* owner_;
  std::vector<FXPopupContainer*> items_;
};

class FXPopupContainer : public platform::Component {
 public:
  explicit FXPopupContainer(platform::Component* AOwner);
  ~FXPopupContainer() override;

  const std::wstring& Text() const { return text_; }
  void SetText(const std::wstring& Value);
  const std::wstring& Hint() const { return hint_; }
  void SetHint(const std::wstring& Value) { hint_ = Value; }
  const std::wstring& Shortcut() const { return shortcut_; }
  void SetShortcut(const std::wstring& Value);
  bool AutoCheck() const { return auto_check_; }
  void SetAutoCheck(bool Value);
  bool Checked() const { return checked_; }
  // A checked radio item clears the other radio items of its run in the owner's list.
  void SetChecked(bool Value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool Value);
  bool IsDefault() const { return is_default_; }
  void SetIsDefault(bool Value);
  bool RadioItem() const { return radio_item_; }
  void SetRadioItem(bool Value);
  bool Visible() const { return visible_; }
  void SetVisible(bool Value);
  bool IsSeparator() const { return text_ == L"-"; }
  // True makes the item a separator; False does nothing.
  void SetIsSeparator(bool Value);
  FXIconSelect& Image() { return *image_; }
  const FXIconSelect& Image() const { return *image_; }
  FXPopupItems& Items() { return *items_; }
  const FXPopupItems& Items() const { return *items_; }
  bool HasChildren() const { return items_->Count() > 0; }
  // Position in the owner's items; -1 when the owner is not a container.
  int MenuIndex() const;
  int GetMenuItemCount() const { return items_->Count(); }
  FXPopupContainer* GetMenuItem(int Index) const { return items_->Item(Index); }
  // Where the item was last painted inside its parent level's window.
  const platform::Rect& Bounds() const { return bounds_; }
  void SetBounds(const platform::Rect& Value) { bounds_ = Value; }

  // This item alone, as a stand-alone item stream with its children.
  std::vector<uint8_t> SaveToStream() const;
  // Takes every stored property and the children; a damaged stream raises EPopupStreamError and changes
  // nothing.
  void LoadFromStream(const uint8_t* Data, size_t Size);
  FXPopupItemRecord ToRecord() const;
  // Takes the record's properties and replaces the children with new items built from its children.
  void ApplyRecord(const FXPopupItemRecord& Record);

  // A new child of the kind this container holds.
  virtual FXPopupContainer* NewItem();
  virtual bool IsContainer() { return true; }

  FXPopupNotify OnClick;
  FXPopupNotify OnHover;
  FXPopupNotify OnCheck;

 protected:
  // After a change that shows: the framework's menus repaint an open level.
  virtual void Changed() {}
  void Notification(platform::Component* Component, platform::ComponentOperation Operation) override;

 private:
  std::wstring text_;
  std::wstring hint_;
  std::wstring shortcut_;
  bool auto_check_ = false;
  bool checked_ = false;
  bool enabled_ = true;
  bool is_default_ = false;
  bool radio_item_ = false;
  bool visible_ = true;
  platform::Rect bounds_;
  std::unique_ptr<FXIconSelect> image_;
  std::unique_ptr<FXPopupItems> items_;
};

}  // namespace lyra
