#pragma once
// The message box's kinds, labels and arithmetic: text colour, prompt and footer placement, footer buttons
// and the default-button rules. Platform-independent.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "lyra/core/types.h"
#include "platform/geometry.h"

namespace lyra {

enum class FXMessageType { Information, Error, Question, Sucess, Warning, Star };

// The button kinds of a message dialog, by bit number.
enum class TMsgDlgBtn {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp,
  mbClose
};
inline constexpr int kButtonKindCount = 12;

// A set of button kinds, one bit per kind.
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons ButtonBit(TMsgDlgBtn Kind) {
  return 1u << static_cast<unsigned>(Kind);
}
constexpr TMsgDlgButtons ButtonSet(std::initializer_list<TMsgDlgBtn> Kinds) {
  TMsgDlgButtons set = 0;
  for (TMsgDlgBtn kind : Kinds)
    set |= ButtonBit(kind);
  return set;
}
constexpr bool HasButton(TMsgDlgButtons Set, TMsgDlgBtn Kind) {
  return (Set & ButtonBit(Kind)) != 0;
}

using TButtonLabelsArray = std::array<std::wstring, kButtonKindCount>;
// The process-wide labels a new dialog copies.
TButtonLabelsArray& DefaultButtonLabels();
// The modal result a button of that kind returns.
int ModalResultOf(TMsgDlgBtn Kind);

// a * b / c rounded half away from zero; -1 when c is 0.
int MulDiv(int A, int B, int C);

// White on a form colour whose mean of red, green and blue (truncated) is at most 155, else black.
TColor DialogTextColor(TColor FormColor);
// The form colour with 10 taken from each channel, not below 0.
TColor FooterColor(TColor FormColor);

// The average character width (of the 52 letters) and the character height of the text font.
struct FXDialogUnits {
  int X = 0;
  int Y = 0;
};
FXDialogUnits DialogUnitsOf(int LettersWidth, int LettersHeight);

// The widest the message may be: `Length` average characters up to 80 characters, 65 beyond.
int PromptMaxWidth(size_t Length, int CharWidth);

// Where the title and the message go and the client size they give. `FormHeight` is the form's outer
// height once its client height is the title bar's; the message box sizes are as measured.
struct FXPromptLayout {
  platform::Rect Title;
  platform::Rect Text;
  int ClientWidth = 0;
  int ClientHeight = 0;
};
FXPromptLayout LayOutPrompts(FXDialogUnits Units,
                             int TitlebarHeight,
                             int FormHeight,
                             platform::Point TitleSize,
                             platform::Point TextSize,
                             bool TitleEmpty);

// The footer's spacing unit and button height from a sample button's height.
struct FXFooterMetrics {
  int ButtonHeight = 0;
  int ButtonOffset = 0;
  int Height = 0;
};
FXFooterMetrics FooterMetrics(int SampleButtonHeight, FXDialogUnits Units);

// One width for all footer buttons, from the text width of the sample caption.
int FooterButtonWidth(int CaptionWidth);

// The footer's buttons from the first kind (rightmost) on, in footer coordinates, and how much wider the
// client area must grow so that they fit (0 when they do).
struct FXFooterButton {
  TMsgDlgBtn Kind;
  platform::Rect Bounds;
};
struct FXFooterLayout {
  std::vector<FXFooterButton> Buttons;
  int ExtraClientWidth = 0;
};
FXFooterLayout LayOutFooterButtons(TMsgDlgButtons Buttons, int FormWidth, int ButtonWidth, FXFooterMetrics Footer);

// Which buttons are marked default (possibly two) and which one cancels.
struct FXDefaultButtons {
  TMsgDlgButtons Default = 0;
  TMsgDlgButtons Cancel = 0;
};
FXDefaultButtons DefaultButtonsOf(TMsgDlgButtons Buttons);

// The origin that centres a dialog of Width x Height over `Main`.
platform::Point CenterOver(const platform::Rect& Main, int Width, int Height);

}  // namespace lyra
