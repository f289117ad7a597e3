/*
 * Drives real windows through a form's life: building, showing, modal loops, closing and freeing.
 * Each test creates its own Application before its forms; the first form from CreateForm serves as
 * the main form, whose end also ends the application. Results are read from the form object and
 * from Windows itself, so the two must agree. Input arrives as posted messages, which wait in the
 * queue until ShowModal, Run or ProcessMessages takes them out.
 */
#include "platform/form_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/application_win.h"
#include "platform/custom_control_win.h"
#include "platform/panel_win.h"
#include "window_test_support_win.h"

namespace {

using platform::Application;
using platform::Form;
using window_test::PostClick;
using window_test::ResultButton;

struct ModalCase {
  const char* name;
  int result;
};

class ModalResultTest : public testing::TestWithParam<ModalCase> {};

// The click arrives through the message queue from another thread while the modal loop runs.
TEST_P(ModalResultTest, ModalLoopReturnsTheResultThatTheButtonSets) {
  Application app;
  Form* main = app.CreateForm<Form>();
  main->Show();
  Form* dialog = platform::BuildForm<Form>(main);
  auto* button = new ResultButton(dialog, dialog, GetParam().result);
  // The windows have to be created on this thread, since Windows delivers a window's messages to
  // the thread that created it. The worker then needs only the raw handle and never touches the
  // form objects. A click posted before ShowModal starts simply waits in the queue.
  dialog->HandleNeeded();
  HWND target = button->Handle();
  std::thread clicker([target] { PostClick(target); });
  const int result = dialog->ShowModal();
  clicker.join();
  EXPECT_EQ(result, GetParam().result);
  EXPECT_FALSE(dialog->Visible());
  EXPECT_FALSE(IsWindowVisible(dialog->WindowHandle()));
  // The main form was disabled during the loop and is enabled again.
  EXPECT_TRUE(IsWindowEnabled(main->WindowHandle()));
}

INSTANTIATE_TEST_SUITE_P(Results,
                         ModalResultTest,
                         testing::Values(ModalCase{"Ok", platform::mrOk},
                                         ModalCase{"Yes", platform::mrYes},
                                         ModalCase{"OwnValue", 42}),
                         [](const testing::TestParamInfo<ModalCase>& info) { return info.param.name; });

// Counts the frames it paints.
class CountingControl : public platform::CustomControl {
 public:
  using CustomControl::CustomControl;
  int paints = 0;

 protected:
  void Paint() override { ++paints; }
};

// A window's first frame does not wait until the queue is empty: what a worker sends the main thread (a
// slide's steps) comes before painting.
TEST(FormTest, ATopLevelFormIsPaintedWhenShowReturns) {
  Application app;
  Form* form = app.CreateForm<Form>();
  form->SetBounds(0, 0, 300, 200);
  auto* inner = new CountingControl(form);
  inner->SetBounds(10, 10, 100, 80);
  inner->SetParent(form);
  form->Show();
  // No message loop has run since Show, so this paint must have happened inside Show itself, and
  // only once. The empty update regions below confirm that no further paint is pending.
  EXPECT_EQ(inner->paints, 1);
  EXPECT_FALSE(GetUpdateRect(form->WindowHandle(), nullptr, FALSE));
  EXPECT_FALSE(GetUpdateRect(inner->WindowHandle(), nullptr, FALSE));
}

TEST(FormTest, CloseQueryRefusingKeepsTheModalLoopRunning) {
  Application app;
  Form* dialog = app.CreateForm<Form>();
  auto* button = new ResultButton(dialog, dialog, platform::mrOk);
  int queries = 0;
  // The first query evaluates 1 > 1 and refuses, the second 2 > 1 and allows. That is why two
  // clicks are posted: had the refusal ended the loop, queries would have stopped at 1.
  dialog->OnCloseQuery = [&](Form&, bool& can_close) { can_close = ++queries > 1; };
  dialog->HandleNeeded();
  HWND target = button->Handle();
  std::thread clicker([target] {
    PostClick(target);
    PostClick(target);
  });
  const int result = dialog->ShowModal();
  clicker.join();
  EXPECT_EQ(queries, 2);
  EXPECT_EQ(result, platform::mrOk);
}

TEST(FormTest, ClosingAModalFormGivesCancel) {
  Application app;
  Form* dialog = app.CreateForm<Form>();
  dialog->HandleNeeded();
  // Posted before the loop exists and handled once ShowModal runs, so no second thread is needed.
  // The window must already have been created to have a queue address.
  PostMessageW(dialog->WindowHandle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(dialog->ShowModal(), platform::mrCancel);
}

TEST(FormTest, CloseQueryDecidesWhetherAFormCloses) {
  Application app;
  app.CreateForm<Form>();  // the main form; closing the second one must not end the application
  Form* form = app.CreateForm<Form>();
  bool allow = false;
  form->OnCloseQuery = [&](Form&, bool& can_close) { can_close = allow; };
  form->Show();
  form->Close();
  EXPECT_TRUE(form->Visible());
  allow = true;
  form->Close();
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(app.Terminated());
}

TEST(FormTest, CloseActionFreeReleasesTheFormAfterQueuedMessages) {
  Application app;
  app.CreateForm<Form>();
  Form* form = app.CreateForm<Form>();
  form->OnClose = [](Form&, platform::CloseAction& action) { action = platform::CloseAction::Free; };
  form->Show();
  // Watches the form without keeping it alive, so Get turns null once the form is destroyed. The
  // window handle is saved as well, because the form cannot be asked for it afterwards.
  auto weak = form->MakeWeak(form);
  HWND hwnd = form->WindowHandle();
  form->Close();
  // Close must not destroy the form at once, since the call is still running inside it. The
  // release happens when ProcessMessages runs.
  EXPECT_NE(weak.Get(), nullptr);
  app.ProcessMessages();
  EXPECT_EQ(weak.Get(), nullptr);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(app.Forms().size(), 1u);
}

TEST(FormTest, ClosingTheMainFormEndsTheMessageLoop) {
  Application app;
  Form* main = app.CreateForm<Form>();
  // Nothing here calls Show, so Run has to show the main form itself for this handler to fire.
  // Otherwise the loop would never get its WM_CLOSE.
  main->OnShow = [](Form& f) { PostMessageW(f.WindowHandle(), WM_CLOSE, 0, 0); };
  app.Run();
  EXPECT_TRUE(app.Terminated());
}

// A form whose construction places a client-aligned panel and records what alignment did meanwhile.
class BuiltForm : public Form {
 public:
  explicit BuiltForm(platform::Component* owner) : Form(owner) {
    SetClientSize(300, 200);
    SetPadding({5, 5, 5, 5});
    panel = new platform::Panel(this);
    panel->SetParent(this);
    // Bounds that alignment would never produce, so a layout pass during construction would be
    // noticed.
    panel->SetBounds(1, 2, 3, 4);
    panel->SetAlign(platform::Align::Client);
    bounds_at_end_of_constructor = panel->BoundsRect();
    aligns_during_construction = aligns;
    loading_during_construction = panel->IsLoading();
  }
  platform::Panel* panel = nullptr;
  platform::Rect bounds_at_end_of_constructor;
  int aligns = 0;
  // Starts at -1 so that the expected 0 can only come from the constructor body, which runs after
  // these initialisers.
  int aligns_during_construction = -1;
  int loaded = 0;
  bool loading_during_construction = false;

 protected:
  // Calls made in BuiltForm's constructor body already reach this override, so a layout started
  // there would be counted.
  void AlignControls(platform::Rect& rect) override {
    ++aligns;
    Form::AlignControls(rect);
  }
  void Loaded() override {
    ++loaded;
    Form::Loaded();
  }
};

TEST(FormTest, BeingBuiltSuppressesLayoutUntilTheLoadedNotification) {
  Application app;
  int created = 0;
  // Created directly and not through CreateForm, which would finish the build. This leaves the
  // form in its loading state until FinishBuild, and OnCreate can still be attached in time.
  auto* form = new BuiltForm(&app);
  form->OnCreate = [&](Form&) { ++created; };
  EXPECT_TRUE(form->loading_during_construction);
  EXPECT_EQ(form->aligns_during_construction, 0);
  EXPECT_EQ(form->bounds_at_end_of_constructor, platform::Rect::FromSize(1, 2, 3, 4));
  EXPECT_FALSE(form->HandleAllocated());
  form->FinishBuild();
  EXPECT_EQ(form->loaded, 1);
  EXPECT_EQ(created, 1);
  EXPECT_FALSE(form->IsLoading());
  EXPECT_FALSE(form->panel->IsLoading());
  EXPECT_GE(form->aligns, 1);
  // The 300 x 200 client area less 5 of padding on each side leaves 290 x 190 at (5, 5).
  EXPECT_EQ(form->panel->BoundsRect(), platform::Rect::FromSize(5, 5, 290, 190));
  form->Show();  // showing does not build again
  EXPECT_EQ(form->loaded, 1);
  EXPECT_EQ(created, 1);
}

TEST(FormTest, ShowingAFormThatWasNotFinishedFinishesItsBuild) {
  Application app;
  auto* form = new BuiltForm(&app);
  form->Show();
  EXPECT_EQ(form->loaded, 1);
  EXPECT_EQ(form->panel->Width(), form->ClientWidth() - 10);
}

TEST(FormTest, LayeredAttributesFollowAlphaBlendAndTransparentColour) {
  Application app;
  Form* form = app.CreateForm<Form>();
  form->SetAlphaBlend(true);
  form->SetAlphaBlendValue(200);
  form->Show();
  HWND hwnd = form->WindowHandle();
  ASSERT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  // This call succeeds only after the layered attributes have been set, so the extended style bit
  // alone would not be enough.
  ASSERT_TRUE(GetLayeredWindowAttributes(hwnd, &key, &alpha, &flags));
  EXPECT_EQ(alpha, 200);
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
  form->SetTransparentColorValue(0x00FF00FF);
  form->SetTransparentColor(true);
  ASSERT_TRUE(GetLayeredWindowAttributes(hwnd, &key, &alpha, &flags));
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA | LWA_COLORKEY));
  EXPECT_EQ(key, 0x00FF00FFu);
  form->SetAlphaBlend(false);
  form->SetTransparentColor(false);
  // The layered style may go only when both features are off, since either one needs it.
  EXPECT_FALSE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
}

struct BorderCase {
  const char* name;
  platform::BorderStyle style;
  DWORD present;
  DWORD absent;
  DWORD ex_present;
};

class BorderStyleTest : public testing::TestWithParam<BorderCase> {};

TEST_P(BorderStyleTest, WindowStylesMatchTheBorderStyle) {
  Application app;
  Form* form = app.CreateForm<Form>();
  form->SetBorderStyle(GetParam().style);
  HWND hwnd = form->Handle();
  const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  const DWORD ex = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
  // Compared with the whole mask and not just with zero, because WS_CAPTION consists of two bits
  // and one of them alone would pass a simple test.
  EXPECT_EQ(style & GetParam().present, GetParam().present);
  EXPECT_EQ(style & GetParam().absent, 0u);
  EXPECT_EQ(ex & GetParam().ex_present, GetParam().ex_present);
  // Changing the style of an existing window gives the same bits.
  form->SetBorderStyle(platform::BorderStyle::None);
  // Going through None first makes this a real change for the other styles. The check reads the
  // same hwnd, so the style has to be changed in place; a recreated window would leave this handle
  // invalid.
  form->SetBorderStyle(GetParam().style);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & (GetParam().present | GetParam().absent),
            GetParam().present);
}

INSTANTIATE_TEST_SUITE_P(
    Styles,
    BorderStyleTest,
    testing::Values(
        BorderCase{"None", platform::BorderStyle::None, WS_POPUP, WS_CAPTION | WS_THICKFRAME, 0},
        BorderCase{"Single", platform::BorderStyle::Single, WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, WS_THICKFRAME, 0},
        BorderCase{"Sizeable", platform::BorderStyle::Sizeable, WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX, 0, 0},
        BorderCase{"Dialog", platform::BorderStyle::Dialog, WS_CAPTION | WS_SYSMENU,
                   WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_EX_DLGMODALFRAME},
        BorderCase{"ToolWindow", platform::BorderStyle::ToolWindow, WS_CAPTION, WS_THICKFRAME, WS_EX_TOOLWINDOW},
        BorderCase{"SizeToolWin", platform::BorderStyle::SizeToolWin, WS_CAPTION | WS_THICKFRAME, 0, WS_EX_TOOLWINDOW}),
    [](const testing::TestParamInfo<BorderCase>& info) { return info.param.name; });

TEST(FormTest, ClientSizeStayOnTopAndSizeLimitsReachTheWindow) {
  Application app;
  Form* form = app.CreateForm<Form>();
  form->SetClientSize(333, 222);
  form->SetFormStyle(platform::FormStyle::StayOnTop);
  // In order: minimum width and height, then maximum width and height.
  form->SetConstraints({200, 150, 600, 500});
  form->Show();
  RECT client{};
  GetClientRect(form->WindowHandle(), &client);
  EXPECT_EQ(client.right, 333);
  EXPECT_EQ(client.bottom, 222);
  EXPECT_TRUE(GetWindowLongW(form->WindowHandle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  MINMAXINFO info{};
  SendMessageW(form->WindowHandle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 200);
  EXPECT_EQ(info.ptMinTrackSize.y, 150);
  EXPECT_EQ(info.ptMaxTrackSize.x, 600);
  EXPECT_EQ(info.ptMaxTrackSize.y, 500);
  // Both limits act in one call: 1000 is cut to the maximum 600 and 50 is raised to the minimum
  // 150.
  form->SetBounds(0, 0, 1000, 50);
  EXPECT_EQ(form->Width(), 600);
  EXPECT_EQ(form->Height(), 150);
}

TEST(FormTest, ScreenCenterPlacesTheFormInTheMiddleOfTheWorkArea) {
  Application app;
  Form* form = app.CreateForm<Form>();
  form->SetBounds(0, 0, 300, 200);
  form->SetPosition(platform::FormPosition::ScreenCenter);
  form->Show();
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  RECT r{};
  GetWindowRect(form->WindowHandle(), &r);
  // With a work area of 1920 x 1040 at the origin, the form lands at (810, 420). The work area
  // leaves out the taskbar, so its own left and top must be added.
  EXPECT_EQ(r.left, work.left + (work.right - work.left - 300) / 2);
  EXPECT_EQ(r.top, work.top + (work.bottom - work.top - 200) / 2);
}

TEST(FormTest, MainFormCenterCentresOverTheMainForm) {
  Application app;
  Form* main = app.CreateForm<Form>();
  main->SetBounds(100, 50, 734, 400);
  Form* second = app.CreateForm<Form>();
  second->SetBounds(0, 0, 300, 100);
  second->SetPosition(platform::FormPosition::MainFormCenter);
  second->Show();
  // 100 + (734 - 300) / 2 = 317 across and 50 + (400 - 100) / 2 = 200 down. The main form is never
  // shown, so its bounds alone must be enough.
  EXPECT_EQ(second->Left(), 317);
  EXPECT_EQ(second->Top(), 200);
}

}  // namespace

namespace {

TEST(FormTest, FreeingTheMainFormEndsTheApplication) {
  Application app;
  Form* main = app.CreateForm<Form>();
  Form* other = app.CreateForm<Form>();
  delete other;
  EXPECT_FALSE(app.Terminated());
  delete main;
  EXPECT_TRUE(app.Terminated());
  // The application must drop its pointer when the form is deleted from outside, or it would be
  // left dangling.
  EXPECT_EQ(app.MainForm(), nullptr);
}

TEST(FormTest, FormOwnedByAFormIsAnOwnedWindowOfIt) {
  Application app;
  Form* main = app.CreateForm<Form>();
  main->Show();
  Form* dialog = platform::BuildForm<Form>(main);
  // Handle creates the dialog's window. Windows keeps an owned window above its owner, so a dialog
  // cannot slip behind the form it belongs to.
  EXPECT_EQ(GetWindow(dialog->Handle(), GW_OWNER), main->WindowHandle());
}

}  // namespace

namespace {

class FailingBuild : public Form {
 public:
  using Form::Form;

 protected:
  void Loaded() override {
    // The base step runs first, so the exception strikes a form that is almost completely built.
    Form::Loaded();
    throw std::runtime_error("layout failed");
  }
};

TEST(FormTest, FormWhoseBuildFailsIsFreedAndLeavesTheList) {
  Application app;
  app.CreateForm<Form>();
  // The caller never receives a pointer, so CreateForm itself has to free the half-built form.
  // Both the form list and the component count must be back to the main form alone.
  EXPECT_THROW(app.CreateForm<FailingBuild>(), std::runtime_error);
  EXPECT_EQ(app.Forms().size(), 1u);
  EXPECT_EQ(app.ComponentCount(), 1);
}

}  // namespace
