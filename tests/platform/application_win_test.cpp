/*
 * Runs an Application with real windows on the test thread and checks its list of forms, its error
 * report, its message dispatch and its hints. Most steps post a message or call the application
 * directly and then pump the queue, so handlers run as they would in the program's own loop. What
 * they did is collected through OnException and OnMessage or read from the windows. Only one
 * Application can exist at a time, so every test makes its own as a local and it is gone before
 * the next test starts.
 */
#include "platform/application_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/hint_window_win.h"
#include "platform/os_error.h"
#include "platform/panel_win.h"
#include "support/pump_win.h"
#include "window_test_support_win.h"

namespace {

using platform::Application;
using platform::Form;

TEST(ApplicationTest, FormsAreListedInCreationOrderAndTheFirstCreatedIsTheMainForm) {
  Application app;
  Form* first = app.CreateForm<Form>();
  Form* second = app.CreateForm<Form>();
  // Built outside CreateForm, this form still joins the list but cannot become the main form. The
  // test deletes it itself, while the first form is left to the application.
  Form* unowned = platform::BuildForm<Form>(nullptr);
  EXPECT_EQ(app.MainForm(), first);
  EXPECT_EQ(app.Forms(), (std::vector<Form*>{first, second, unowned}));
  delete second;
  EXPECT_EQ(app.Forms(), (std::vector<Form*>{first, unowned}));
  delete unowned;
}

TEST(ApplicationTest, OnlyOneApplicationObjectExists) {
  Application app;
  // The failed construction must not disturb the first object, which stays the current one.
  EXPECT_THROW(Application second, std::logic_error);
  EXPECT_EQ(Application::Current(), &app);
}

// A control whose handlers throw: the window procedure must pass the failure to the error report.
class ThrowingControl : public platform::CustomControl {
 public:
  using CustomControl::CustomControl;
  // Off at first, so that a test can let the window paint normally before it makes painting fail.
  bool throw_in_paint = false;

 protected:
  void Paint() override {
    if (throw_in_paint)
      throw platform::OsError(L"paint failed", 5);
  }
};

// One kind of exception and the text that the error report must give for it.
struct ThrowCase {
  const char* name;
  std::function<void()> thrower;
  std::wstring expected;
};

class ErrorReportTest : public testing::TestWithParam<ThrowCase> {};

TEST_P(ErrorReportTest, ExceptionInAHandlerReachesTheErrorReport) {
  Application app;
  std::vector<std::wstring> reports;
  app.OnException = [&](const std::wstring& message) { reports.push_back(message); };
  Form* form = app.CreateForm<Form>();
  auto* control = new ThrowingControl(form);
  control->SetParent(form);
  control->SetBounds(0, 0, 50, 50);
  control->SetControlStyle(platform::StyleCaptureMouse);
  // Copied out of the parameter so that the click handler holds its own callable.
  auto thrower = GetParam().thrower;
  control->OnClick = [thrower](platform::Control&) { thrower(); };
  form->Show();
  // The click is only queued here. The handler runs inside ProcessMessages, called from the window
  // procedure, so the exception has to be caught there and must not travel out through the
  // system's dispatch.
  window_test::PostClick(control->WindowHandle());
  app.ProcessMessages();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], GetParam().expected);
  // The window still works after the failure.
  EXPECT_TRUE(IsWindow(control->WindowHandle()));
}

// The platform error must keep its wide text, accented letter included, without the code 5 added
// to it. An int carries no message at all, so it gets the fixed text.
INSTANTIATE_TEST_SUITE_P(
    Kinds,
    ErrorReportTest,
    testing::Values(ThrowCase{"StandardException", [] { throw std::runtime_error("it broke"); }, L"it broke"},
                    ThrowCase{"PlatformError", [] { throw platform::OsError(L"Zugriff verweigert \u00e9", 5); },
                              L"Zugriff verweigert \u00e9"},
                    ThrowCase{"AnythingElse", [] { throw 42; }, L"Unknown error"}),
    [](const testing::TestParamInfo<ThrowCase>& info) { return info.param.name; });

TEST(ApplicationTest, ExceptionInPaintIsReportedAndThePaintEnds) {
  Application app;
  int reports = 0;
  app.OnException = [&](const std::wstring&) { ++reports; };
  Form* form = app.CreateForm<Form>();
  auto* control = new ThrowingControl(form);
  control->SetParent(form);
  control->SetBounds(0, 0, 50, 50);
  form->Show();
  // The first paint happens here without a failure, so the one report counted below belongs to the
  // paint asked for by Invalidate.
  app.ProcessMessages();
  control->throw_in_paint = true;
  control->Invalidate();
  app.ProcessMessages();  // would never return if the failed paint left the window invalid
  EXPECT_EQ(reports, 1);
  // Windows keeps sending WM_PAINT while a window has an update region. An empty one shows that
  // the failed paint was still ended properly.
  EXPECT_FALSE(GetUpdateRect(control->WindowHandle(), nullptr, FALSE));
}

TEST(ApplicationTest, ExceptionInTheMessageHookIsReportedAndTheLoopGoesOn) {
  Application app;
  std::vector<std::wstring> reports;
  app.OnException = [&](const std::wstring& m) { reports.push_back(m); };
  app.OnMessage = [](MSG& msg, bool&) {
    if (msg.message == WM_APP + 7)
      throw std::runtime_error("hook failed");
  };
  // A thread message has no window, so this exception arises in the hook and not in a window
  // procedure. It is a different path from the one the click handler tests, and it needs its own
  // catch.
  PostThreadMessageW(GetCurrentThreadId(), WM_APP + 7, 0, 0);
  app.ProcessMessages();
  EXPECT_EQ(reports, (std::vector<std::wstring>{L"hook failed"}));
}

TEST(ApplicationTest, ThreadMessagesAndMessagesForHiddenWindowsAreDispatched) {
  Application app;
  std::vector<UINT> thread_messages;
  app.OnMessage = [&](MSG& msg, bool&) {
    // A null window marks a thread message. The lower bound of WM_APP leaves out system messages
    // that happen to arrive.
    if (!msg.hwnd && msg.message >= WM_APP)
      thread_messages.push_back(msg.message);
  };
  // A hidden form records what reaches its window procedure.
  struct Recording : Form {
    using Form::Form;
    std::vector<UINT> received;
    LRESULT WndProc(UINT msg, WPARAM w, LPARAM l) override {
      if (msg >= WM_APP)
        received.push_back(msg);
      // Recorded messages still go on to the form, which needs the others to work as a window.
      return Form::WndProc(msg, w, l);
    }
  };
  auto* hidden = app.CreateForm<Recording>();
  // Fetched before the worker starts, so the window belongs to this thread and its messages arrive
  // in this thread's queue.
  HWND hwnd = hidden->Handle();
  const DWORD main_thread = GetCurrentThreadId();
  std::thread worker([&] {
    PostThreadMessageW(main_thread, WM_APP + 1, 0, 0);
    PostMessageW(hwnd, WM_APP + 2, 0, 0);
  });
  // Both messages must be in the queue before it is pumped; otherwise ProcessMessages could find
  // it empty and return too early.
  worker.join();
  app.ProcessMessages();
  EXPECT_FALSE(IsWindowVisible(hwnd));
  EXPECT_EQ(thread_messages, (std::vector<UINT>{WM_APP + 1}));
  EXPECT_EQ(hidden->received, (std::vector<UINT>{WM_APP + 2}));
}

// Adds nothing but its type, which lets dynamic_cast tell whether the application used the class
// it was given.
class DarkHint : public platform::HintWindow {
 public:
  using HintWindow::HintWindow;
};

TEST(ApplicationTest, HintIsShownInAWindowOfTheCurrentHintWindowClass) {
  Application app;
  Form* form = app.CreateForm<Form>();
  auto* panel = new platform::Panel(form);
  panel->SetParent(form);
  panel->SetHint(L"Removes the application & its data");
  panel->SetShowHint(true);
  form->Show();
  app.ActivateHint(panel, {100, 100});
  platform::HintWindow* plain = app.CurrentHintWindow();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(dynamic_cast<DarkHint*>(plain), nullptr);
  EXPECT_TRUE(IsWindowVisible(plain->WindowHandle()));
  // The expected size comes from the window's own calculation, with the screen width as the limit,
  // so the test does not depend on the font or the scaling.
  const platform::Rect expected = plain->CalcHintRect(GetSystemMetrics(SM_CXSCREEN), panel->Hint());
  RECT r{};
  GetWindowRect(plain->WindowHandle(), &r);
  EXPECT_EQ(r.right - r.left, expected.Width());
  EXPECT_EQ(r.bottom - r.top, expected.Height());
  EXPECT_EQ(r.left, 100);
  // The hint starts exactly at the given x but lies somewhere below the given y.
  EXPECT_GT(r.top, 100);
  // The hint window never takes the focus or the mouse.
  EXPECT_TRUE(GetWindowLongW(plain->WindowHandle(), GWL_EXSTYLE) & WS_EX_NOACTIVATE);
  // HTTRANSPARENT makes Windows look for another window of the same thread under the pointer, so
  // the hint does not get in the way of the control beneath it.
  EXPECT_EQ(SendMessageW(plain->WindowHandle(), WM_NCHITTEST, 0, MAKELPARAM(r.left + 1, r.top + 1)), HTTRANSPARENT);

  // The new class takes effect with the next hint, so the current window is asked for again
  // instead of using the earlier pointer.
  app.SetHintWindowClass<DarkHint>();
  app.ActivateHint(panel, {100, 100});
  EXPECT_NE(dynamic_cast<DarkHint*>(app.CurrentHintWindow()), nullptr);
  app.CancelHint();
  EXPECT_FALSE(IsWindowVisible(app.CurrentHintWindow()->WindowHandle()));
}

TEST(ApplicationTest, ControlWithoutAHintShowsNone) {
  Application app;
  Form* form = app.CreateForm<Form>();
  auto* panel = new platform::Panel(form);
  panel->SetParent(form);
  app.ActivateHint(panel, {10, 10});
  // No window is created at all, rather than one created and kept hidden.
  EXPECT_EQ(app.CurrentHintWindow(), nullptr);
}

}  // namespace

namespace {

// Resting the pointer on a control starts the hint pause; the hint appears once it has passed. The loop
// waits for the hint with a safety stop only, so the check holds on a slow machine too.
TEST(ApplicationTest, PointerRestingOnAControlWithAHintShowsItAfterThePause) {
  Application app;
  app.HintPause = 1;
  Form* form = app.CreateForm<Form>();
  form->SetBorderStyle(platform::BorderStyle::None);
  auto* panel = new platform::Panel(form);
  panel->SetParent(form);
  panel->SetAlign(platform::Align::Client);  // wherever the real pointer is, it finds this hint
  panel->SetHint(L"Resting here");
  panel->SetShowHint(true);
  auto* inner = new platform::Panel(form);  // no hint of its own: its parent's is shown
  inner->SetParent(panel);
  inner->SetBounds(10, 10, 20, 20);
  form->Show();
  PostMessageW(inner->WindowHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  // A timer without a window gets its number from the system, and its WM_TIMER arrives as a thread
  // message with a null window; the hook checks for both. The message also wakes the loop if no
  // hint ever comes.
  const UINT_PTR safety = SetTimer(nullptr, 0, 20000, nullptr);
  bool gave_up = false;
  auto shown = [&] { return app.CurrentHintWindow() && IsWindowVisible(app.CurrentHintWindow()->WindowHandle()); };
  app.OnMessage = [&](MSG& msg, bool&) {
    if (msg.message == WM_TIMER && !msg.hwnd && msg.wParam == safety)
      gave_up = true;
  };
  while (!shown() && !gave_up)
    app.HandleMessage();
  KillTimer(nullptr, safety);
  ASSERT_TRUE(shown());
  EXPECT_EQ(app.CurrentHintWindow()->Text(), L"Resting here");
  // A press hides it.
  PostMessageW(inner->WindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  // The press goes to the inner panel, which has no hint itself, and must still hide the one shown
  // for its parent.
  app.ProcessMessages();
  EXPECT_FALSE(IsWindowVisible(app.CurrentHintWindow()->WindowHandle()));
}

}  // namespace

namespace {

// A control whose hint changes under the resting pointer shows the new one after the pause, and one whose
// hint went takes down only its own: another control's hint stays.
TEST(ApplicationTest, AHintChangedUnderThePointerShowsAnewAndAnEmptiedOneLeavesOthersAlone) {
  Application app;
  app.HintPause = 1;
  // Long enough that the hint does not go away by itself while the test waits; a hidden hint then
  // means that HintChanged hid it.
  app.HintHidePause = 600000;
  Form* form = app.CreateForm<Form>();
  auto* list = new platform::Panel(form);
  list->SetParent(form);
  list->SetShowHint(true);
  auto* other = new platform::Panel(form);
  other->SetParent(form);
  other->SetHint(L"Another control's hint");
  other->SetShowHint(true);
  form->Show();
  // The text is compared as well as the visibility, because a window still showing the previous
  // hint would otherwise pass.
  const auto showing = [&](const std::wstring& text) {
    return testing_support::PumpUntil([&] {
      app.ProcessMessages();
      platform::HintWindow* tip = app.CurrentHintWindow();
      return tip && IsWindowVisible(tip->WindowHandle()) && tip->Text() == text;
    });
  };

  list->SetHint(L"The first line, whole");
  // The application is told of the change by this call. The old hint is hidden during it, and the
  // new one follows only after the pause.
  app.HintChanged(list);
  ASSERT_TRUE(showing(L"The first line, whole"));
  list->SetHint(L"The second line, whole");
  app.HintChanged(list);
  EXPECT_FALSE(IsWindowVisible(app.CurrentHintWindow()->WindowHandle()));  // the old text goes at once
  ASSERT_TRUE(showing(L"The second line, whole"));
  list->SetHint(L"");
  app.HintChanged(list);
  EXPECT_FALSE(IsWindowVisible(app.CurrentHintWindow()->WindowHandle()));

  // The pointer went on to the other control, whose hint shows; then the list's hint is emptied.
  app.ActivateHint(other, {100, 100});
  ASSERT_TRUE(showing(L"Another control's hint"));
  // The hint on show now belongs to the other panel, so a change on the list must leave it alone.
  // Hiding whatever is visible would fail here.
  app.HintChanged(list);
  EXPECT_TRUE(IsWindowVisible(app.CurrentHintWindow()->WindowHandle()));
  EXPECT_EQ(app.CurrentHintWindow()->Text(), L"Another control's hint");
}

}  // namespace
