/*
 * Works out the message box's geometry, colours and button rules from plain numbers, without
 * touching a window. Measured letters become dialog units, these feed the prompt and footer
 * placement, and the footer metrics in turn feed the button placement. Apart from the shared label
 * table the functions keep no state, so their results depend on the arguments alone.
 */
#include "lyra/forms/dialog_layout.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace lyra {

// Returned by reference, so a changed label reaches dialogs created afterwards; those that already
// took their copy keep it. The order is that of TMsgDlgBtn, whose value is the index.
TButtonLabelsArray& DefaultButtonLabels() {
  static TButtonLabelsArray labels = {L"Yes",    L"No",  L"Ok",        L"Cancel",     L"Abort", L"Retry",
                                      L"Ignore", L"All", L"No to All", L"Yes to All", L"Help",  L"Close"};
  return labels;
}

int ModalResultOf(TMsgDlgBtn Kind) {
  // Indexed by the kind's bit number, so the order must follow TMsgDlgBtn: mbOK is 2 and gives 1,
  // mbCancel is 3 and gives 2.
  static constexpr int kResults[kButtonKindCount] = {6, 7, 1, 2, 3, 4, 5, 12, 13, 14, 9, 8};
  const int index = static_cast<int>(Kind);
  return index >= 0 && index < kButtonKindCount ? kResults[index] : 0;
}

int MulDiv(int A, int B, int C) {
  if (C == 0)
    return -1;
  // Widened before multiplying, so the product of two ints cannot overflow. Half the divisor is
  // added to the magnitude and the sign put back last: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7
  // gives -4.
  const int64_t product = static_cast<int64_t>(A) * B;
  const int64_t half = std::llabs(C) / 2;
  const bool negative = (product < 0) != (C < 0);
  const int64_t magnitude = (std::llabs(product) + half) / std::llabs(C);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

TColor DialogTextColor(TColor FormColor) {
  const int mean = (RedOf(FormColor) + GreenOf(FormColor) + BlueOf(FormColor)) / 3;
  return mean <= 155 ? RGBColor(255, 255, 255) : RGBColor(0, 0, 0);
}

TColor FooterColor(TColor FormColor) {
  // Clamped before the cast to eight bits, where a negative value would wrap: 4 becomes 0 instead
  // of 250.
  const auto darker = [](int channel) { return static_cast<uint8_t>(std::max(channel - 10, 0)); };
  return RGBColor(darker(RedOf(FormColor)), darker(GreenOf(FormColor)), darker(BlueOf(FormColor)));
}

FXDialogUnits DialogUnitsOf(int LettersWidth, int LettersHeight) {
  // The division drops the remainder: letters 370 wide give a unit of 7.
  return {LettersWidth / 52, LettersHeight};
}

int PromptMaxWidth(size_t Length, int CharWidth) {
  // The limit drops once the text passes 80 characters: at 7 per character, 80 allow 560 and 81
  // allow 455.
  const int characters = Length <= 80 ? static_cast<int>(Length) : 65;
  return MulDiv(characters, CharWidth, 1);
}

FXPromptLayout LayOutPrompts(FXDialogUnits Units,
                             int TitlebarHeight,
                             int FormHeight,
                             platform::Point TitleSize,
                             platform::Point TextSize,
                             bool TitleEmpty) {
  FXPromptLayout layout;
  const int left = MulDiv(6, Units.X, 2);
  const int title_top = MulDiv(2, Units.Y, 1);
  layout.Title = platform::Rect::FromSize(left, title_top, TitleSize.X, TitleSize.Y);
  // Without a title the message moves up into its place. With a vertical unit of 15 and a title
  // bar of 32 the title starts at 30 and the message at 30 + 30 + 32 = 92.
  const int text_top = TitleEmpty ? title_top : title_top + MulDiv(2, Units.Y, 1) + TitlebarHeight;
  layout.Text = platform::Rect::FromSize(left, text_top, std::max(TextSize.X, TitleSize.X), TextSize.Y);
  // FormHeight holds the title bar's height plus the frame, so subtracting the title bar leaves
  // the frame's height as room below the message. From 92, with a form of 40, a message of 20 and
  // a bar of 32, the client height is 120.
  layout.ClientHeight = text_top + FormHeight + layout.Text.Height() - TitlebarHeight;
  layout.ClientWidth = 2 * left + layout.Text.Width();
  return layout;
}

FXFooterMetrics FooterMetrics(int SampleButtonHeight, FXDialogUnits Units) {
  FXFooterMetrics footer;
  // The cast truncates: a sample 32 high gives 28. With a vertical unit of 15 the offset rounds to
  // 8 and the footer is 28 + 16 = 44 high.
  footer.ButtonHeight = static_cast<int>(0.9 * SampleButtonHeight);
  footer.ButtonOffset = MulDiv(1, Units.Y, 2);
  footer.Height = footer.ButtonHeight + 2 * footer.ButtonOffset;
  return footer;
}

int FooterButtonWidth(int CaptionWidth) {
  return std::max(CaptionWidth + 50, 90);
}

FXFooterLayout LayOutFooterButtons(TMsgDlgButtons Buttons, int FormWidth, int ButtonWidth, FXFooterMetrics Footer) {
  FXFooterLayout layout;
  int b = FormWidth - 2 * Footer.ButtonOffset;
  const int top = (Footer.ButtonHeight - Footer.ButtonOffset) / 2;
  // Buttons go from the right edge inwards in bit order. In a form 300 wide, with buttons of 90
  // and an offset of 8, b starts at 284 and the left edges are 186, 88 and -10.
  for (int bit = 0; bit < kButtonKindCount; ++bit) {
    const auto kind = static_cast<TMsgDlgBtn>(bit);
    if (!HasButton(Buttons, kind))
      continue;
    const int left = b - ButtonWidth - Footer.ButtonOffset;
    layout.Buttons.push_back({kind, platform::Rect::FromSize(left, top, ButtonWidth, Footer.ButtonHeight)});
    b = b - ButtonWidth - Footer.ButtonOffset;
  }
  // A negative b is the overhang past the left edge. At -10 the client area must grow by 10 + 8 =
  // 18, which leaves one offset free on the left.
  if (b < 0)
    layout.ExtraClientWidth = -b + Footer.ButtonOffset;
  return layout;
}

FXDefaultButtons DefaultButtonsOf(TMsgDlgButtons Buttons) {
  FXDefaultButtons marks;
  if (HasButton(Buttons, TMsgDlgBtn::mbCancel))
    marks.Cancel = ButtonBit(TMsgDlgBtn::mbCancel);
  if (HasButton(Buttons, TMsgDlgBtn::mbOK)) {
    marks.Default |= ButtonBit(TMsgDlgBtn::mbOK);
  } else if (HasButton(Buttons, TMsgDlgBtn::mbYes)) {
    marks.Default |= ButtonBit(TMsgDlgBtn::mbYes);
  }
  // This second choice adds to the first and does not replace it. Yes with No marks Yes twice, so
  // one button; Yes with OK marks OK above and Yes in the loop, so two. An empty set marks none.
  if (HasButton(Buttons, TMsgDlgBtn::mbAll)) {
    marks.Default |= ButtonBit(TMsgDlgBtn::mbAll);
  } else if (HasButton(Buttons, TMsgDlgBtn::mbYesToAll)) {
    marks.Default |= ButtonBit(TMsgDlgBtn::mbYesToAll);
  } else {
    for (int bit = 0; bit < kButtonKindCount; ++bit) {
      if (HasButton(Buttons, static_cast<TMsgDlgBtn>(bit))) {
        marks.Default |= 1u << bit;
        break;
      }
    }
  }
  return marks;
}

platform::Point CenterOver(const platform::Rect& Main, int Width, int Height) {
  // Each extent is halved on its own, so the result can differ by one from CenteredOrigin: 301
  // over 800 gives 400 - 150 = 250 here and 249 there.
  return {Main.Left + Main.Width() / 2 - Width / 2, Main.Top + Main.Height() / 2 - Height / 2};
}

}  // namespace lyra
