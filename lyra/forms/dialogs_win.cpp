/*
 * Builds a message dialog from the stored settings, runs it modally and destroys it.
 * ExecuteInherited has to come first: it creates the form, measures with the text font and leaves
 * the prompts, the empty footer and the button metrics in members. Execute then fills the footer,
 * wires the keyboard and ends in ModalExecution, which scales the form, fixes its size, places it
 * and returns the modal result. The two stages communicate only through those members, and
 * FreeForm resets the pointers among them together.
 */
#include "lyra/forms/dialogs_win.h"

#include <algorithm>

#include "lyra/controls/button_win.h"
#include "lyra/controls/text_box_win.h"
#include "lyra/core/string_utils.h"
#include "lyra/forms/dialog_form_win.h"
#include "lyra/forms/panels_win.h"
#include "lyra/forms/title_bar_panel_win.h"
#include "platform/application_win.h"
#include "platform/bitmap_win.h"
#include "platform/measuring_canvas_win.h"

namespace lyra {
namespace {

constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The width of the widest line of `Text`, whose lines end at CR or LF.
int WidestLine(platform::Canvas& Canvas, const std::wstring& Text) {
  int widest = 0;
  size_t start = 0;
  // The bound is inclusive, so an empty text still gets one pass, over an empty line. For
  // "ab\r\ncd" the passes see "ab", an empty piece between CR and LF, and "cd"; start then becomes
  // 7, past the size of 6, and the loop ends.
  while (start <= Text.size()) {
    const size_t end = std::min(Text.find_first_of(L"\r\n", start), Text.size());
    widest = std::max(widest, Canvas.TextWidth(Text.substr(start, end - start)));
    start = end + 1;
  }
  return widest;
}

FXTextBox* MakePrompt(FXDialogForm& Form, const std::wstring& Text, const platform::Font& Font, bool Wrap) {
  auto* box = new FXTextBox(&Form);
  box->SetParent(&Form);
  box->SetTextFont(Font);
  box->SetLayoutVertical(types::FXLayout::Beginning);
  box->SetWordWrap(Wrap);
  box->SetText(Text);
  return box;
}

// The look of the template copied onto a footer button.
void CopyLook(const FXButton& Design, FXButton& Button) {
  FXButton& source = const_cast<FXButton&>(Design);
  Button.CustomColors().Assign(source.CustomColors());
  Button.CustomButtonColors().Assign(source.CustomButtonColors());
  Button.SetTextFont(source.TextFont());
  Button.SetWordWrap(source.WordWrap());
  Button.SetImageLayout(source.ImageLayout());
  Button.SetLayoutHorizontal(source.LayoutHorizontal());
  Button.SetLayoutVertical(source.LayoutVertical());
  Button.SetButtonKind(source.ButtonKind());
  Button.SetRoundness(source.Roundness());
}

}  // namespace

FXDialogBox::FXDialogBox() : FButtonDesign(std::make_unique<FXButton>(nullptr)), FButtonLabels(DefaultButtonLabels()) {
  FTitleFont.SetName(L"Segoe UI Bold");
  FTitleFont.SetStyle(platform::FontBold);
  FTitleFont.SetSize(14);
  FTitleFont.SetColor(0);
  FTextFont.SetName(L"Segoe UI");
  FTextFont.SetSize(11);
  FTextFont.SetColor(0);
  FFormColor = platform::ColorToRgb(platform::kColorWindow);
}

FXDialogBox::FXDialogBox(platform::Form* Owner) : FXDialogBox() {
  SetParentForm(Owner);
}

FXDialogBox::~FXDialogBox() {
  FreeForm();
}

void FXDialogBox::FreeForm() {
  // The prompts and the footer have the form as their owner and go with it, so their pointers are
  // only cleared. Deleting null does nothing, which lets this run before the first build and again
  // in the destructor.
  delete Form;
  Form = nullptr;
  MainPrompt = nullptr;
  Prompt = nullptr;
  ButtonFooter = nullptr;
}

FXDialogForm* FXDialogBox::CreateDialogForm(platform::Form* Owner) {
  return new FXDialogForm(Owner);
}

void FXDialogBox::ScaleToMonitor() {
  const int from = Form->PixelsPerInch();
  // Taken before the scaling, to tell plain scaling from extra wrapping. A message 40 high going
  // from 96 to 144 pixels per inch should become 60; if it measures 80 afterwards, the form grows
  // by the remaining 20.
  const int text_height = Prompt ? Prompt->Height() : 0;
  Form->ScaleToMonitor();
  const int to = Form->PixelsPerInch();
  if (to == from)
    return;
  // A message whose larger font wraps into one more line grows its box; the form grows with it.
  const int grown = Prompt ? Prompt->Height() - MulDiv(text_height, to, from) : 0;
  if (grown > 0)
    Form->SetClientHeight(Form->ClientHeight() + grown);
  // The footer ends the client area and spans it, as after every change of the client size above.
  if (ButtonFooter)
    ButtonFooter->SetBounds(0, Form->ClientHeight() - ButtonFooter->Height(), Form->ClientWidth(),
                            ButtonFooter->Height());
}

void FXDialogBox::ExecuteInherited() {
  // A form kept by ModalExecution(false) is still alive here and goes before its pointer is
  // overwritten.
  FreeForm();
  platform::Form* parent = ParentForm();
  Form = CreateDialogForm(parent);
  // Everything below is laid out for 96 pixels per inch; the showing scales it to the monitor.
  Form->SetScaled(true);
  Form->SetHoldScaling(true);
  if (parent)
    Form->SetParentForm(parent);
  platform::SizeConstraints constraints = Form->Constraints();
  constraints.MinWidth = 300;
  Form->SetConstraints(constraints);
  Form->SetPosition(platform::FormPosition::ScreenCenter);
  Form->SetBorderStyle(platform::BorderStyle::Sizeable);
  Form->SetBorderIcons(0);
  // The window's caption is the title, for the shell and screen readers; the bold title line shows it,
  // so the title bar leaves it out.
  Form->SetCaption(FTitle);
  Form->FinishBuild();
  if (FXTitleBarPanel* bar = Form->TitleBarPanel())
    bar->SetShowCaption(false);

  // Read from the built form, replacing the window colour set by the constructor. Both text
  // colours and the footer's shade derive from it, so this has to precede the creation of the
  // prompts, which take the fonts as they are then.
  FFormColor = platform::ColorToRgb(Form->Color());
  const TColor text_color = DialogTextColor(FFormColor);
  FTitleFont.SetColor(text_color);
  FTextFont.SetColor(text_color);
  Form->SetFont(FTextFont);

  platform::MeasuringCanvas measuring(FTextFont);
  const platform::TextSize letters = measuring.Canvas().TextExtent(kLetters);
  DialogUnits = DialogUnitsOf(letters.cx, letters.cy);

  FTitlebarHeight = Form->GetTitlebarHeight();
  // LayOutPrompts expects the outer height of a form whose client area is just the title bar, so
  // this size must stay in place until Form->Height() is read below.
  Form->SetClientSize(0, FTitlebarHeight);
  int client_width = 0;
  int client_height = FTitlebarHeight;

  if (PromptCreation) {
    MainPrompt = MakePrompt(*Form, FTitle, FTitleFont, false);
    Prompt = MakePrompt(*Form, FText, FTextFont, true);
    const platform::Point title_size{MainPrompt->Width(), MainPrompt->Height()};
    // The message is as wide as its widest line, at most the wrapping width and at least the title's.
    const int max_width = PromptMaxWidth(FText.size(), DialogUnits.X);
    // std::clamp needs its lower bound not to exceed the upper one, hence the second max: a title
    // 200 wide with a wrapping width of 150 gives 200 for both. With a title of 120, a wrapping
    // width of 400 and a widest line of 500, the message gets 400 and wraps.
    const int text_width =
        std::clamp(WidestLine(measuring.Canvas(), FText), title_size.X, std::max(max_width, title_size.X));
    // The width goes in first, so that the automatic size can find the height of the wrapped
    // lines, which the layout reads next.
    Prompt->SetBounds(0, 0, text_width, Prompt->Height());
    Prompt->UpdateAutoSize();
    const FXPromptLayout layout = LayOutPrompts(DialogUnits, FTitlebarHeight, Form->Height(), title_size,
                                                {Prompt->Width(), Prompt->Height()}, FTitle.empty());
    MainPrompt->SetBoundsRect(layout.Title);
    Prompt->SetBoundsRect(layout.Text);
    client_width = layout.ClientWidth;
    client_height = layout.ClientHeight;
  }

  if (HasButtons) {
    // A throwaway button with the template's look supplies the height from which the footer
    // metrics are derived.
    FXButton sample(nullptr);
    CopyLook(*FButtonDesign, sample);
    const FXFooterMetrics footer = FooterMetrics(sample.Height(), DialogUnits);
    FButtonHeight = footer.ButtonHeight;
    FButtonOffset = footer.ButtonOffset;
    client_height += FButtonHeight;
    Form->SetClientSize(client_width, client_height);

    ButtonFooter = new FXPanel(Form);
    ButtonFooter->SetParent(Form);
    // Without a right anchor the footer does not widen with the form, so whoever changes the
    // client width must set the footer's bounds again.
    ButtonFooter->SetAnchors(platform::AnchorLeft | platform::AnchorBottom);
    ButtonFooter->SetAutoSize(false);
    ButtonFooter->SetColor(FooterColor(FFormColor));
    // The width is read back from the form, since the minimum width can make it larger than the
    // client_width asked for.
    ButtonFooter->SetBounds(0, Form->ClientHeight() - footer.Height, Form->ClientWidth(), footer.Height);
    ButtonFooter->SetVisible(true);
  } else {
    Form->SetClientSize(client_width, client_height);
  }
}

int FXDialogBox::ModalExecution(bool FreeFormAfter) {
  // Scaling changes the size, so it has to happen before the limits are fixed. Equal minimum and
  // maximum then keep the sizeable border from resizing the dialog.
  ScaleToMonitor();
  platform::SizeConstraints fixed = Form->Constraints();
  fixed.MinWidth = fixed.MaxWidth = Form->Width();
  fixed.MinHeight = fixed.MaxHeight = Form->Height();
  Form->SetConstraints(fixed);

  platform::Form* parent = ParentForm();
  platform::Application* app = platform::Application::Current();
  platform::Form* main = app ? app->MainForm() : nullptr;
  // Centring on the parent is the dialog form's own; without a parent the form's screen centring stays,
  // unless the dialog goes over the main form.
  Form->AutoCenter = !FScreenCenter && parent;
  if (!FScreenCenter && !parent && main && main != Form) {
    const platform::Point origin = CenterOver(main->BoundsRect(), Form->Width(), Form->Height());
    // Replaces the screen centring, so that the bounds set next decide where the dialog opens.
    // AutoCenter is off in this branch, so DoShow leaves them alone.
    Form->SetPosition(platform::FormPosition::Designed);
    Form->SetBounds(origin.X, origin.Y, Form->Width(), Form->Height());
  }
  int result = platform::mrNone;
  try {
    // The result is kept in a local because the form may be freed before the return; the handler
    // above the rethrow frees it on the failing path too.
    result = Form->ShowModal();
  } catch (...) {
    if (FreeFormAfter)
      FreeForm();
    throw;
  }
  if (FreeFormAfter)
    FreeForm();
  return result;
}

void FXDialogBox::HighlightDefaultButton() {
  if (!ButtonFooter)
    return;
  for (platform::Control* child : ButtonFooter->ControlList()) {
    // Overrides the kind that CopyLook took from the template, so it must run after the buttons
    // are complete.
    if (auto* button = dynamic_cast<FXButton*>(child); button && button->Default())
      button->SetButtonKind(FXButtonKind::Accent);
  }
}

FXDialog::FXDialog() = default;

FXDialog::FXDialog(platform::Form* Owner) : FXDialogBox(Owner) {}

FXDialog::~FXDialog() = default;

void FXDialog::WireKeyboard() {
  if (!ButtonFooter)
    return;
  FXButton* first_default = nullptr;
  FXButton* cancel = nullptr;
  for (platform::Control* child : ButtonFooter->ControlList()) {
    auto* button = dynamic_cast<FXButton*>(child);
    if (!button)
      continue;
    // Two buttons can be marked default; the first in the footer's child order gets the focus.
    if (button->Default() && !first_default)
      first_default = button;
    if (button->Cancel() && !cancel)
      cancel = button;
  }
  // Escape, wherever the focus is, presses the Cancel button; without one the form closes by itself.
  if (cancel) {
    // The handler is stored in the form and holds the button weakly: if the button is gone by
    // then, Escape closes the dialog instead.
    const platform::WeakRef<FXButton> target = cancel->MakeWeak(cancel);
    Form->OnCancel = [target](FXDialogForm& Dialog) {
      if (FXButton* b = target.Get()) {
        b->Click();
      } else {
        Dialog.Close();
      }
    };
  }
  // The keyboard starts on the default button, so that Enter presses it; later activations keep the
  // user's choice.
  if (first_default) {
    const platform::WeakRef<FXButton> target = first_default->MakeWeak(first_default);
    Form->OnActivate = [target, focused = false](platform::Form&) mutable {
      FXButton* b = target.Get();
      // The flag is set only once the button can take the focus, so an activation that comes too
      // early leaves the attempt to a later one.
      if (focused || !b || !b->CanFocus())
        return;
      focused = true;
      b->SetFocus();
    };
  }
}

int FXDialog::Execute() {
  ExecuteInherited();
  platform::SizeConstraints constraints = Form->Constraints();
  constraints.MinHeight = Form->ClientHeight();
  Form->SetConstraints(constraints);
  // One spacing unit is added before the footer and its buttons are laid out, as both depend on
  // the form's width.
  Form->SetClientWidth(Form->ClientWidth() + FButtonOffset);
  // Rebuilt from the two members ExecuteInherited left: a button 30 high with an offset of 10
  // gives a footer of 50.
  const FXFooterMetrics footer{FButtonHeight, FButtonOffset, FButtonHeight + 2 * FButtonOffset};
  if (ButtonFooter)
    ButtonFooter->SetBounds(0, Form->ClientHeight() - footer.Height, Form->ClientWidth(), footer.Height);

  if (ButtonFooter) {
    platform::MeasuringCanvas measuring(FButtonDesign->TextFont());
    // The fixed caption sets one width for all buttons; the actual labels play no part in it.
    const int width = FooterButtonWidth(measuring.Canvas().TextWidth(L"Button"));
    const FXFooterLayout layout = LayOutFooterButtons(FButtons, Form->Width(), width, footer);
    const FXDefaultButtons marks = DefaultButtonsOf(FButtons);
    for (const FXFooterButton& placed : layout.Buttons) {
      auto* button = new FXButton(ButtonFooter);
      button->SetParent(ButtonFooter);
      button->SetAnimation(false);
      // Anchored to the right, the buttons move along when the footer is widened below.
      button->SetAnchors(platform::AnchorRight | platform::AnchorBottom);
      button->SetBoundsRect(placed.Bounds);
      button->SetModalResult(ModalResultOf(placed.Kind));
      button->SetText(FButtonLabels[static_cast<size_t>(placed.Kind)]);
      CopyLook(*FButtonDesign, *button);
      button->SetCancel((marks.Cancel & ButtonBit(placed.Kind)) != 0);
      button->SetDefault((marks.Default & ButtonBit(placed.Kind)) != 0);
    }
    if (layout.ExtraClientWidth > 0) {
      // The buttons were placed for the narrower footer. With 40 extra, the right anchors carry
      // each of them 40 to the right, which brings the leftmost ones into the client area.
      Form->SetClientWidth(Form->ClientWidth() + layout.ExtraClientWidth);
      ButtonFooter->SetBounds(0, Form->ClientHeight() - footer.Height, Form->ClientWidth(), footer.Height);
    }
  }
  HighlightDefaultButton();
  WireKeyboard();
  // Passing true frees the form and its buttons before the return, so only the modal result
  // outlives the call.
  return ModalExecution(true);
}

}  // namespace lyra
