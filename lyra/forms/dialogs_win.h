#pragma once
// The framework's message box. FXDialogBox builds a small theme-coloured dialog form with a bold title,
// a wrapped message and an empty footer; FXDialog adds the footer buttons and the default-button rules and
// shows the form modally. Each Execute builds a new form, which lives only while it is shown.

#include <memory>
#include <string>

#include "lyra/core/types.h"
#include "lyra/forms/dialog_layout.h"
#include "platform/canvas_win.h"
#include "platform/form_win.h"

namespace lyra {

class FXButton;
class FXDialogForm;
class FXPanel;
class FXTextBox;

class FXDialogBox {
 public:
  FXDialogBox();
  explicit FXDialogBox(platform::Form* Owner);
  virtual ~FXDialogBox();
  FXDialogBox(const FXDialogBox&) = delete;
  FXDialogBox& operator=(const FXDialogBox&) = delete;

  const std::wstring& Title() const { return FTitle; }
  void SetTitle(const std::wstring& Value) { FTitle = Value; }
  const std::wstring& Text() const { return FText; }
  void SetText(const std::wstring& Value) { FText = Value; }
  // The template whose look every footer button takes.
  FXButton& ButtonDesign() { return *FButtonDesign; }
  TButtonLabelsArray& ButtonLabels() { return FButtonLabels; }
  platform::Form* ParentForm() const { return FParent.Get(); }
  void SetParentForm(platform::Form* Value) {
    FParent = Value ? Value->MakeWeak(Value) : platform::WeakRef<platform::Form>();
  }
  bool ScreenCenter() const { return FScreenCenter; }
  void SetScreenCenter(bool Value) { FScreenCenter = Value; }
  const platform::Font& TitleFont() const { return FTitleFont; }
  const platform::Font& TextFont() const { return FTextFont; }

  // The form, title, message and empty footer of the next showing.
  virtual void ExecuteInherited();
  // Fixes the size, places and shows the form modally, frees it when asked, and returns the modal result.
  int ModalExecution(bool FreeForm);
  // Every footer button marked Default is drawn in the accent kind.
  void HighlightDefaultButton();

 protected:
  // The form of one showing; a seam for a form on a monitor of another density.
  virtual FXDialogForm* CreateDialogForm(platform::Form* Owner);

  std::wstring FTitle;
  std::wstring FText;
  platform::Font FTitleFont;
  platform::Font FTextFont;
  std::unique_ptr<FXButton> FButtonDesign;
  TColor FFormColor = 0;
  TButtonLabelsArray FButtonLabels;
  platform::WeakRef<platform::Form> FParent;
  int FTitlebarHeight = 0;
  int FButtonOffset = 0;
  int FButtonHeight = 0;
  bool PromptCreation = true;
  FXDialogUnits DialogUnits;
  bool HasButtons = true;
  bool FScreenCenter = false;
  FXDialogForm* Form = nullptr;
  FXTextBox* MainPrompt = nullptr;
  FXTextBox* Prompt = nullptr;
  FXPanel* ButtonFooter = nullptr;

  void FreeForm();

 private:
  // Laid out at the design's density, the form scales to its monitor before it is shown.
  void ScaleToMonitor();
};

class FXDialog : public FXDialogBox {
 public:
  FXDialog();
  explicit FXDialog(platform::Form* Owner);
  ~FXDialog() override;

  FXMessageType Kind() const { return FKind; }
  void SetKind(FXMessageType Value) { FKind = Value; }
  TMsgDlgButtons Buttons() const { return FButtons; }
  void SetButtons(TMsgDlgButtons Value) { FButtons = Value; }

  // Builds the form with its buttons, shows it modally and returns the modal result.
  int Execute();

 private:
  // Focus on the default button at the first activation; Escape presses the cancel button.
  void WireKeyboard();

  FXMessageType FKind = FXMessageType::Information;
  TMsgDlgButtons FButtons = ButtonBit(TMsgDlgBtn::mbOK);
};

}  // namespace lyra
