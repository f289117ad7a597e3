/*
 * Exercises the tree of popup items without opening any window: radio groups, ownership through
 * the item lists, the separator text, and writing and reading the tree as bytes. Items are made
 * with Items().AddNew() and belong to the list that holds them, so the tests delete one by hand
 * only to see the list drop it. Stream tests compare ToRecord() snapshots, which cover whole
 * subtrees at once.
 */
#include "lyra/menus/popup_container.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using lyra::FXPopupContainer;

// Reads the checks in list order, so one comparison covers both the item that was set and the
// neighbours that had to be cleared.
std::vector<bool> CheckedOf(FXPopupContainer& menu) {
  std::vector<bool> out;
  for (int i = 0; i < menu.Items().Count(); ++i)
    out.push_back(menu.Items().Item(i)->Checked());
  return out;
}

FXPopupContainer* AddRadio(FXPopupContainer& menu) {
  FXPopupContainer* item = menu.Items().AddNew();
  item->SetRadioItem(true);
  return item;
}

// Checking a radio item clears the others in its unbroken run, so three checks in a row leave only
// the last. A separator ends the run: checking item 3 clears item 2 but not item 0.
TEST(PopupContainerTest, ThreeRadioItemsFormOneGroupAndASeparatorSplitsIt) {
  FXPopupContainer menu(nullptr);
  AddRadio(menu)->SetChecked(true);
  AddRadio(menu)->SetChecked(true);
  AddRadio(menu)->SetChecked(true);
  EXPECT_EQ(CheckedOf(menu), (std::vector<bool>{false, false, true}));

  FXPopupContainer split(nullptr);
  AddRadio(split)->SetChecked(true);
  split.Items().AddNew()->SetIsSeparator(true);
  AddRadio(split)->SetChecked(true);
  AddRadio(split);
  EXPECT_EQ(CheckedOf(split), (std::vector<bool>{true, false, true, false}));
  split.Items().Item(3)->SetChecked(true);
  EXPECT_EQ(CheckedOf(split), (std::vector<bool>{true, false, false, true}));
}

TEST(PopupContainerTest, ItemsListAddsFindsDeletesAndFrees) {
  FXPopupContainer menu(nullptr);
  FXPopupContainer* a = menu.Items().AddNew();
  a->SetText(L"A");
  FXPopupContainer* b = menu.Items().AddNew();
  b->SetText(L"B");
  EXPECT_EQ(a->Owner(), &menu);
  EXPECT_EQ(menu.Items().IndexOf(L"B"), 1);
  EXPECT_EQ(menu.Items().IndexOf(L"b"), -1) << "exact match";
  EXPECT_EQ(b->MenuIndex(), 1);
  EXPECT_TRUE(menu.HasChildren());

  FXPopupContainer other(nullptr);
  // An item has one owner at a time, so adding it here also takes it out of the first list and
  // changes Owner().
  other.Items().Add(b);  // moves to the other list
  EXPECT_EQ(b->Owner(), &other);
  EXPECT_EQ(menu.Items().Count(), 1);
  EXPECT_EQ(other.Items().Item(0), b);

  // Taken before the delete, because the item itself can't be asked afterwards.
  auto watch = a->LifetimeToken();
  delete a;  // freed elsewhere: the list forgets it
  EXPECT_EQ(menu.Items().Count(), 0);
  EXPECT_TRUE(watch.expired());

  menu.Items().AddNew();
  menu.Items().Clear(false);
  EXPECT_EQ(menu.Items().Count(), 1) << "Clear without freeing keeps the list";
  menu.Items().Clear(true);
  EXPECT_EQ(menu.Items().Count(), 0);
  // A root sits in no list and so has no index; an index past the end yields null instead of
  // failing.
  EXPECT_EQ(menu.MenuIndex(), -1);
  EXPECT_EQ(menu.Items().Item(5), nullptr);
}

TEST(PopupContainerTest, SeparatorIsTheDashText) {
  FXPopupContainer item(nullptr);
  EXPECT_FALSE(item.IsSeparator());
  item.SetIsSeparator(false);
  EXPECT_EQ(item.Text(), L"");
  item.SetIsSeparator(true);
  EXPECT_TRUE(item.IsSeparator());
  EXPECT_EQ(item.Text(), L"-");
  item.SetIsSeparator(false);
  EXPECT_TRUE(item.IsSeparator()) << "writing False does nothing";
}

// Builds three levels that vary names, shortcuts, an icon, checks, a disabled item and a default
// item, so a field lost in the stream makes the records differ.
void Build(FXPopupContainer& menu) {
  FXPopupContainer* file = menu.Items().AddNew();
  file->SetName(L"FileItem");
  file->SetText(L"File");
  file->Items().AddNew()->SetText(L"New");
  FXPopupContainer* recent = file->Items().AddNew();
  recent->SetText(L"Recent");
  recent->SetShortcut(L"Ctrl+R");
  recent->Image().SetSelectSegoe(L"\xE81C");
  recent->Image().SetIconType(lyra::FXIconType::SegoeIcon);
  FXPopupContainer* deep = recent->Items().AddNew();
  deep->SetText(L"report.txt");
  deep->SetAutoCheck(true);
  deep->SetChecked(true);
  menu.Items().AddNew()->SetIsSeparator(true);
  FXPopupContainer* quit = menu.Items().AddNew();
  quit->SetText(L"Quit");
  quit->SetEnabled(false);
  quit->SetIsDefault(true);
}

TEST(PopupContainerTest, ItemsWrittenAndReadBackRecreateTheTree) {
  FXPopupContainer menu(nullptr);
  Build(menu);
  const auto bytes = menu.Items().SaveToStream();
  FXPopupContainer copy(nullptr);
  copy.Items().LoadFromStream(bytes.data(), bytes.size());
  // Only the items are compared, as the stream was written from the list and not from the root.
  EXPECT_EQ(copy.ToRecord().Items, menu.ToRecord().Items);
  ASSERT_EQ(copy.Items().Count(), 3);
  FXPopupContainer* recent = copy.Items().Item(0)->Items().Item(1);
  EXPECT_EQ(recent->Owner(), copy.Items().Item(0)) << "owned by its parent item";
  EXPECT_EQ(recent->Image().IconType(), lyra::FXIconType::SegoeIcon);
  EXPECT_TRUE(recent->Items().Item(0)->Checked());
  EXPECT_EQ(copy.Items().Item(0)->Name(), L"FileItem");
  EXPECT_TRUE(copy.Items().Item(1)->IsSeparator());

  // An item's own stream carries its fields as well as its children, here New and Recent.
  FXPopupContainer single(nullptr);
  const auto one = menu.Items().Item(0)->SaveToStream();
  single.LoadFromStream(one.data(), one.size());
  EXPECT_EQ(single.Items().Count(), 2);
  EXPECT_EQ(single.Text(), L"File");
}

TEST(PopupContainerTest, DamagedStreamLeavesTheItemsAsTheyWere) {
  FXPopupContainer menu(nullptr);
  Build(menu);
  const auto before = menu.ToRecord();
  FXPopupContainer source(nullptr);
  Build(source);
  auto bytes = source.Items().SaveToStream();
  // The earlier items are still whole, so a loader that replaced items while reading would change
  // the menu before it threw.
  bytes.resize(bytes.size() - 3);  // the last item is cut short
  EXPECT_THROW(menu.Items().LoadFromStream(bytes.data(), bytes.size()), lyra::EPopupStreamError);
  EXPECT_EQ(menu.ToRecord(), before);
  // A fragment from inside the list stream must also be refused by a single item, again leaving
  // the tree unchanged.
  EXPECT_THROW(menu.Items().Item(0)->LoadFromStream(bytes.data() + 4, 20), lyra::EPopupStreamError);
  EXPECT_EQ(menu.ToRecord(), before);
}

}  // namespace
