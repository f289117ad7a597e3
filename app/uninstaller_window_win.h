#pragma once
// TUninstaller: the wizard window. A cover picture on the left; on the right five pages (welcome,
// processes, uninstall, success, error) that slide in from the right edge, and one navigation button.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/main_unit.h"
#include "app/wizard_pages.h"
#include "app/wizard_pictures_win.h"
#include "app/wizard_window.h"
#include "lyra/forms/themed_form_win.h"
#include "platform/timer_win.h"

namespace lyra {
class FXButton;
class FXCheckBox;
class FXIntAnim;
class FXLayout;
class FXLinearStringsList;
class FXProgress;
class FXTextBox;
class FXTitleBarPanel;
class FXAnimationController;
}  // namespace lyra

namespace orb {
class OrbImage;
}

namespace app {

class TUninstaller : public lyra::FXForm, public WizardWindow {
 public:
  // The pictures may be decoding already; without them the window starts decoding its own.
  TUninstaller(platform::Component* owner, MainUnit& unit, std::unique_ptr<WizardPictures> pictures = nullptr);
  ~TUninstaller() override;

  // WizardWindow
  void Close() override;

  bool IsShown() const;
  // Reached by tests and by the handlers.
  void GoNext();
  void ShowPage(uint8_t page);
  bool FindRunningApp();
  lyra::FXLayout* Page(uint8_t page) const;
  lyra::FXButton& NavigationNext() const { return *Navigation_Next; }
  lyra::FXButton& NavigationTerminate() const { return *Navigation_Terminate; }
  lyra::FXCheckBox& RemoveProgramData() const { return *Option_RemoveProgramData; }
  lyra::FXProgress& UninstallProgress() const { return *Uninstall_Progress; }
  lyra::FXLinearStringsList& ProcessNames() const { return *Process_Names; }
  lyra::FXTitleBarPanel& TitleBar() const { return *TitleBarPanel1; }
  // The paragraph a page asks the person to read; nullptr for the uninstall page, which has none.
  lyra::FXTextBox* PageText(uint8_t page) const { return page < kPageSlots ? page_texts_[page] : nullptr; }
  lyra::FXTextBox& ProgramTitle() const { return *Program_title; }
  // What the last page tells of what step 2 left (the error page) or leaves for the restart (the success page).
  lyra::FXTextBox* LeftText(uint8_t page) const { return page < kPageSlots ? left_texts_[page] : nullptr; }
  bool Sliding() const;
  // The page slide, for measuring its steps.
  lyra::FXIntAnim& PanelAnimation() const { return *PanelAnimate; }

 protected:
  void CreateHandle() override;
  void FirstFrameShown() override;

 private:
  void BuildPages();
  lyra::FXLayout* NewPage(uint8_t tag);
  lyra::FXLayout* NewHeaderRow(lyra::FXLayout* page,
                               int height,
                               const std::wstring& glyphs,
                               const std::wstring& title,
                               const std::wstring& title_font);
  lyra::FXTextBox* NewBodyText(lyra::FXLayout* page, const std::wstring& text);
  void FitHeaderRows(lyra::FXLayout* page);
  lyra::FXTextBox* NewLeftText(lyra::FXLayout* page);
  // The run's account of what was left, on the page about to show, its long paths broken to the box's width.
  void FitLeftText(lyra::FXLayout* page);

  void FormCreate();
  void FormCloseQuery(bool& can_close);
  void UninstallTickTimer();
  void NavClicker(platform::Control& sender);
  void Navigation_TerminateClick();
  void PanelAnimateStart();
  void PanelAnimateFinish();
  // The one look at the running processes of a page change: only the uninstall page waits for the
  // application to end.
  bool WaitsForApplication(uint8_t page);
  // `page`, or the processes page in its place while the application runs.
  void ShowCheckedPage(uint8_t page, bool app_running);
  void SlideIn(lyra::FXLayout* new_page, lyra::FXLayout* old_page);
  void StartSlide(lyra::FXLayout* new_page);
  void UninstallFinished();

  MainUnit& unit_;
  UninstallerState& state_;
  std::unique_ptr<WizardPictures> pictures_;  // until the window is made
  bool closing_ = false;

  lyra::FXTitleBarPanel* TitleBarPanel1 = nullptr;
  orb::OrbImage* Cover_Image = nullptr;
  lyra::FXLayout* Main_Container = nullptr;
  lyra::FXLayout* Panels_Container = nullptr;
  lyra::FXLayout* Buttons_Container = nullptr;
  lyra::FXButton* Navigation_Next = nullptr;
  lyra::FXLayout* Page_Welcome = nullptr;
  lyra::FXLayout* Page_Processes = nullptr;
  lyra::FXLayout* Page_Uninstall = nullptr;
  lyra::FXLayout* Page_Success = nullptr;
  lyra::FXLayout* Page_Error = nullptr;
  // The pages by their number (the layout's Tag): the one list of them, which every walk over them reads.
  static const std::array<lyra::FXLayout * TUninstaller::*, kPageSlots> kPageMembers;
  orb::OrbImage* Installer_Logo = nullptr;
  lyra::FXTextBox* Program_title = nullptr;
  lyra::FXCheckBox* Option_RemoveProgramData = nullptr;
  lyra::FXLinearStringsList* Process_Names = nullptr;
  lyra::FXButton* Navigation_Terminate = nullptr;
  lyra::FXProgress* Uninstall_Progress = nullptr;

  platform::Timer UninstallTick;
  std::unique_ptr<lyra::FXIntAnim> PanelAnimate;
  lyra::FXLayout* slide_old_page_ = nullptr;  // the animation's Tag: hidden when the slide ends
  bool opening_slide_ = false;                // the first page's slide waits for the window's first frame
  lyra::FXTextBox* page_texts_[kPageSlots] = {};
  lyra::FXTextBox* left_texts_[kPageSlots] = {};
  struct HeaderRow {
    lyra::FXLayout* page;
    lyra::FXLayout* row;
    lyra::FXTextBox* title;  // a title longer than the row holds makes the row taller
  };
  std::vector<HeaderRow> header_rows_;
};

// Creates the wizard in the program's session, runs the message loop until it closes; answers true.
bool RunWizard(MainUnit& unit);

}  // namespace app
