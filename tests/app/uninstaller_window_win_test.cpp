// The wizard window on an in-memory machine: the page it opens on, the data-folder check box, the timer's
// run through the steps to the last page, and the exit code that closing leaves.
#include "app/uninstaller_window_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "app/wizard_pages.h"
#include "fake_host.h"
#include "lyra/control_test_support_win.h"
#include "lyra/controls/button_win.h"
#include "lyra/controls/checkbox_win.h"
#include "lyra/controls/lists_win.h"
#include "lyra/controls/progress_win.h"
#include "lyra/controls/text_box_win.h"
#include "lyra/drawing/text_layout.h"
#include "lyra/forms/accessible_description.h"
#include "lyra/forms/layouts_win.h"
#include "lyra/forms/title_bar_panel_win.h"
#include "platform/application_win.h"
#include "platform/files_win.h"
#include "platform/window_icons_win.h"
#include "platform/window_test_support_win.h"
#include "support/icon_size_win.h"
#include "support/pump_win.h"

namespace app::testing {
namespace {

constexpr wchar_t kInstall[] = L"C:\\Programs\\Window Sample";
constexpr wchar_t kData[] = L"C:\\Users\\u\\AppData\\Roaming\\Window Sample";

using testing_support::PumpUntil;

// The wizard takes the display's focus when it opens and would take it from other tests' windows: these
// tests run alone ("Focus" in the name).
class UninstallerWindowFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.AddFolder(kInstall);
    host.AddFile(std::wstring(kInstall) + L"\\Window Sample.exe");
    host.AddFile(std::wstring(kInstall) + L"\\InstallReport.ini");
    host.AddFolder(kData);
    UninstallerState& state = unit.State();
    state.ReportFile = std::wstring(kInstall) + L"\\InstallReport.ini";
    state.Options.AppName = L"Window Sample";
    state.Options.InstallPath = kInstall;
    state.Options.AppDataPath = kData;
    // The report names an executable that is not there any more: the process check is skipped.
    state.Options.ExeLocation = std::wstring(kInstall) + L"\\Gone.exe";
    state.Options.RemoveProgramData = true;
    state.Options.UserInstall = true;
  }

  TUninstaller& Open() {
    window = application.CreateForm<TUninstaller>(unit);
    unit.SetWizardWindow(window);
    window->Show();
    EXPECT_TRUE(PumpUntil([&] { return !window->Sliding(); }));
    return *window;
  }

  void TearDown() override { unit.SetWizardWindow(nullptr); }

  FakeHost host;
  MainUnit unit{host};
  platform::Application application;
  TUninstaller* window = nullptr;
};

TEST_F(UninstallerWindowFocusTest, OpensOnTheWelcomePageWithTheNamesFilledIn) {
  TUninstaller& w = Open();
  EXPECT_EQ(unit.State().CurrentPage, kWelcomePage);
  EXPECT_EQ(w.Caption(), L"Window Sample Uninstaller");
  EXPECT_TRUE(w.Page(kWelcomePage)->Visible());
  EXPECT_EQ(w.Page(kWelcomePage)->Left(), 0);
  EXPECT_FALSE(w.Page(kUninstallPage)->Visible());
  EXPECT_EQ(w.NavigationNext().Text(), L"Uninstall");
  EXPECT_TRUE(w.NavigationNext().Enabled());
}

// The shell knows the window: its caption is the window's text, and it carries the program's icon, big
// and small, at the sizes of its density.
TEST_F(UninstallerWindowFocusTest, TheShellShowsTheCaptionAndTheProgramsIcon) {
  using testing_support::IconBitmapSize;
  using testing_support::SameSize;
  using testing_support::WindowIcon;
  TUninstaller& w = Open();
  wchar_t text[128] = {};
  GetWindowTextW(w.WindowHandle(), text, 128);
  EXPECT_STREQ(text, L"Window Sample Uninstaller");
  const SIZE big = IconBitmapSize(WindowIcon(w.WindowHandle(), ICON_BIG));
  const SIZE small_icon = IconBitmapSize(WindowIcon(w.WindowHandle(), ICON_SMALL));
  EXPECT_TRUE(SameSize(big, platform::BigIconSize(w.PixelsPerInch()))) << big.cx << " x " << big.cy;
  EXPECT_TRUE(SameSize(small_icon, platform::SmallIconSize(w.PixelsPerInch()))) << small_icon.cx;
}

struct CheckBoxCase {
  const char* name;
  bool data_folder;
  bool remove_data;
  bool visible;
  bool checked;
};

class WizardCheckBoxFocusTest : public UninstallerWindowFocusTest,
                                public ::testing::WithParamInterface<CheckBoxCase> {};

TEST_P(WizardCheckBoxFocusTest, FollowsTheDataFolderAndTheOption) {
  if (!GetParam().data_folder)
    unit.State().Options.AppDataPath = L"C:\\Data\\Not There";
  unit.State().Options.RemoveProgramData = GetParam().remove_data;
  TUninstaller& w = Open();
  EXPECT_EQ(w.RemoveProgramData().Visible(), GetParam().visible);
  EXPECT_EQ(w.RemoveProgramData().Checked(), GetParam().checked);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         WizardCheckBoxFocusTest,
                         ::testing::Values(CheckBoxCase{"DataFolder", true, true, true, true},
                                           CheckBoxCase{"KeepAppData", true, false, true, false},
                                           CheckBoxCase{"NoDataFolder", false, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UninstallerWindowFocusTest, UncheckedBoxKeepsTheDataFolderThroughTheStepsToTheSuccessPage) {
  TUninstaller& w = Open();
  w.RemoveProgramData().SetChecked(false);
  w.GoNext();
  EXPECT_EQ(unit.State().CurrentPage, kUninstallPage);
  EXPECT_FALSE(w.NavigationNext().Visible());
  EXPECT_FALSE(unit.State().Options.RemoveProgramData);
  ASSERT_TRUE(PumpUntil([&] { return unit.State().CurrentPage == kSuccessPage && !w.Sliding(); }));
  EXPECT_EQ(w.UninstallProgress().Value(), 100);
  EXPECT_EQ(unit.State().StepCount, 4);
  EXPECT_FALSE(host.HasFolder(kInstall));
  EXPECT_TRUE(host.HasFolder(kData));
  EXPECT_EQ(w.NavigationNext().Text(), L"Close");
  EXPECT_FALSE(w.Page(kUninstallPage)->Visible());

  w.GoNext();  // "Close" ends the run
  EXPECT_TRUE(unit.State().Finishing);
  EXPECT_EQ(unit.State().ExitCode, 0);
  EXPECT_TRUE(application.Terminated());  // closing the main form ends the loop
}

TEST_F(UninstallerWindowFocusTest, StartingOnTheUninstallPageKeepsTheDataWhenAskedTo) {
  unit.State().StartPage = kUninstallPage;
  unit.State().Options.RemoveProgramData = false;  // "-keep-app-data"
  Open();
  ASSERT_TRUE(PumpUntil([&] { return unit.State().CurrentPage == kSuccessPage; }));
  EXPECT_FALSE(host.HasFolder(kInstall));
  EXPECT_TRUE(host.HasFolder(kData));
}

TEST_F(UninstallerWindowFocusTest, AFailedStepShowsTheErrorPage) {
  host.locked.insert(FakeHost::Key(std::wstring(kInstall) + L"\\Window Sample.exe"));
  unit.State().StartPage = kUninstallPage;
  TUninstaller& w = Open();
  ASSERT_TRUE(PumpUntil([&] { return unit.State().CurrentPage == kErrorPage; }));
  EXPECT_TRUE(unit.State().UninstallError);
  EXPECT_EQ(w.UninstallProgress().Value(), 67);
  w.Close();
  EXPECT_EQ(unit.State().ExitCode, 1);
}

// The machine runs the application's executable beside another process, and first a program of the same
// file name in another folder.
void RunTheApplication(FakeHost& host, UninstallerState& state, const std::wstring& name) {
  state.Options.ExeLocation = std::wstring(kInstall) + L"\\" + name;
  host.AddFile(state.Options.ExeLocation);
  orb::TProcess namesake;
  namesake.Module = name;
  namesake.FileName = L"C:\\Elsewhere\\" + name;
  namesake.PID = 30;
  host.AddFile(namesake.FileName);
  orb::TProcess other;
  other.Module = L"explorer.exe";
  other.FileName = L"C:\\Windows\\explorer.exe";
  other.PID = 40;
  orb::TProcess app;
  app.Module = name;
  app.FileName = state.Options.ExeLocation;
  app.PID = 77;
  host.processes = {namesake, other, app};
}

TEST_F(UninstallerWindowFocusTest, TheProcessesPageShowsTheRunningExecutable) {
  const std::wstring name = L"Window Sample.exe";
  RunTheApplication(host, unit.State(), name);
  TUninstaller& w = Open();
  w.GoNext();
  ASSERT_EQ(unit.State().CurrentPage, kProcessesPage);
  ASSERT_TRUE(PumpUntil([&] { return !w.Sliding(); }));
  lyra::FXLinearStringsList& list = w.ProcessNames();
  ASSERT_EQ(list.ItemCount(), 1);
  EXPECT_GT(list.ClientRect().Height(), list.ItemRect(0).Height());
  const lyra::TRect item = list.ItemRect(0);
  const lyra::FXCompleteColorSet& colors = lyra::ThemeManager().SystemColor();
  EXPECT_TRUE(control_test::ShowsText(
      list.FrontBuffer(), {item.Left + 5, item.Top + 5, item.Right - 5, item.Bottom - 5}, colors.BackGroundInterior,
      list.TextFont(), colors.ForeGround, name, DT_SINGLELINE | DT_VCENTER | DT_LEFT));
}

TEST_F(UninstallerWindowFocusTest, ALongExecutableNameEndsWithAnEllipsisAndIsNamedWhole) {
  const std::wstring name = L"Contoso Enterprise Document Management and Archiving Service.exe";
  RunTheApplication(host, unit.State(), name);
  TUninstaller& w = Open();
  w.GoNext();
  ASSERT_EQ(unit.State().CurrentPage, kProcessesPage);
  ASSERT_TRUE(PumpUntil([&] { return !w.Sliding(); }));
  lyra::FXLinearStringsList& list = w.ProcessNames();
  ASSERT_TRUE(control_test::RepaintAndWait(w.WindowHandle()));
  ASSERT_TRUE(list.ItemCut(0));
  const lyra::TRect item = list.ItemRect(0);
  const lyra::TRect text{item.Left + 5, item.Top + 5, item.Right - 5, item.Bottom - 5};
  constexpr UINT kFormat = DT_SINGLELINE | DT_LEFT | DT_NOPREFIX;
  HDC dc = CreateCompatibleDC(nullptr);
  platform::Canvas canvas(dc);
  canvas.Font().Assign(list.TextFont());
  const lyra::FXFittedLine line = lyra::FitLineWithEllipsis(name, text.Width(), [&](std::wstring_view t) {
    platform::Rect r{0, 0, 0, 0};
    canvas.TextRect(r, std::wstring(t), kFormat | DT_CALCRECT);
    return r.Width();
  });
  canvas.SetHandle(nullptr);
  DeleteDC(dc);
  ASSERT_TRUE(line.Cut);
  EXPECT_EQ(line.Text.back(), lyra::kEllipsis);
  const lyra::FXCompleteColorSet& colors = lyra::ThemeManager().SystemColor();
  EXPECT_TRUE(control_test::ShowsText(list.FrontBuffer(), text, colors.BackGroundInterior, list.TextFont(),
                                      colors.ForeGround, line.Text, kFormat | DT_VCENTER));
  lyra::FXAccessibleDescription description;
  list.DescribeAccessible(description);
  ASSERT_EQ(description.Items.size(), 1u);
  EXPECT_EQ(description.Items[0].Name, name);
}

TEST_F(UninstallerWindowFocusTest, TerminateAllEndsTheApplicationsProcessOnlyAndThePageStaysWhileItRuns) {
  RunTheApplication(host, unit.State(), L"Window Sample.exe");
  TUninstaller& w = Open();
  w.GoNext();
  ASSERT_EQ(unit.State().CurrentPage, kProcessesPage);
  w.NavigationTerminate().Click();
  EXPECT_EQ(host.killed, (std::vector<uint32_t>{77}));
  // Still running (the machine did not end it): "Next" finds it and the page stays.
  ASSERT_TRUE(PumpUntil([&] { return !w.Sliding(); }));
  w.GoNext();
  EXPECT_EQ(unit.State().CurrentPage, kProcessesPage);
  // Gone: "Next" goes on to the uninstall page.
  host.processes.clear();
  ASSERT_TRUE(PumpUntil([&] { return !w.Sliding(); }));
  w.GoNext();
  EXPECT_EQ(unit.State().CurrentPage, kUninstallPage);
}

// The machine's processes are looked at once a click, whichever page the click leads to.
TEST_F(UninstallerWindowFocusTest, EachClickLooksAtTheProcessesOnce) {
  RunTheApplication(host, unit.State(), L"Window Sample.exe");
  TUninstaller& w = Open();
  const struct {
    bool running;
    uint8_t page;
  } clicks[] = {{true, kProcessesPage}, {true, kProcessesPage}, {false, kUninstallPage}};
  for (const auto& click : clicks) {
    if (!click.running)
      host.processes.clear();
    ASSERT_TRUE(PumpUntil([&] { return !w.Sliding(); }));
    const int before = host.process_lists;
    w.GoNext();
    EXPECT_EQ(unit.State().CurrentPage, click.page) << click.running;
    EXPECT_EQ(host.process_lists - before, 1) << click.running;
  }
}

TEST_F(UninstallerWindowFocusTest, TheTitleBarAndTheProgressBarHaveTheirDesignedSizes) {
  unit.State().StartPage = kUninstallPage;
  TUninstaller& w = Open();
  EXPECT_EQ(w.TitleBar().Height(), 22);
  EXPECT_EQ(w.GetTitlebarHeight(), 22);
  const lyra::FXProgress& bar = w.UninstallProgress();
  EXPECT_EQ(bar.Width(), 423);
  EXPECT_EQ(bar.Height(), 20);
  const lyra::TRect content = w.Page(kUninstallPage)->ContentRect();
  EXPECT_EQ(bar.Left() - content.Left, content.Right - (bar.Left() + bar.Width()));
}

// Each page's paragraph is shown whole: its box is as high as the lines the text wraps into at its width
// (measured by the system's own word breaking), and no lower than the design's 69 pixels. Fonts with taller
// lines (other systems' metrics, larger text) make the box grow.
TEST_F(UninstallerWindowFocusTest, PageTextsShowAllTheirLines) {
  TUninstaller& w = Open();
  for (const int font_height : {24, 30}) {
    for (const uint8_t page : {kWelcomePage, kProcessesPage, kSuccessPage, kErrorPage}) {
      w.ShowPage(page);
      ASSERT_TRUE(PumpUntil([&] { return !w.Sliding(); }));
      lyra::FXTextBox& box = *w.PageText(page);
      platform::Font font = box.TextFont();
      font.SetHeight(font_height);
      box.SetTextFont(font);
      HDC dc = CreateCompatibleDC(nullptr);
      platform::Canvas canvas(dc);
      canvas.Font().Assign(box.TextFont());
      platform::Rect lines{0, 0, box.ClientRect().Width(), 0};
      canvas.TextRect(lines, box.Text(), DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
      canvas.SetHandle(nullptr);
      DeleteDC(dc);
      const std::string where = "page " + std::to_string(page) + ", font height " + std::to_string(font_height);
      EXPECT_GT(lines.Height(), 0) << where;
      EXPECT_GE(box.Height(), lines.Height()) << where;
      EXPECT_GE(box.Height(), 69) << where;
      EXPECT_LE(box.Top() + box.Height(), w.Page(page)->Height()) << where;
    }
  }
}

TEST_F(UninstallerWindowFocusTest, ALongTitleMakesItsHeaderRowTallerAndStaysBesideTheLogo) {
  unit.State().Options.AppName =
      L"An Application Whose Name Is So Long That The Title Of Its Welcome Page Wraps Into Four Lines Or More, "
      L"Which The Header Row Of The Design Cannot Hold";
  TUninstaller& w = Open();
  lyra::FXTextBox& title = w.ProgramTitle();
  const int lines = title.LinesHeight();
  ASSERT_GT(lines, 70);  // more than the design's row holds
  platform::WinControl& row = *title.Parent();
  EXPECT_GE(row.Height(), lines);
  // The title fills its row beside the logo, both centred on the row's middle.
  EXPECT_EQ(title.Top(), 0);
  EXPECT_EQ(title.Height(), row.Height());
  EXPECT_GE(w.PageText(kWelcomePage)->Top(), row.Top() + row.Height());
}

// Every windowed control inside `control` has its window where its bounds say, shown as the control is.
void ExpectWindowsInPlace(const platform::WinControl& control, const std::string& where) {
  for (const platform::Control* child : control.ControlList()) {
    const auto* windowed = dynamic_cast<const platform::WinControl*>(child);
    if (windowed == nullptr)
      continue;
    ASSERT_TRUE(windowed->HandleAllocated()) << where;
    EXPECT_EQ(window_test::WindowRectInParent(windowed->WindowHandle()), windowed->BoundsRect()) << where;
    EXPECT_EQ(IsWindowVisible(windowed->WindowHandle()) != FALSE, windowed->Showing()) << where;
    ExpectWindowsInPlace(*windowed, where);
  }
}

// A page the run has not shown yet has no windows; shown, it has all of them, laid out and painted.
TEST_F(UninstallerWindowFocusTest, HiddenPagesGetTheirWindowsWhenFirstShown) {
  TUninstaller& w = Open();
  EXPECT_TRUE(w.Page(kWelcomePage)->HandleAllocated());
  for (const uint8_t page : {kProcessesPage, kUninstallPage, kSuccessPage, kErrorPage})
    EXPECT_FALSE(w.Page(page)->HandleAllocated()) << "page " << int{page};
  // The uninstall page would start the steps; the other three are reached by hand.
  for (const uint8_t page : {kSuccessPage, kErrorPage, kProcessesPage}) {
    const std::string where = "page " + std::to_string(page);
    w.ShowPage(page);
    ASSERT_TRUE(PumpUntil([&] { return !w.Sliding(); })) << where;
    lyra::FXLayout& shown = *w.Page(page);
    ASSERT_TRUE(shown.HandleAllocated()) << where;
    EXPECT_TRUE(IsWindowVisible(shown.WindowHandle())) << where;
    EXPECT_EQ(window_test::WindowRectInParent(shown.WindowHandle()), shown.BoundsRect()) << where;
    ExpectWindowsInPlace(shown, where);
    lyra::FXTextBox& text = *w.PageText(page);
    EXPECT_EQ(text.FrontBuffer().Width(), text.Width()) << where;
    EXPECT_EQ(text.FrontBuffer().Height(), text.Height()) << where;
    EXPECT_TRUE(control_test::RepaintAndWait(shown.WindowHandle())) << where;
  }
  EXPECT_FALSE(w.Page(kUninstallPage)->HandleAllocated());
}

TEST_F(UninstallerWindowFocusTest, ClosingOnTheWelcomePageFinishesWithOne) {
  TUninstaller& w = Open();
  w.Close();
  EXPECT_TRUE(unit.State().Finishing);
  EXPECT_EQ(unit.State().ExitCode, 1);
  EXPECT_TRUE(host.HasFolder(kInstall));
}

}  // namespace
}  // namespace app::testing
