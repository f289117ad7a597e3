#include "app/uninstaller_window_win.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "app/application_process.h"
#include "app/leftovers.h"
#include "app/ui_session_win.h"
#include "app/wizard_keyboard_win.h"
#include "app/wizard_pages.h"
#include "lyra/animation/animation_controller.h"
#include "lyra/animation/system_animation_host_win.h"
#include "lyra/controls/button_win.h"
#include "lyra/controls/checkbox_win.h"
#include "lyra/controls/icon_view_win.h"
#include "lyra/controls/image_view_win.h"
#include "lyra/controls/lists_win.h"
#include "lyra/controls/progress_win.h"
#include "lyra/controls/text_box_win.h"
#include "lyra/forms/layouts_win.h"
#include "lyra/forms/title_bar_panel_win.h"
#include "lyra/theme/theme_manager.h"
#include "platform/files_win.h"
#include "platform/measuring_canvas_win.h"
#include "platform/picture_win.h"

namespace app {

namespace {

using platform::Align;
using HorizontalPlace = lyra::types::FXLayout;

constexpr int kClientWidth = 734;
constexpr int kClientHeight = 461;
constexpr int kBodyTextHeight = 69;
constexpr int kHeaderIconWidth = 45;
constexpr int kTitleBarHeight = 22;
constexpr int kCoverWidth = 225;
constexpr int kCoverMargin = 8;
constexpr int kContainerMargin = 20;
constexpr int kPagePadding = 5;
constexpr int kLeftTextFontHeight = 18;
// The inset below works out at 14: 734 - 225 - 8 - 40 - 10 leaves 451 for a page's content, and
// the 28 left over beside a bar of 423 are split between both sides.
constexpr int kProgressWidth = 423;
// The page's content is wider than the progress bar: the bar and its step labels keep their width, centred.
constexpr int kProgressInset =
    (kClientWidth - kCoverWidth - kCoverMargin - 2 * kContainerMargin - 2 * kPagePadding - kProgressWidth) / 2;

platform::Font MakeFont(const std::wstring& name, int height) {
  platform::Font font;
  font.SetName(name);
  font.SetHeight(height);
  return font;
}

template <class T>
T* Place(T* control, platform::WinControl* parent, Align align, int width, int height) {
  control->SetBounds(0, 0, width, height);
  control->SetAlign(align);
  control->SetAlignWithMargins(true);
  control->SetParent(parent);
  return control;
}

void ShowPicture(orb::OrbImage& view, std::unique_ptr<platform::Picture> picture) {
  if (picture)
    view.SetPicture(std::move(picture));
}

}  // namespace

TUninstaller::TUninstaller(platform::Component* owner, MainUnit& unit, std::unique_ptr<WizardPictures> pictures)
    : FXForm(owner), unit_(unit), state_(unit.State()), pictures_(std::move(pictures)) {
  if (!pictures_)
    pictures_ = std::make_unique<WizardPictures>();
  // Laid out at 96 pixels per inch; the build's end scales it to the monitor.
  SetScaled(true);
  SetBorderStyle(platform::BorderStyle::Single);
  SetBorderIcons(platform::BorderIconSystemMenu);
  SetClientSize(kClientWidth, kClientHeight);
  SetPosition(platform::FormPosition::ScreenCenter);
  SetCaption(L"%S Uninstaller");
  SetFont(MakeFont(L"Segoe UI", -16));

  TitleBarPanel1 = new lyra::FXTitleBarPanel(this);
  TitleBarPanel1->SetHeight(kTitleBarHeight);
  TitleBarPanel1->SetParent(this);

  Cover_Image = Place(new lyra::FXImageView(this), this, Align::Left, kCoverWidth, 433);
  Cover_Image->SetMargins({kCoverMargin, 0, 0, kCoverMargin});
  Cover_Image->GifSettings().SetEnable(false);

  Main_Container = Place(new lyra::FXLayout(this), this, Align::Client, 400, 400);
  Main_Container->MarginsFill().SetAround(kContainerMargin);
  Buttons_Container = Place(new lyra::FXLayout(this), Main_Container, Align::Bottom, 400, 35);
  Buttons_Container->MarginsFill().SetTop(5);
  Panels_Container = Place(new lyra::FXLayout(this), Main_Container, Align::Client, 400, 300);

  Navigation_Next = Place(new lyra::FXButton(this), Buttons_Container, Align::Right, 140, 35);
  Navigation_Next->SetTag(2);
  Navigation_Next->SetText(L"Uninstall");
  Navigation_Next->SetTextFont(MakeFont(L"Segoe UI", 21));
  Navigation_Next->SetLineWidth(3);
  Navigation_Next->OnClick = [this](platform::Control& sender) { NavClicker(sender); };

  BuildPages();

  UninstallTick.SetEnabled(false);
  UninstallTick.SetInterval(750);
  UninstallTick.OnTimer = [this] { UninstallTickTimer(); };

  PanelAnimate = std::make_unique<lyra::FXIntAnim>(lyra::SystemAnimationHost());
  PanelAnimate->PropertyName = L"Left";
  PanelAnimate->SetDuration(0.5f);
  PanelAnimate->Kind = lyra::FXAnimationKind::ReverseExpo;
  // Unlike the design's slide: each step's pause is shortened by its own work (moving the page and presenting
  // it there), so the slide takes its half second instead of half a second plus 50 steps' work.
  PanelAnimate->LatencyAdjustments = true;
  PanelAnimate->StartFromCurrent = true;
  PanelAnimate->EndValue = 0;
  PanelAnimate->OnStart = [this](lyra::FXAnimationController&) { PanelAnimateStart(); };
  PanelAnimate->OnFinish = [this](lyra::FXAnimationController&) { PanelAnimateFinish(); };

  OnCreate = [this](platform::Form&) { FormCreate(); };
  OnCloseQuery = [this](platform::Form&, bool& can_close) { FormCloseQuery(can_close); };
}

TUninstaller::~TUninstaller() {
  UninstallTick.SetEnabled(false);
  // The slide's worker stops before the pages it moves go away.
  PanelAnimate.reset();
}

void TUninstaller::CreateHandle() {
  // The pictures decoded while the window was built are in place before its first frame.
  if (pictures_) {
    ShowPicture(*Cover_Image, pictures_->TakeCover());
    ShowPicture(*Installer_Logo, pictures_->TakeLogo());
    pictures_.reset();
  }
  FXForm::CreateHandle();
}

lyra::FXLayout* TUninstaller::NewPage(uint8_t tag) {
  auto* page = Place(new lyra::FXLayout(this), Panels_Container, Align::Client, 400, 300);
  // The tag is the page's identity: Page and ShowPage search by it and NewBodyText uses it as an
  // index.
  page->SetTag(tag);
  // Most runs see two or three of the five pages: the others' windows are made when first shown.
  page->SetWindowWhenShown(true);
  page->SetVisible(false);
  return page;
}

lyra::FXLayout* TUninstaller::NewHeaderRow(lyra::FXLayout* page,
                                           int height,
                                           const std::wstring& glyphs,
                                           const std::wstring& title,
                                           const std::wstring& title_font) {
  auto* row = Place(new lyra::FXLayout(this), page, Align::Top, 400, height);
  if (!glyphs.empty()) {
    auto* icon = Place(new lyra::FXIconView(this), row, Align::Left, kHeaderIconWidth, height);
    icon->Image().SetIconType(lyra::FXIconType::SegoeIcon);
    icon->Image().SetSelectSegoe(glyphs);
  }
  auto* text = Place(new lyra::FXTextBox(this), row, Align::Client, 300, height);
  header_rows_.push_back({page, row, text});
  text->SetAutoSize(false);
  text->SetWordWrap(true);
  text->SetLayoutVertical(HorizontalPlace::Center);
  text->SetTextFont(MakeFont(title_font, 24));
  text->SetText(title);
  return row;
}

lyra::FXTextBox* TUninstaller::NewBodyText(lyra::FXLayout* page, const std::wstring& text) {
  auto* box = Place(new lyra::FXTextBox(this), page, Align::Top, 400, kBodyTextHeight);
  // The text is read whole: the box takes the height of its wrapped lines, and at least the design's.
  box->SetConstraints({0, kBodyTextHeight, 0, 0});
  box->SetWordWrap(true);
  box->SetLayoutVertical(HorizontalPlace::Beginning);
  box->SetTextFont(MakeFont(L"Segoe UI", 24));
  box->MarginsFill().SetTop(5);
  box->SetText(text);
  // page_texts_ has six entries, so a page's tag must stay below 6, the same bound that PageText
  // checks.
  page_texts_[page->Tag()] = box;
  return box;
}

const std::array<lyra::FXLayout * TUninstaller::*, kPageSlots> TUninstaller::kPageMembers = {
    nullptr,
    &TUninstaller::Page_Welcome,
    &TUninstaller::Page_Processes,
    &TUninstaller::Page_Uninstall,
    &TUninstaller::Page_Success,
    &TUninstaller::Page_Error,
};

void TUninstaller::BuildPages() {
  for (const WizardPage page : kWizardPages)
    this->*kPageMembers[page] = NewPage(page);

  lyra::FXLayout* const welcome = Page(kWelcomePage);
  lyra::FXLayout* header = Place(new lyra::FXLayout(this), welcome, Align::Top, 400, 70);
  Installer_Logo = Place(new lyra::FXImageView(this), header, Align::Left, 80, 70);
  Program_title = Place(new lyra::FXTextBox(this), header, Align::Client, 300, 70);
  header_rows_.push_back({welcome, header, Program_title});
  Program_title->SetAutoSize(false);
  Program_title->SetWordWrap(true);
  Program_title->SetLayoutVertical(HorizontalPlace::Center);
  Program_title->SetTextFont(MakeFont(L"Segoe UI", 24));
  NewBodyText(welcome,
              L"This application will help you uninstall this program from your computer and automatically remove "
              L"any leftover files. To continue press uninstall.");
  Option_RemoveProgramData = Place(new lyra::FXCheckBox(this), welcome, Align::Top, 400, 32);
  Option_RemoveProgramData->SetText(L"Remove leftover program data");
  Option_RemoveProgramData->SetIconFont(MakeFont(lyra::ThemeManager().IconFont(), -21));
  Option_RemoveProgramData->SetImageScale(1.5f);
  Option_RemoveProgramData->SetTextFont(MakeFont(L"Segoe UI", 21));
  Option_RemoveProgramData->MarginsFill().SetTop(25);
  Option_RemoveProgramData->SetChecked(true);

  lyra::FXLayout* const processes = Page(kProcessesPage);
  NewHeaderRow(processes, 50, L"\uF259", L"The following processes need to be closed", L"Segoe UI Semibold");
  lyra::FXTextBox* const processes_title = header_rows_.back().title;
  NewBodyText(processes,
              L"The following processes are interrupting the installation. Please save any work you may have, and "
              L"close the applications.");
  Navigation_Terminate = Place(new lyra::FXButton(this), processes, Align::Bottom, 208, 35);
  Navigation_Terminate->MarginsFill().SetLeft(125);
  Navigation_Terminate->MarginsFill().SetRight(125);
  Navigation_Terminate->MarginsFill().SetBottom(50);
  Navigation_Terminate->SetText(L"Terminate All");
  Navigation_Terminate->Image().SetIconType(lyra::FXIconType::SegoeIcon);
  Navigation_Terminate->Image().SetSelectSegoe(L"\xEA39");
  Navigation_Terminate->SetTextFont(MakeFont(L"Segoe UI", 21));
  Navigation_Terminate->SetLineWidth(3);
  Navigation_Terminate->OnClick = [this](platform::Control&) { Navigation_TerminateClick(); };
  Process_Names = Place(new lyra::FXLinearStringsList(this), processes, Align::Client, 400, 100);
  Process_Names->MarginsFill().SetAround(10);
  Process_Names->ItemMargins().SetAround(5);
  Process_Names->SetTextFont(MakeFont(L"Segoe UI", 22));
  Process_Names->SetItemWidth(150);
  Process_Names->SetFullLine(true);
  Process_Names->SetWrap(true);
  Process_Names->SetSpacingRow(8);
  Process_Names->SetSpacingColumn(8);
  Process_Names->SetCanDeselect(true);
  Process_Names->SetNoOutOfBoundsDraw(true);
  Process_Names->Items().Add(L"application.exe");
  // Screen readers name the list by the page's header, which says what the listed processes are.
  Process_Names->SetAccessibleLabel(processes_title);

  lyra::FXLayout* const uninstall = Page(kUninstallPage);
  auto* icon = Place(new lyra::FXIconView(this), uninstall, Align::Top, 400, 60);
  icon->Image().SetIconType(lyra::FXIconType::SegoeIcon);
  icon->Image().SetSelectSegoe(L"\uE107");
  auto* uninstalling = Place(new lyra::FXTextBox(this), uninstall, Align::Top, 400, 30);
  uninstalling->SetAutoSize(false);
  uninstalling->SetLayoutHorizontal(HorizontalPlace::Center);
  uninstalling->SetTextFont(MakeFont(L"Segoe UI", 24));
  uninstalling->MarginsFill().SetTop(5);
  uninstalling->SetText(L"Uninstalling....");
  auto* labels = Place(new lyra::FXLayout(this), uninstall, Align::Top, 400, 22);
  labels->MarginsFill().SetLeft(kProgressInset);
  labels->MarginsFill().SetRight(kProgressInset);
  const struct {
    const wchar_t* text;
    Align align;
    HorizontalPlace place;
  } steps[] = {{L"| Prepare", Align::Left, HorizontalPlace::Beginning},
               {L"| Remove Records", Align::Right, HorizontalPlace::Ending},
               {L"| Delete Files", Align::Client, HorizontalPlace::Center}};
  for (const auto& step : steps) {
    auto* label = Place(new lyra::FXTextBox(this), labels, step.align, 130, 22);
    label->SetAutoSize(false);
    label->SetLayoutHorizontal(step.place);
    label->SetTextFont(MakeFont(L"Segoe UI", -13));
    label->SetText(step.text);
  }
  Uninstall_Progress = Place(new lyra::FXProgress(this), uninstall, Align::Top, kProgressWidth, 20);
  Uninstall_Progress->MarginsFill().SetLeft(kProgressInset);
  Uninstall_Progress->MarginsFill().SetRight(kProgressInset);
  Uninstall_Progress->SetAnimations(true);
  Uninstall_Progress->SetTransparent(false);

  lyra::FXLayout* const success = Page(kSuccessPage);
  NewHeaderRow(success, 50, L"\uEA3A\uE73E", L"The application was successfully uninstalled", L"Segoe UI");
  NewBodyText(success,
              L"The application has been successfully removed from your computer! You may now close this window");
  NewLeftText(success);

  lyra::FXLayout* const error = Page(kErrorPage);
  NewHeaderRow(error, 50, L"\uEA39", L"The uninstallation process has failed", L"Segoe UI");
  NewBodyText(error,
              L"Try checking if any of the files are open and close them if they are. Than retry the uninstall "
              L"process. If that still doesn't work, please restart your computer and try again.");
  NewLeftText(error);
}

lyra::FXTextBox* TUninstaller::NewLeftText(lyra::FXLayout* page) {
  // Smaller than the body text: a few paths and a count must fit below it, whole.
  auto* box = Place(new lyra::FXTextBox(this), page, Align::Top, 400, kLeftTextFontHeight);
  box->SetWordWrap(true);
  box->SetLayoutVertical(HorizontalPlace::Beginning);
  box->SetTextFont(MakeFont(L"Segoe UI", kLeftTextFontHeight));
  box->MarginsFill().SetTop(10);
  box->SetText(L"");
  box->SetVisible(false);
  left_texts_[page->Tag()] = box;
  return box;
}

void TUninstaller::FitLeftText(lyra::FXLayout* page) {
  lyra::FXTextBox* box = left_texts_[page->Tag()];
  if (box == nullptr)
    return;
  std::wstring text = unit_.LeftPageText();
  if (text.empty()) {
    box->SetVisible(false);
    return;
  }
  // "(in use)" stays with its path.
  for (size_t at = text.find(L"(in use)"); at != std::wstring::npos; at = text.find(L"(in use)", at))
    text[at + 3] = L'\u00A0';
  // Below the page's other rows: an aligned box that shows lines up by where it stands.
  box->SetTop(page->Height());
  box->SetVisible(true);
  platform::MeasuringCanvas measuring;
  platform::Canvas& canvas = measuring.Canvas();
  canvas.Font().Assign(box->TextFont());
  const int width = box->ClientRect().Width() - 2 * box->InnerMargin();
  box->SetText(BreakLongPaths(text, width, [&canvas](const std::wstring& piece) { return canvas.TextWidth(piece); }));
}

bool TUninstaller::IsShown() const {
  // A window that is closing counts as not shown even while it is still on the screen, so
  // UninstallFinished does not slide in a page during the close.
  return !closing_ && WindowHandle() != nullptr && IsWindowVisible(WindowHandle());
}

void TUninstaller::Close() {
  // The close query runs the finish routine, which closes the window in its turn: one close is enough.
  if (closing_)
    return;
  closing_ = true;
  platform::Form::Close();
  closing_ = false;
}

void TUninstaller::FormCreate() {
  OnThemeChange = [](auto&&...) {};
  SetCaption(state_.Options.AppName + L" Uninstaller");
  Program_title->SetText(L"Welcome to " + state_.Options.AppName + L" installer");
  Option_RemoveProgramData->SetVisible(unit_.GetHost().DirectoryExists(state_.Options.AppDataPath));
  // A run that skips the welcome page must not turn "-keep-app-data" back into removing the data.
  Option_RemoveProgramData->SetChecked(state_.Options.RemoveProgramData);
  SetUpWizardKeyboard(*this);
  // Comes last: with kUninstallPage as the start page this call already reads the tick box and can
  // start the timer, and the slide ends by placing the keyboard focus.
  ShowPage(state_.StartPage);
}

void TUninstaller::FormCloseQuery(bool& can_close) {
  closing_ = true;
  UninstallTick.SetEnabled(false);
  if (!state_.Finishing)
    unit_.FinishUninstall();
  can_close = true;
}

bool TUninstaller::FindRunningApp() {
  // The application's own process, by what its image is: a program of the same name elsewhere is not it.
  const std::optional<orb::TProcess> found = FindApplicationProcess(unit_.GetHost(), state_.Options.ExeLocation);
  if (found)
    state_.RunningProcess = *found;
  return found.has_value();
}

lyra::FXLayout* TUninstaller::Page(uint8_t page) const {
  return page != kNoPage && page < kPageSlots ? this->*kPageMembers[page] : nullptr;
}

bool TUninstaller::WaitsForApplication(uint8_t page) {
  return page == kUninstallPage && FindRunningApp();
}

void TUninstaller::ShowPage(uint8_t page) {
  ShowCheckedPage(page, WaitsForApplication(page));
}

void TUninstaller::ShowCheckedPage(uint8_t page, bool app_running) {
  if (page == kNoPage)
    return;
  if (page == kUninstallPage && app_running) {
    Process_Names->Items().Clear();
    Process_Names->Items().Add(platform::ExtractFileName(state_.Options.ExeLocation));
    page = kProcessesPage;
  }
  if (page == kWelcomePage)
    Option_RemoveProgramData->SetChecked(state_.Options.RemoveProgramData);
  if (page == kUninstallPage) {
    state_.Options.RemoveProgramData = Option_RemoveProgramData->Checked();
    UninstallTick.SetEnabled(true);
  }
  lyra::FXLayout* old_page = nullptr;
  lyra::FXLayout* new_page = nullptr;
  for (const WizardPage tag : kWizardPages) {
    lyra::FXLayout* candidate = this->*kPageMembers[tag];
    if (tag == page) {
      new_page = candidate;
    } else if (tag == state_.CurrentPage) {
      old_page = candidate;
    } else {
      candidate->SetVisible(false);
    }
  }
  state_.CurrentPage = page;
  if (NextButtonVisible(page))
    Navigation_Next->SetVisible(true);
  Navigation_Next->SetText(NextButtonCaption(page));
  if (new_page != nullptr)
    SlideIn(new_page, old_page);
  // A button that goes, goes once the focus has left it: its focus would fall to its container, a pane
  // without a name.
  PlaceWizardFocus(*this, page);
  Navigation_Next->SetVisible(NextButtonVisible(page));
}

void TUninstaller::SlideIn(lyra::FXLayout* new_page, lyra::FXLayout* old_page) {
  // A slide still running ends where it is: its page fills the container and its old page goes.
  if (opening_slide_) {
    opening_slide_ = false;
    static_cast<lyra::FXLayout*>(PanelAnimate->Component)->SetVisible(true);
    PanelAnimateFinish();
  } else if (PanelAnimate->Running()) {
    PanelAnimate->Stop();
    PanelAnimateFinish();
  }
  new_page->PaddingFill().SetAround(kPagePadding);
  new_page->SetAlign(Align::None);
  const platform::Rect area = Panels_Container->ClientRect();
  new_page->SetBounds(area.Width(), 0, area.Width(), area.Height());
  FitHeaderRows(new_page);
  FitLeftText(new_page);
  PanelAnimate->Component = new_page;
  slide_old_page_ = old_page;
  if (!ShowedFirstFrame()) {
    // The window opens with this slide. Its first frame shows none of the page, which starts beyond the
    // container's right edge: the page's windows and its slide come right after that frame.
    opening_slide_ = true;
    PanelAnimateStart();
    return;
  }
  StartSlide(new_page);
}

void TUninstaller::StartSlide(lyra::FXLayout* new_page) {
  new_page->SetVisible(true);
  if (new_page->WindowHandle() != nullptr)
    SetWindowPos(new_page->WindowHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  PanelAnimate->Start();
  if (!PanelAnimate->Running())
    PanelAnimateFinish();
}

void TUninstaller::FirstFrameShown() {
  FXForm::FirstFrameShown();
  if (!opening_slide_)
    return;
  opening_slide_ = false;
  StartSlide(static_cast<lyra::FXLayout*>(PanelAnimate->Component));
}

void TUninstaller::FitHeaderRows(lyra::FXLayout* page) {
  // A title that wraps into more lines than its row holds makes the row taller (never lower than it was laid
  // out, at any scale); the icon beside it and the title stay centred on each other.
  for (const HeaderRow& header : header_rows_) {
    // A row of 50 with a title of 64 grows to 64; one with a title of 32 keeps its 50.
    if (header.page == page)
      header.row->SetHeight(std::max(header.row->Height(), header.title->LinesHeight()));
  }
}

bool TUninstaller::Sliding() const {
  return opening_slide_ || PanelAnimate->Running();
}

void TUninstaller::PanelAnimateStart() {
  // A click during a slide would start the next page change too early. PanelAnimateFinish enables
  // the button again, so a slide that ended without it would leave the wizard stuck.
  Navigation_Next->SetEnabled(false);
}

void TUninstaller::PanelAnimateFinish() {
  Navigation_Next->SetEnabled(true);
  if (auto* page = static_cast<lyra::FXLayout*>(PanelAnimate->Component)) {
    page->SetLeft(0);
    page->SetAlign(Align::Client);
  }
  // The focus leaves the old page before it is hidden, and so never falls to a pane.
  PlaceWizardFocus(*this, state_.CurrentPage);
  if (slide_old_page_ != nullptr && slide_old_page_ != PanelAnimate->Component)
    slide_old_page_->SetVisible(false);
  slide_old_page_ = nullptr;
}

void TUninstaller::GoNext() {
  const uint8_t current = state_.CurrentPage;
  if (EndsRun(current)) {
    state_.AutoClose = 1;
    unit_.FinishIfAutoClose();
    return;
  }
  // One look at the processes a click: the processes page stays while the application runs, and the
  // uninstall page the click leads to takes the same answer.
  const bool app_running = WaitsForApplication(NextPage(current, false));
  ShowCheckedPage(NextPage(current, app_running), app_running);
}

void TUninstaller::NavClicker(platform::Control& sender) {
  if (sender.Tag() == 2)
    GoNext();
}

void TUninstaller::Navigation_TerminateClick() {
  // Only the process the check found is ended, and only while its id still runs the application; the page
  // stays until "Next" finds it gone.
  EndApplicationProcess(unit_.GetHost(), state_.RunningProcess, state_.Options.ExeLocation);
}

void TUninstaller::UninstallTickTimer() {
  const UninstallTickResult tick = app::UninstallTick(state_.StepCount, state_.UninstallError);
  Uninstall_Progress->SetValue(tick.progress);
  state_.StepCount = tick.step_count;
  if (tick.finished)
    UninstallFinished();
  const StepOutcome outcome = unit_.RunUninstallStep(state_.StepCount);
  // A failure the step does not guard reaches the application's error report; the ticks go on.
  if (outcome.failed && outcome.unguarded)
    unit_.ReportUnexpectedFailure(outcome.reason);
}

void TUninstaller::UninstallFinished() {
  UninstallTick.SetEnabled(false);
  if (IsShown())
    ShowPage(unit_.Runner().Failed() ? kErrorPage : kSuccessPage);
  if (state_.AutoClose == 1) {
    // The window closes once this tick's step has run.
    PostMessageW(WindowHandle(), WM_CLOSE, 0, 0);
  }
}

bool RunWizard(MainUnit& unit) {
  // Decoded while the session and the window are made.
  auto pictures = std::make_unique<WizardPictures>();
  UiSession& session = EnsureUiSession();
  platform::Application& application = session.Application();
  // While the wizard runs, failures that reach an edge are also logged.
  auto session_report = application.OnException;
  application.OnException = [&unit](const std::wstring& message) { unit.ReportUnexpectedFailure(message); };
  auto* window = application.CreateForm<TUninstaller>(unit, std::move(pictures));
  session.SetWizardForm(window);
  unit.SetWizardWindow(window);
  // A later run on the same application brings this window to the front: recorded as soon as showing it
  // has made it, before its first frame.
  window->OnShow = [&unit](platform::Form& shown) {
    unit.GetHost().RecordRunWindow(reinterpret_cast<std::uintptr_t>(shown.Handle()));
  };
  application.Run();
  unit.SetWizardWindow(nullptr);
  session.SetWizardForm(nullptr);
  application.OnException = session_report;
  return true;
}

}  // namespace app
