/*
 * Exercises the list's selection state by itself, with no window: the current item, the hovered
 * item and one selected flag per item. The tests set an item count first, change the state through
 * an index, an arrow step or a press, and then compare the return value, the current index and the
 * flags. The flags are read back as one string, so a flag left set on an unrelated item fails the
 * comparison too.
 */
#include "lyra/controls/list_selection.h"

#include <gtest/gtest.h>

#include <string>

namespace lyra {
namespace {

using KeyResult = FXListSelection::KeyResult;

// The selected flags as a string of '0' and '1'.
std::string Flags(const FXListSelection& s) {
  std::string flags;
  for (int i = 0; i < s.ItemCount(); ++i)
    flags += s.ItemSelected(i) ? '1' : '0';
  return flags;
}

TEST(ListSelectionTest, ItemIndexAcceptsOnlyItemsAndNone) {
  FXListSelection s;
  s.SetItemCount(4);
  struct Case {
    int value;
    bool accepted;
    int index;
    const char* flags;
  };
  // The rows share one selection, so each starts from the state the row before it left. Repeating
  // 2 returns false because nothing changes, 4 and -2 lie outside -1..3 and leave item 2 alone,
  // and -1 clears the index and the flags together.
  const Case cases[] = {
      {2, true, 2, "0010"},   {2, false, 2, "0010"}, {4, false, 2, "0010"},
      {-2, false, 2, "0010"}, {0, true, 0, "1000"},  {-1, true, -1, "0000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(s.SetItemIndex(c.value), c.accepted) << c.value;
    EXPECT_EQ(s.ItemIndex(), c.index) << c.value;
    EXPECT_EQ(Flags(s), c.flags) << c.value;
  }
}

TEST(ListSelectionTest, ChangingTheCountDropsTheCurrentItemOnce) {
  FXListSelection s;
  EXPECT_FALSE(s.SetItemCount(3));
  s.SetItemIndex(1);
  s.SetItemIndexHover(2);
  EXPECT_FALSE(s.SetItemCount(3));
  EXPECT_EQ(s.ItemIndex(), 1);
  // A change of count returns true when it drops a current item. The later change from 5 to 2
  // returns false because the index is already -1.
  EXPECT_TRUE(s.SetItemCount(5));
  EXPECT_EQ(s.ItemIndex(), -1);
  EXPECT_EQ(s.ItemIndexHover(), -1);
  EXPECT_EQ(Flags(s), "00000");
  EXPECT_FALSE(s.SetItemCount(2));
}

struct KeyCase {
  const char* name;
  int start;
  const char* start_flags;
  FXListStep step;
  bool shift;
  KeyResult result;
  int index;
  const char* flags;
};

class ListKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(ListKeyTest, ArrowKeysMoveOrExtend) {
  const KeyCase& c = GetParam();
  FXListSelection s;
  s.SetItemCount(4);
  // The index goes first because SetItemIndex rewrites the flags and would wipe a start pattern
  // such as "1100".
  s.SetItemIndex(c.start);
  for (int i = 0; i < 4; ++i)
    s.SetItemSelected(i, c.start_flags[i] == '1');
  EXPECT_EQ(s.Key(c.step, c.shift), c.result);
  EXPECT_EQ(s.ItemIndex(), c.index);
  EXPECT_EQ(Flags(s), c.flags);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ListKeyTest,
    testing::Values(
        KeyCase{"DownFromNoneSelectsFirst", -1, "0000", FXListStep::Next, false, KeyResult::Moved, 0, "1000"},
        KeyCase{"UpOnFirstDoesNothing", 0, "1000", FXListStep::Previous, false, KeyResult::None, 0, "1000"},
        KeyCase{"UpFromNoneDoesNothing", -1, "0000", FXListStep::Previous, false, KeyResult::None, -1, "0000"},
        KeyCase{"DownOnLastDoesNothing", 3, "0001", FXListStep::Next, false, KeyResult::None, 3, "0001"},
        KeyCase{"DownClearsOtherFlags", 1, "1100", FXListStep::Next, false, KeyResult::Moved, 2, "0010"},
        KeyCase{"ShiftDownGrows", 1, "0100", FXListStep::Next, true, KeyResult::Extended, 2, "0110"},
        KeyCase{"ShiftUpShrinks", 2, "0110", FXListStep::Previous, true, KeyResult::Extended, 1, "0100"},
        KeyCase{"ShiftUpPastTheStart", 0, "1000", FXListStep::Previous, true, KeyResult::None, 0, "1000"},
        KeyCase{"ShiftDownFromNone", -1, "0000", FXListStep::Next, true, KeyResult::Extended, 0, "1000"},
        KeyCase{"ShiftDownOntoSelectedFromNone", -1, "1000", FXListStep::Next, true, KeyResult::Extended, 0, "1000"}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(ListSelectionTest, PressesSelectToggleOrDeselect) {
  struct Case {
    const char* name;
    int index;
    bool ctrl, multi, can_deselect;
    bool handled;
    int item_index;
    const char* flags;
  };
  const Case cases[] = {
      {"item", 2, false, false, false, true, 2, "0010"},
      {"outside without deselect", -1, false, false, false, false, 1, "0100"},
      {"outside with deselect", -1, false, false, true, true, -1, "0000"},
      {"ctrl toggles with multiselect", 3, true, true, false, true, 1, "0101"},
      {"ctrl toggles the current item off", 1, true, true, false, true, 1, "0000"},
      {"ctrl without multiselect selects", 3, true, false, false, true, 3, "0001"},
      {"ctrl outside leaves the flags", -1, true, true, true, true, 1, "0100"},
  };
  // Each case starts again from item 1 selected, "0100". A ctrl toggle changes flags only:
  // pressing item 3 gives "0101" while the index stays 1, and toggling item 1 off leaves index 1
  // with no flag set.
  for (const auto& c : cases) {
    FXListSelection s;
    s.SetItemCount(4);
    s.SetItemIndex(1);
    EXPECT_EQ(s.Press(c.index, c.ctrl, c.multi, c.can_deselect), c.handled) << c.name;
    EXPECT_EQ(s.ItemIndex(), c.item_index) << c.name;
    EXPECT_EQ(Flags(s), c.flags) << c.name;
  }
}

}  // namespace
}  // namespace lyra
