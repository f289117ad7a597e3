/*
 * Checks the pure arithmetic and rules behind the message dialogs, with no window involved: button
 * results and labels, rounding, colours, prompt wrapping, prompt and footer placement, default
 * buttons and centring. Fixed font units and text sizes stand in for measured ones, which makes
 * each rectangle reproducible. The stages build on each other: units feed the prompt layout and
 * the footer metrics, and the footer metrics feed the button placement.
 */
#include "lyra/forms/dialog_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lyra::TMsgDlgBtn;
using lyra::TMsgDlgButtons;
using platform::Rect;

TEST(DialogButtons, KindsCarryThePlatformsModalResultsAndLabels) {
  struct Case {
    TMsgDlgBtn kind;
    int result;
    const wchar_t* label;
  };
  const Case cases[] = {
      {TMsgDlgBtn::mbYes, 6, L"Yes"},
      {TMsgDlgBtn::mbNo, 7, L"No"},
      {TMsgDlgBtn::mbOK, 1, L"Ok"},
      {TMsgDlgBtn::mbCancel, 2, L"Cancel"},
      {TMsgDlgBtn::mbAbort, 3, L"Abort"},
      {TMsgDlgBtn::mbRetry, 4, L"Retry"},
      {TMsgDlgBtn::mbIgnore, 5, L"Ignore"},
      {TMsgDlgBtn::mbAll, 12, L"All"},
      {TMsgDlgBtn::mbNoToAll, 13, L"No to All"},
      {TMsgDlgBtn::mbYesToAll, 14, L"Yes to All"},
      {TMsgDlgBtn::mbHelp, 9, L"Help"},
      {TMsgDlgBtn::mbClose, 8, L"Close"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lyra::ModalResultOf(c.kind), c.result) << static_cast<int>(c.kind);
    // The label table is indexed by the enum's numeric value, so reordering the kinds without the
    // labels breaks this line.
    EXPECT_EQ(lyra::DefaultButtonLabels()[static_cast<size_t>(c.kind)], c.label);
  }
}

TEST(MulDiv, RoundsHalfAwayFromZero) {
  // 15 / 2 is 7.5 and goes to 8, and the negative case goes to -8. A zero divisor yields -1, and
  // 65536 * 65536 needs more than 32 bits before the division.
  EXPECT_EQ(lyra::MulDiv(1, 15, 2), 8);
  EXPECT_EQ(lyra::MulDiv(1, 14, 2), 7);
  EXPECT_EQ(lyra::MulDiv(-1, 15, 2), -8);
  EXPECT_EQ(lyra::MulDiv(6, 7, 2), 21);
  EXPECT_EQ(lyra::MulDiv(5, 5, 0), -1);
  EXPECT_EQ(lyra::MulDiv(65536, 65536, 65536), 65536) << "no overflow in the product";
}

TEST(DialogColors, TextIsWhiteOnDarkFormsAndTheFooterIsDarker) {
  struct Case {
    lyra::TColor form, text, footer;
  };
  constexpr lyra::TColor kWhite = lyra::RGBColor(255, 255, 255);
  // The text turns from white to black between a mean of 155 and 156. The footer takes 10 off each
  // channel and stops at 0, so 32, 5, 0 becomes 22, 0, 0.
  const Case cases[] = {
      {lyra::RGBColor(155, 155, 155), kWhite, lyra::RGBColor(145, 145, 145)},
      {lyra::RGBColor(156, 156, 156), 0, lyra::RGBColor(146, 146, 146)},
      {lyra::RGBColor(255, 200, 12), kWhite, lyra::RGBColor(245, 190, 2)},  // a mean of 155.67 truncates
      {lyra::RGBColor(255, 200, 14), 0, lyra::RGBColor(245, 190, 4)},
      {lyra::RGBColor(32, 5, 0), kWhite, lyra::RGBColor(22, 0, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lyra::DialogTextColor(c.form), c.text) << c.form;
    EXPECT_EQ(lyra::FooterColor(c.form), c.footer) << c.form;
  }
}

TEST(PromptMaxWidth, WrapsLongTextsAt65Characters) {
  struct Case {
    size_t length;
    int expected;
  };
  // At 7 pixels a character, 80 characters still get their full 560, while 81 drop to 65 * 7 =
  // 455. A longer text can therefore get a narrower limit than a shorter one.
  const Case cases[] = {{40, 280}, {80, 560}, {81, 455}, {200, 455}, {0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(lyra::PromptMaxWidth(c.length, 7), c.expected) << c.length;
}

TEST(LayOutPrompts, PlacesTitleAndTextBelowTheTitleBar) {
  // The first argument is the width of 52 characters together; dividing it by 52 gives the
  // horizontal unit of 7.
  const lyra::FXDialogUnits units = lyra::DialogUnitsOf(52 * 7, 15);
  ASSERT_EQ(units.X, 7);
  // Title 120 x 25, message 300 x 45, title bar 32, outer height 34.
  const lyra::FXPromptLayout with_title = lyra::LayOutPrompts(units, 32, 34, {120, 25}, {300, 45}, false);
  EXPECT_EQ(with_title.Title, (Rect{21, 30, 141, 55}));
  EXPECT_EQ(with_title.Text, (Rect{21, 92, 321, 137}));
  // Text top plus outer height plus text height, less the title bar: 92 + 34 + 45 - 32 = 139.
  EXPECT_EQ(with_title.ClientHeight, 92 + 34 + 45 - 32);
  EXPECT_EQ(with_title.ClientWidth, 2 * 21 + 300);

  // With the last argument true the message takes the title's place at 30. Its width of 60 is
  // still raised to the title's 120, so the right edge is 21 + 120 = 141.
  const lyra::FXPromptLayout narrow = lyra::LayOutPrompts(units, 32, 34, {120, 25}, {60, 20}, true);
  EXPECT_EQ(narrow.Text, (Rect{21, 30, 141, 50})) << "as wide as the title, at the title's top";
  EXPECT_EQ(narrow.ClientWidth, 2 * 21 + 120);
}

TEST(FooterMetrics, TruncatesTheButtonHeight) {
  const lyra::FXFooterMetrics footer = lyra::FooterMetrics(35, {7, 15});
  EXPECT_EQ(footer.ButtonHeight, 31);
  EXPECT_EQ(footer.ButtonOffset, 8);
  // The button height plus the offset above and below: 31 + 2 * 8 = 47.
  EXPECT_EQ(footer.Height, 47);
  EXPECT_EQ(lyra::FooterButtonWidth(30), 90);
  EXPECT_EQ(lyra::FooterButtonWidth(41), 91);
}

TEST(LayOutFooterButtons, FirstKindSitsRightmostAndANarrowFormGrows) {
  const lyra::FXFooterMetrics footer{30, 8, 46};
  // Listed in reverse on purpose: the set keeps no order, and the layout must still return Yes,
  // No, Cancel.
  const TMsgDlgButtons yes_no_cancel = lyra::ButtonSet({TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbYes});
  const lyra::FXFooterLayout wide = lyra::LayOutFooterButtons(yes_no_cancel, 400, 90, footer);
  ASSERT_EQ(wide.Buttons.size(), 3u);
  EXPECT_EQ(wide.Buttons[0].Kind, TMsgDlgBtn::mbYes);
  // Placement starts two offsets in from the right, 400 - 16 = 384, and steps left by 90 + 8 = 98
  // for each button, giving 286, 188 and 90.
  EXPECT_EQ(wide.Buttons[0].Bounds, (Rect{286, 11, 376, 41}));
  EXPECT_EQ(wide.Buttons[1].Kind, TMsgDlgBtn::mbNo);
  EXPECT_EQ(wide.Buttons[1].Bounds.Left, 188);
  EXPECT_EQ(wide.Buttons[2].Kind, TMsgDlgBtn::mbCancel);
  EXPECT_EQ(wide.Buttons[2].Bounds.Left, 90);
  EXPECT_EQ(wide.ExtraClientWidth, 0);

  const lyra::FXFooterLayout narrow = lyra::LayOutFooterButtons(yes_no_cancel, 250, 90, footer);
  // The growth covers the 60 that stick out plus one offset of 8 as left margin.
  EXPECT_EQ(narrow.ExtraClientWidth, 60 + 8) << "b ends at 234 - 294 = -60";
  EXPECT_TRUE(lyra::LayOutFooterButtons(0, 300, 90, footer).Buttons.empty());
}

TEST(DefaultButtonsOf, FollowsTheDefaultRules) {
  using lyra::ButtonBit;
  using lyra::ButtonSet;
  struct Case {
    const char* name;
    TMsgDlgButtons buttons;
    TMsgDlgButtons defaults;
    TMsgDlgButtons cancel;
  };
  // A set can have several defaults, as with OK and All. Cancel carries the cancel mark wherever
  // it is present, but becomes the default beside Retry and not beside Yes.
  const Case cases[] = {
      {"OkOnly", ButtonSet({TMsgDlgBtn::mbOK}), ButtonBit(TMsgDlgBtn::mbOK), 0},
      {"YesNoCancel", ButtonSet({TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}),
       ButtonBit(TMsgDlgBtn::mbYes), ButtonBit(TMsgDlgBtn::mbCancel)},
      {"OkAll", ButtonSet({TMsgDlgBtn::mbOK, TMsgDlgBtn::mbAll}), ButtonSet({TMsgDlgBtn::mbOK, TMsgDlgBtn::mbAll}), 0},
      {"YesToAll", ButtonSet({TMsgDlgBtn::mbNo, TMsgDlgBtn::mbYesToAll}), ButtonBit(TMsgDlgBtn::mbYesToAll), 0},
      {"RetryCancel", ButtonSet({TMsgDlgBtn::mbRetry, TMsgDlgBtn::mbCancel}), ButtonBit(TMsgDlgBtn::mbCancel),
       ButtonBit(TMsgDlgBtn::mbCancel)},
      {"None", 0, 0, 0},
  };
  for (const Case& c : cases) {
    const lyra::FXDefaultButtons marks = lyra::DefaultButtonsOf(c.buttons);
    EXPECT_EQ(marks.Default, c.defaults) << c.name;
    EXPECT_EQ(marks.Cancel, c.cancel) << c.name;
  }
}

TEST(CenterOver, CentresOnTheMainForm) {
  // The form is 735 x 501, so the offsets are 435 / 2 = 217, with the half pixel dropped, and 300
  // / 2 = 150.
  EXPECT_EQ(lyra::CenterOver(Rect{100, 50, 835, 551}, 300, 201), (platform::Point{317, 200}));
}

}  // namespace
