#include "lyra/forms/dialog_layout.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace lyra {

TButtonLabelsArray& DefaultButtonLabels() {
  static TButtonLabelsArray labels = {L"Yes",    L"No",  L"Ok",        L"Cancel",     L"Abort", L"Retry",
                                      L"Ignore", L"All", L"No to All", L"Yes to All", L"Help",  L"Close"};
  return labels;
}

int ModalResultOf(TMsgDlgBtn kind) {
  static constexpr int kResults[kButtonKindCount] = {6, 7, 1, 2, 3, 4, 5, 12, 13, 14, 9, 8};
  const int index = static_cast<int>(kind);
  return index >= 0 && index < kButtonKindCount ? kResults[index] : 0;
}

int MulDiv(int a, int b, int c) {
  if (c == 0)
    return -1;
  const int64_t product = static_cast<int64_t>(a) * b;
  const int64_t half = std::llabs(c) / 2;
  const bool negative = (product < 0) != (c < 0);
  const int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

TColor DialogTextColor(TColor form_color) {
  const int mean = (RedOf(form_color) + GreenOf(form_color) + BlueOf(form_color)) / 3;
  return mean <= 155 ? RGBColor(255, 255, 255) : RGBColor(0, 0, 0);
}

TColor FooterColor(TColor form_color) {
  const auto darker = [](int channel) { return static_cast<uint8_t>(std::max(channel - 10, 0)); };
  return RGBColor(darker(RedOf(form_color)), darker(GreenOf(form_color)), darker(BlueOf(form_color)));
}

FXDialogUnits DialogUnitsOf(int letters_width, int letters_height) {
  return {letters_width / 52, letters_height};
}

int PromptMaxWidth(size_t length, int char_width) {
  const int characters = length <= 80 ? static_cast<int>(length) : 65;
  return MulDiv(characters, char_width, 1);
}

FXPromptLayout LayOutPrompts(FXDialogUnits units,
                             int titlebar_height,
                             int form_height,
                             platform::Point title_size,
                             platform::Point text_size,
                             bool title_empty) {
  FXPromptLayout layout;
  const int left = MulDiv(6, units.X, 2);
  const int title_top = MulDiv(2, units.Y, 1);
  layout.Title = platform::Rect::FromSize(left, title_top, title_size.X, title_size.Y);
  const int text_top = title_empty ? title_top : title_top + MulDiv(2, units.Y, 1) + titlebar_height;
  layout.Text = platform::Rect::FromSize(left, text_top, std::max(text_size.X, title_size.X), text_size.Y);
  layout.ClientHeight = text_top + form_height + layout.Text.Height() - titlebar_height;
  layout.ClientWidth = 2 * left + layout.Text.Width();
  return layout;
}

FXFooterMetrics FooterMetrics(int sample_button_height, FXDialogUnits units) {
  FXFooterMetrics footer;
  footer.ButtonHeight = static_cast<int>(0.9 * sample_button_height);
  footer.ButtonOffset = MulDiv(1, units.Y, 2);
  footer.Height = footer.ButtonHeight + 2 * footer.ButtonOffset;
  return footer;
}

int FooterButtonWidth(int caption_width) {
  return std::max(caption_width + 50, 90);
}

FXFooterLayout LayOutFooterButtons(TMsgDlgButtons buttons, int form_width, int button_width, FXFooterMetrics footer) {
  FXFooterLayout layout;
  int b = form_width - 2 * footer.ButtonOffset;
  const int top = (footer.ButtonHeight - footer.ButtonOffset) / 2;
  for (int bit = 0; bit < kButtonKindCount; ++bit) {
    const auto kind = static_cast<TMsgDlgBtn>(bit);
    if (!HasButton(buttons, kind))
      continue;
    const int left = b - button_width - footer.ButtonOffset;
    layout.Buttons.push_back({kind, platform::Rect::FromSize(left, top, button_width, footer.ButtonHeight)});
    b = b - button_width - footer.ButtonOffset;
  }
  if (b < 0)
    layout.ExtraClientWidth = -b + footer.ButtonOffset;
  return layout;
}

FXDefaultButtons DefaultButtonsOf(TMsgDlgButtons buttons) {
  FXDefaultButtons marks;
  if (HasButton(buttons, TMsgDlgBtn::mbCancel))
    marks.Cancel = ButtonBit(TMsgDlgBtn::mbCancel);
  if (HasButton(buttons, TMsgDlgBtn::mbOK)) {
    marks.Default |= ButtonBit(TMsgDlgBtn::mbOK);
  } else if (HasButton(buttons, TMsgDlgBtn::mbYes)) {
    marks.Default |= ButtonBit(TMsgDlgBtn::mbYes);
  }
  if (HasButton(buttons, TMsgDlgBtn::mbAll)) {
    marks.Default |= ButtonBit(TMsgDlgBtn::mbAll);
  } else if (HasButton(buttons, TMsgDlgBtn::mbYesToAll)) {
    marks.Default |= ButtonBit(TMsgDlgBtn::mbYesToAll);
  } else {
    for (int bit = 0; bit < kButtonKindCount; ++bit) {
      if (HasButton(buttons, static_cast<TMsgDlgBtn>(bit))) {
        marks.Default |= 1u << bit;
        break;
      }
    }
  }
  return marks;
}

platform::Point CenterOver(const platform::Rect& main, int width, int height) {
  return {main.Left + main.Width() / 2 - width / 2, main.Top + main.Height() / 2 - height / 2};
}

}  // namespace lyra
