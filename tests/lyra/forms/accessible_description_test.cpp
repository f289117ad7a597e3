// The numbers a screen reader gets for a control's role, states and progress value.
#include "lyra/forms/accessible_description.h"

#include <gtest/gtest.h>

namespace lyra {
namespace {

// One row of the state table. The name becomes part of the test's name, so it has to be unique and
// made of characters that GoogleTest accepts there.
struct StateCase {
  const char* name;
  FXAccessibleStates states;
  uint32_t expected;
};

// Starts from the default states and lets a function switch some on, so a row tells just what
// differs. The parameter is a plain function pointer: a lambda passed here cannot capture
// anything.
FXAccessibleStates With(void (*set)(FXAccessibleStates&)) {
  FXAccessibleStates s;
  set(s);
  return s;
}

class AccessibleStateBitsTest : public testing::TestWithParam<StateCase> {};

TEST_P(AccessibleStateBitsTest, GivesTheSystemsBits) {
  EXPECT_EQ(AccessibleStateBits(GetParam().states), GetParam().expected);
}

// The expected numbers are sums of the system's bits: focusable 0x100000 plus focused 0x4 gives
// 0x100004, and selectable 0x200000, offscreen 0x10000 and selected 0x2 give 0x210002. Some states
// suppress others: disabled leaves 0x1 alone although Focusable is set, and invisible drops both
// focus bits.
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

// The codes are an outside contract, so they are written as numbers. The role is printed as an
// integer with a mismatch, since the loop would otherwise not tell which row failed.
TEST(AccessibleRoleCodeTest, EveryRoleHasTheSystemsNumber) {
  const struct {
    FXAccessibleRole role;
    uint32_t code;
  } table[] = {
      {FXAccessibleRole::Client, 0x0A},  {FXAccessibleRole::Pane, 0x10},        {FXAccessibleRole::StaticText, 0x29},
      {FXAccessibleRole::Graphic, 0x28}, {FXAccessibleRole::PushButton, 0x2B},  {FXAccessibleRole::CheckButton, 0x2C},
      {FXAccessibleRole::Link, 0x1E},    {FXAccessibleRole::ProgressBar, 0x30}, {FXAccessibleRole::ScrollBar, 0x03},
      {FXAccessibleRole::List, 0x21},    {FXAccessibleRole::ListItem, 0x22}};
  for (const auto& entry : table)
    EXPECT_EQ(AccessibleRoleCode(entry.role), entry.code) << static_cast<int>(entry.role);
}

struct PercentCase {
  double value, min, max;
  const wchar_t* expected;
};

class AccessiblePercentTextTest : public testing::TestWithParam<PercentCase> {};

TEST_P(AccessiblePercentTextTest, IsTheShareOfTheRange) {
  EXPECT_EQ(AccessiblePercentText(GetParam().value, GetParam().min, GetParam().max), GetParam().expected);
}

// The share is (value - min) / (max - min): 50 in 0 to 200 gives 25%. Rounding half up would turn
// 12.5 into 13% and fail. The range from 10 to 10 has to be caught before the division, whose
// divisor would be zero.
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

}  // namespace
}  // namespace lyra
