// The numbers a screen reader gets for a control's role, states and progress value.
#include "lyra/forms/accessible_description.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lyra {
namespace {

struct StateCase {
  // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
  // digits and underscores.
  const char* name;
  FXAccessibleStates states;
  uint32_t expected;
};

// Builds a state set by applying one change to a default one, so a case names only the flags it
// turns on. The parameter is a plain function pointer, which means the lambdas passed in cannot
// capture anything.
FXAccessibleStates With(void (*set)(FXAccessibleStates&)) {
  FXAccessibleStates s;
  set(s);
  return s;
}

class AccessibleStateBitsTest : public testing::TestWithParam<StateCase> {};

// Each state adds its own bit: a focused button gives 0x100000 + 0x4, and a checked box in the
// mixed state 0x10 + 0x20. Some states also suppress others. Disabled removes the focusable bit,
// and invisible removes both focusable and focused, so those cases expect a single bit even though
// more flags are set.
TEST_P(AccessibleStateBitsTest, GivesTheSystemsBits) {
  EXPECT_EQ(AccessibleStateBits(GetParam().states), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    AccessibleStateBitsTest,
    testing::Values(StateCase{"Nothing", {}, 0},
                    StateCase{"FocusableButton", With([](auto& s) { s.Focusable = true; }), 0x100000},
                    StateCase{"FocusedButton", With([](auto& s) { s.Focusable = s.Focused = true; }), 0x100004},
                    StateCase{"DisabledIsNotFocusable", With([](auto& s) { s.Focusable = s.Disabled = true; }), 0x1},
                    StateCase{"HiddenIsNeitherFocusableNorFocused",
                              With([](auto& s) { s.Focusable = s.Focused = s.Invisible = true; }), 0x8000},
                    StateCase{"CheckedBox", With([](auto& s) { s.Focusable = s.Checked = true; }), 0x100010},
                    StateCase{"GrayedBox", With([](auto& s) { s.Checked = s.Mixed = true; }), 0x30},
                    StateCase{"PressedAndHot", With([](auto& s) { s.Pressed = s.Hot = true; }), 0x88},
                    StateCase{"ReadOnlyProgress", With([](auto& s) { s.ReadOnly = true; }), 0x40},
                    StateCase{"SelectedItemOutOfView",
                              With([](auto& s) { s.Selectable = s.Selected = s.Offscreen = true; }), 0x210002}),
    [](const auto& info) { return std::string(info.param.name); });

// The codes are written out as numbers because Windows accessibility fixes them; reordering the
// enum must not change what is reported.
TEST(AccessibleRoleCodeTest, EveryRoleHasTheSystemsNumber) {
  const struct {
    FXAccessibleRole role;
    uint32_t code;
  } table[] = {
      {FXAccessibleRole::Client, 0x0A},  {FXAccessibleRole::Pane, 0x10},        {FXAccessibleRole::StaticText, 0x29},
      {FXAccessibleRole::Graphic, 0x28}, {FXAccessibleRole::PushButton, 0x2B},  {FXAccessibleRole::CheckButton, 0x2C},
      {FXAccessibleRole::Link, 0x1E},    {FXAccessibleRole::ProgressBar, 0x30}, {FXAccessibleRole::ScrollBar, 0x03},
      {FXAccessibleRole::List, 0x21},    {FXAccessibleRole::ListItem, 0x22},    {FXAccessibleRole::TitleBar, 0x01},
      {FXAccessibleRole::Dialog, 0x12}};
  for (const auto& entry : table)
    EXPECT_EQ(AccessibleRoleCode(entry.role), entry.code) << static_cast<int>(entry.role);
}

struct PercentCase {
  double value, min, max;
  const wchar_t* expected;
};

class AccessiblePercentTextTest : public testing::TestWithParam<PercentCase> {};

// The share is (value - min) / (max - min), so 50 in a range of 0 to 200 reads 25%. Values outside
// the range are held to 0% or 100%, and a range with equal ends gives 0% where the division would
// have no result.
TEST_P(AccessiblePercentTextTest, IsTheShareOfTheRange) {
  EXPECT_EQ(AccessiblePercentText(GetParam().value, GetParam().min, GetParam().max), GetParam().expected);
}

// There is no naming function here, so the cases are numbered from 0 in list order, and inserting
// one renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases,
                         AccessiblePercentTextTest,
                         testing::Values(PercentCase{0, 0, 100, L"0%"},
                                         PercentCase{33, 0, 100, L"33%"},
                                         PercentCase{100, 0, 100, L"100%"},
                                         PercentCase{50, 0, 200, L"25%"},    // another range
                                         PercentCase{12.5, 0, 100, L"12%"},  // halves to even
                                         PercentCase{13.5, 0, 100, L"14%"},
                                         PercentCase{150, 0, 100, L"100%"},  // clamped
                                         PercentCase{-5, 0, 100, L"0%"},
                                         PercentCase{5, 10, 10, L"0%"}));  // an empty range

struct LabelCase {
  const char* name;
  // Each text comes with its rectangle, and the list may be in any order, since the position
  // decides the reading order.
  std::vector<FXLabelText> texts;
  const wchar_t* expected;
};

class NameFromLabelTest : public testing::TestWithParam<LabelCase> {};

// The texts are cleaned, ordered by row and then by left edge, and joined with a comma and a
// space. The step labels start at 0, 293 and 130, so the last one in the list is read second.
TEST_P(NameFromLabelTest, ReadsTheLabelsTextsInReadingOrder) {
  EXPECT_EQ(NameFromLabel(GetParam().texts), GetParam().expected);
}

// The wizard's step labels: made left, right, then middle; shown left to right above the progress bar.
const std::vector<FXLabelText> kStepLabels = {{L"| Prepare", {0, 0, 130, 22}},
                                              {L"| Remove Records", {293, 0, 423, 22}},
                                              {L"| Delete Files", {130, 0, 293, 22}}};

// In the row case, "right" starts at y = 2 and "Left" at y = 0, yet both count as one row and the
// left edge decides; "Second row" at y = 30 starts a new one. A single ampersand is dropped and a
// double one becomes one. Texts with nothing left after trimming blanks and bars add no separator
// either.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    NameFromLabelTest,
    testing::Values(
        LabelCase{"OneText",
                  {{L"The following processes need to be closed", {0, 0, 300, 50}}},
                  L"The following processes need to be closed"},
        LabelCase{"StepLabelsLeftToRightWithoutTheirBars", kStepLabels, L"Prepare, Delete Files, Remove Records"},
        LabelCase{"RowsTopToBottomThenLeftToRight",
                  {{L"Second row", {0, 30, 100, 50}}, {L"right", {120, 2, 200, 24}}, {L"Left", {0, 0, 100, 22}}},
                  L"Left, right, Second row"},
        LabelCase{"MnemonicMarksDroppedAndDoubledAmpersandKept", {{L"&Save && quit", {0, 0, 100, 20}}}, L"Save & quit"},
        LabelCase{"BlankAndBarOnlyTextsLeftOut",
                  {{L"  ", {0, 0, 10, 10}}, {L"|", {20, 0, 30, 10}}, {L" Name: ", {40, 0, 90, 10}}},
                  L"Name:"},
        LabelCase{"NoTexts", {}, L""}),
    [](const auto& info) { return std::string(info.param.name); });

// The search walks back from the sibling before the given index, skips hidden ones and stops at
// the first shown one. It returns that sibling's index if it is a label, and -1 otherwise.
TEST(PrecedingLabelTest, IsTheNearestShownSiblingBeforeTheControlWhenItIsALabel) {
  // The first value says whether the sibling is shown, the second whether it is a label.
  const FXLabelCandidate label{true, true};
  const FXLabelCandidate hidden_label{false, true};
  const FXLabelCandidate button{true, false};
  const FXLabelCandidate hidden_button{false, false};
  EXPECT_EQ(PrecedingLabel({label, button}, 1), 0);
  // Hidden siblings are passed over, whatever they are.
  EXPECT_EQ(PrecedingLabel({label, hidden_button, hidden_label, button}, 3), 0);
  // A control between the label and the control keeps the label for itself.
  EXPECT_EQ(PrecedingLabel({label, button, button}, 2), -1);
  // Nothing before the first sibling, and a label after the control does not name it.
  EXPECT_EQ(PrecedingLabel({button, label}, 0), -1);
  // An empty list has no sibling to start from, so the answer is -1.
  EXPECT_EQ(PrecedingLabel({}, 0), -1);
  EXPECT_EQ(PrecedingLabel({label}, 5), 0);  // an index past the end reads from the last sibling
}

// The role alone decides whether a control is named after a label beside it. The roles in the loop
// must refuse, so that a text standing before a button, for instance, does not become the button's
// name.
TEST(RoleTakesNameFromLabelTest, ListsAndProgressBarsDoButtonsTextsAndPicturesDoNot) {
  EXPECT_TRUE(RoleTakesNameFromLabel(FXAccessibleRole::List));
  EXPECT_TRUE(RoleTakesNameFromLabel(FXAccessibleRole::ProgressBar));
  for (FXAccessibleRole role :
       {FXAccessibleRole::PushButton, FXAccessibleRole::CheckButton, FXAccessibleRole::StaticText,
        FXAccessibleRole::Graphic, FXAccessibleRole::Pane, FXAccessibleRole::Dialog, FXAccessibleRole::TitleBar})
    EXPECT_FALSE(RoleTakesNameFromLabel(role)) << static_cast<int>(role);
}

}  // namespace
}  // namespace lyra
