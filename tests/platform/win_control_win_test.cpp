/*
 * Builds real forms and panels and compares what the control objects report with what Windows says
 * about their windows. A panel gets an owner in its constructor and a place on screen through
 * SetParent; the two may differ, and either can free it, which is why panels made with new are
 * mostly not deleted here. Windows come into being when a form is shown or a handle is asked for.
 * Messages are then sent or posted to drive resizing, DPI changes and keys, with the Application
 * processing the posted ones.
 */
#include "platform/win_control_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application_win.h"
#include "platform/custom_control_win.h"
#include "platform/panel_win.h"
#include "window_test_support_win.h"

namespace {

using platform::Align;
using platform::Application;
using platform::Form;
using platform::Panel;
using platform::Rect;

// Journals its destruction and whether its window still existed then.
class JournalPanel : public Panel {
 public:
  JournalPanel(platform::Component* owner,
               platform::WinControl* parent,
               std::wstring label,
               std::vector<std::wstring>* journal)
      : Panel(owner), label_(std::move(label)), journal_(journal) {
    SetParent(parent);
  }
  // The entry is written in the derived destructor's body, before the base destructors run, so
  // "with window" means the window outlives this part of the object.
  ~JournalPanel() override { journal_->push_back(label_ + (WindowHandle() ? L" with window" : L" without window")); }

 private:
  std::wstring label_;
  // Not owned. The journal has to outlive the panel, which writes to it while being destroyed.
  std::vector<std::wstring>* journal_;
};

TEST(WinControlTest, FreeingAFormFreesWhatItOwnsInOrderAndDestroysTheWindows) {
  Application app;
  std::vector<std::wstring> journal;
  Form* form = app.CreateForm<Form>();
  auto* a = new JournalPanel(form, form, L"a", &journal);
  // Owned by the form but placed on a, so it could be freed through either; the journal shows that
  // this happens once, before a goes.
  auto* a1 = new JournalPanel(form, a, L"a1", &journal);
  new JournalPanel(form, form, L"b", &journal);
  // Owned by nobody, placed on a: it goes with its parent.
  new JournalPanel(nullptr, a, L"loose", &journal);
  form->Show();
  // The handles are copied out now because the control objects no longer exist after the delete.
  std::vector<HWND> windows{form->WindowHandle(), a->WindowHandle(), a1->WindowHandle()};
  delete form;
  // The loose child is freed by its parent's base destructor, after a's own destructor body.
  EXPECT_EQ(journal,
            (std::vector<std::wstring>{L"b with window", L"a1 with window", L"a with window", L"loose with window"}));
  for (HWND hwnd : windows)
    EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(app.Forms().empty());
}

TEST(WinControlTest, WindowsAreCreatedOnlyWhenNeededAndOnlyOursAreFound) {
  Application app;
  Form* form = app.CreateForm<Form>();
  auto* panel = new Panel(form);
  panel->SetParent(form);
  EXPECT_FALSE(panel->HandleAllocated());
  // Asking for the handle creates the window on demand. A child window needs a parent window, so
  // the form's is created as well, although the form was never shown.
  HWND hwnd = panel->Handle();
  EXPECT_TRUE(form->HandleAllocated());
  EXPECT_EQ(GetParent(hwnd), form->WindowHandle());
  EXPECT_EQ(platform::WinControl::FromHandle(hwnd), panel);
  // A plain system window inside the form. FromHandle must answer null for it and not mistake it
  // for a control.
  HWND foreign =
      CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, form->WindowHandle(), nullptr, nullptr, nullptr);
  ASSERT_NE(foreign, nullptr);
  EXPECT_EQ(platform::WinControl::FromHandle(foreign), nullptr);
  DestroyWindow(foreign);
}

TEST(WinControlTest, HiddenControlWaitingToBeShownGetsItsWindowsWhenShownWithWhatWasSetMeanwhile) {
  Application app;
  Form* form = app.CreateForm<Form>();
  form->SetBounds(0, 0, 300, 200);
  auto* page = new Panel(form);
  // Set, together with the hiding, before the panel is placed on the form, so it is already
  // waiting when the form's windows are made.
  page->SetWindowWhenShown(true);
  page->SetVisible(false);
  page->SetParent(form);
  auto* inner = new Panel(form);
  // Visible in its own right, but without a window as long as its parent has none.
  inner->SetParent(page);
  // A hidden control that does not wait is made with its parent, as before.
  auto* plain = new Panel(form);
  plain->SetVisible(false);
  plain->SetParent(form);
  form->Show();
  ASSERT_TRUE(form->HandleAllocated());
  EXPECT_TRUE(plain->HandleAllocated());
  EXPECT_FALSE(page->HandleAllocated());
  EXPECT_FALSE(inner->HandleAllocated());

  // Set while there is no window; the window made later has all of it.
  page->SetBounds(10, 20, 120, 80);
  page->SetEnabled(false);
  inner->SetBounds(5, 6, 30, 40);
  // Showing the page creates its window and that of the panel inside it, then applies the bounds
  // and enabled state stored meanwhile.
  page->SetVisible(true);
  ASSERT_TRUE(page->HandleAllocated());
  ASSERT_TRUE(inner->HandleAllocated());
  EXPECT_EQ(GetParent(page->WindowHandle()), form->WindowHandle());
  EXPECT_EQ(GetParent(inner->WindowHandle()), page->WindowHandle());
  EXPECT_TRUE(IsWindowVisible(page->WindowHandle()));
  EXPECT_TRUE(IsWindowVisible(inner->WindowHandle()));
  EXPECT_FALSE(IsWindowEnabled(page->WindowHandle()));
  // SetBounds takes left, top, width and height, while Rect holds edges: 10+120 = 130 and 20+80 =
  // 100.
  EXPECT_EQ(window_test::WindowRectInParent(page->WindowHandle()), (Rect{10, 20, 130, 100}));
  EXPECT_EQ(window_test::WindowRectInParent(inner->WindowHandle()), (Rect{5, 6, 35, 46}));

  // Hidden again, it keeps its window; asked for, a waiting window is made at once.
  page->SetVisible(false);
  EXPECT_TRUE(page->HandleAllocated());
  EXPECT_FALSE(IsWindowVisible(page->WindowHandle()));
  auto* later = new Panel(form);
  later->SetWindowWhenShown(true);
  later->SetVisible(false);
  later->SetParent(form);
  EXPECT_FALSE(later->HandleAllocated());
  // Asking for the handle forces the window into being but does not show it.
  HWND asked = later->Handle();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(GetParent(asked), form->WindowHandle());
  EXPECT_FALSE(IsWindowVisible(asked));
}

TEST(WinControlTest, LifetimeTokenFailsOnceTheControlIsFreed) {
  Application app;
  Form* form = app.CreateForm<Form>();
  auto* panel = new Panel(form);
  auto weak = panel->MakeWeak(panel);
  EXPECT_EQ(weak.Get(), panel);
  delete panel;
  EXPECT_EQ(weak.Get(), nullptr);
  // Deleting the panel directly also takes it off its parent's list, so the form is not left with
  // a dangling child.
  EXPECT_EQ(form->ControlCount(), 0);
}

// The window rectangles of the aligned children, as the system has them, after showing and resizing.
TEST(WinControlTest, AlignedChildWindowsFollowMarginsPaddingAndResizes) {
  Application app;
  Form* form = app.CreateForm<Form>();
  form->SetBorderStyle(platform::BorderStyle::None);
  form->SetBounds(0, 0, 400, 300);
  form->SetPadding({10, 10, 10, 10});
  auto add = [&](Align align, int w, int h) {
    auto* p = new Panel(form);
    p->SetParent(form);
    // Only the size across the docked edge matters, such as the height of a top panel. Alignment
    // works out the rest, so the callers pass 0 for it.
    p->SetBounds(0, 0, w, h);
    p->SetAlignWithMargins(true);
    p->SetMargins({2, 3, 4, 5});
    p->SetAlign(align);
    return p;
  };
  // Top and bottom span the full width inside the padding; left and right share the height between
  // them, and the client panel takes what remains.
  Panel* top = add(Align::Top, 0, 40);
  Panel* bottom = add(Align::Bottom, 0, 30);
  Panel* left = add(Align::Left, 50, 0);
  Panel* right = add(Align::Right, 60, 0);
  Panel* client = add(Align::Client, 0, 0);
  auto* corner = new Panel(form);
  corner->SetParent(form);
  corner->SetBounds(350, 260, 20, 10);
  // Anchored right and bottom only, the panel keeps its distance from those edges: 400-370 = 30
  // and 300-270 = 30.
  corner->SetAnchors(platform::AnchorRight | platform::AnchorBottom);
  form->Show();
  using window_test::WindowRectInParent;
  // Area inside padding: (10,10)-(390,290). Top takes 3+40+5 = 48, bottom 3+30+5 = 38; left takes
  // 2+50+4 = 56, right 56 too.
  EXPECT_EQ(WindowRectInParent(top->WindowHandle()), Rect::FromSize(12, 13, 374, 40));
  EXPECT_EQ(WindowRectInParent(bottom->WindowHandle()), Rect::FromSize(12, 255, 374, 30));
  // Top ends at 10+48 = 58 and bottom begins at 290-38 = 252. With margins of 3 and 5 the panel
  // runs from 61 to 247, a height of 186.
  EXPECT_EQ(WindowRectInParent(left->WindowHandle()), Rect::FromSize(12, 61, 50, 186));
  EXPECT_EQ(WindowRectInParent(right->WindowHandle()), Rect::FromSize(326, 61, 60, 186));
  // The left edge is 10+56+2 = 68. The right panel takes 2+60+4 = 66, so the right edge is
  // 390-66-4 = 320 and the width 252.
  EXPECT_EQ(WindowRectInParent(client->WindowHandle()), Rect::FromSize(68, 61, 252, 186));

  // Resized through the system and not through the form, so the form has to learn its new size
  // from the window messages. The extra 100 by 50 goes to the client panel, and the anchored
  // corner moves by the same amounts.
  SetWindowPos(form->WindowHandle(), nullptr, 0, 0, 500, 350, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(form->Width(), 500);
  EXPECT_EQ(WindowRectInParent(client->WindowHandle()), Rect::FromSize(68, 61, 352, 236));
  EXPECT_EQ(WindowRectInParent(corner->WindowHandle()), Rect::FromSize(450, 310, 20, 10));
  // Hiding an aligned child gives its space to the others.
  top->Hide();
  // The 48 units top had taken return: the client panel starts at 10+3 = 13 and grows from 236 to
  // 284.
  EXPECT_EQ(WindowRectInParent(client->WindowHandle()), Rect::FromSize(68, 13, 352, 284));
}

// The panel's colour at its centre and the form's colour in the padding, read from the screen.
TEST(WinControlTest, PanelPaintsItsColourInsideTheFormsPadding) {
  Application app;
  Form* form = app.CreateForm<Form>();
  form->SetBorderStyle(platform::BorderStyle::None);
  // Kept above ordinary windows, because a window covering the form would change the pixels read
  // below.
  form->SetFormStyle(platform::FormStyle::StayOnTop);
  form->SetBounds(20, 20, 200, 150);  // clear of the other pixel test's window
  form->SetColor(0x00FFFFFF);
  form->SetPadding({20, 20, 20, 20});
  auto* panel = new Panel(form);
  panel->SetParent(form);
  panel->SetAlign(Align::Client);
  panel->SetBevelOuter(platform::Bevel::None);
  panel->SetColor(0x00336699);
  form->Show();
  // UpdateWindow paints at once. Without it the paint could still be pending when the pixels are
  // read.
  UpdateWindow(form->WindowHandle());
  UpdateWindow(panel->WindowHandle());
  HDC dc = GetDC(form->WindowHandle());
  // The centre of the 200 by 150 form lies on the panel, while (5,5) falls within the 20 wide
  // padding.
  const COLORREF inside = GetPixel(dc, 100, 75);
  const COLORREF padding = GetPixel(dc, 5, 5);
  ReleaseDC(form->WindowHandle(), dc);
  EXPECT_EQ(inside, 0x00336699u);
  EXPECT_EQ(padding, 0x00FFFFFFu);
}

// Other test processes share the display and may hold the system focus, so the checks read the form's
// active control, which the focus moves set whether or not the system lets the window take the focus.
TEST(WinControlTest, TabMovesTheFocusAlongTabStopsInTabOrder) {
  Application app;
  Form* form = app.CreateForm<Form>();
  std::vector<platform::WinControl*> controls;
  for (int i = 0; i < 3; ++i) {
    auto* p = new Panel(form);
    p->SetParent(form);
    p->SetBounds(10, 10 + 40 * i, 50, 30);
    p->SetTabStop(i != 1);
    controls.push_back(p);
  }
  form->Show();
  controls[0]->SetFocus();
  EXPECT_EQ(form->ActiveControl(), controls[0]);
  // Posted, not sent, so the key passes through the application's message loop as a typed one
  // would. A sent message would go straight to the window procedure.
  PostMessageW(controls[0]->WindowHandle(), WM_KEYDOWN, VK_TAB, 0);
  app.ProcessMessages();
  EXPECT_EQ(form->ActiveControl(), controls[2]);  // the middle one is not a tab stop
  // The order is now 2, 0, 1, so Tab from the moved control leads to controls[0].
  controls[2]->SetTabOrder(0);
  EXPECT_EQ(controls[2]->TabOrder(), 0);
  PostMessageW(controls[2]->WindowHandle(), WM_KEYDOWN, VK_TAB, 0);
  app.ProcessMessages();
  EXPECT_EQ(form->ActiveControl(), controls[0]);
  controls[1]->SetEnabled(false);
  // Made a tab stop so that being disabled is the one reason left to skip it. The search then
  // wraps round to controls[2], first in the order.
  controls[1]->SetTabStop(true);
  PostMessageW(controls[0]->WindowHandle(), WM_KEYDOWN, VK_TAB, 0);
  app.ProcessMessages();
  EXPECT_EQ(form->ActiveControl(), controls[2]);  // a disabled control is skipped
}

// A control that keeps the Tab key for itself, as controls with focus flags do.
class TabKeeper : public Panel {
 public:
  using Panel::Panel;
  int tabs_seen = 0;

 protected:
  // Returning false declines the key for focus navigation, so it goes on to KeyDown. Other keys
  // keep the panel's usual handling.
  bool DialogKey(WORD key, platform::ShiftState shift) override {
    if (key == VK_TAB)
      return false;
    return Panel::DialogKey(key, shift);
  }
  void KeyDown(WORD& key, platform::ShiftState shift) override {
    if (key == VK_TAB)
      ++tabs_seen;
    Panel::KeyDown(key, shift);
  }
};

TEST(WinControlTest, KeyKeptFromFocusNavigationReachesTheControl) {
  Application app;
  Form* form = app.CreateForm<Form>();
  auto* keeper = new TabKeeper(form);
  keeper->SetParent(form);
  keeper->SetTabStop(true);
  // A second tab stop gives the focus somewhere to go; without it, an unmoved focus would prove
  // nothing.
  auto* other = new Panel(form);
  other->SetParent(form);
  other->SetTabStop(true);
  form->Show();
  keeper->SetFocus();
  PostMessageW(keeper->WindowHandle(), WM_KEYDOWN, VK_TAB, 0);
  app.ProcessMessages();
  EXPECT_EQ(keeper->tabs_seen, 1);
  EXPECT_EQ(form->ActiveControl(), keeper);
}

}  // namespace

namespace {

TEST(WinControlTest, AutoSizeReachesTheChildrensFarEdgesPlusPadding) {
  Application app;
  Form* form = app.CreateForm<Form>();
  auto* box = new Panel(form);
  box->SetParent(form);
  box->SetBevelOuter(platform::Bevel::None);
  box->SetPadding({0, 0, 7, 9});
  auto* child = new Panel(form);
  child->SetParent(box);
  child->SetBounds(10, 20, 30, 40);
  child->SetAlignWithMargins(true);
  child->SetMargins({0, 0, 3, 1});
  // Turned on after the child is in place, so the box has to size itself straight away: 50 wide
  // and 70 high.
  box->SetAutoSize(true);
  EXPECT_EQ(box->Width(), 10 + 30 + 3 + 7);
  EXPECT_EQ(box->Height(), 20 + 40 + 1 + 9);
  // The box follows a later change of its child too, without being asked, and becomes 80 wide.
  child->SetWidth(60);
  EXPECT_EQ(box->Width(), 10 + 60 + 3 + 7);
}

TEST(WinControlTest, DpiChangeScalesBoundsMarginsAndPaddingOfEveryControl) {
  Application app;
  Form* form = app.CreateForm<Form>();
  form->SetBorderStyle(platform::BorderStyle::None);
  form->SetBounds(0, 0, 400, 300);
  form->SetPadding({10, 10, 10, 10});
  auto* top = new Panel(form);
  top->SetParent(form);
  top->SetHeight(40);
  top->SetAlignWithMargins(true);
  top->SetMargins({2, 4, 2, 4});
  top->SetAlign(Align::Top);
  auto* free = new Panel(form);
  free->SetParent(form);
  free->SetBounds(100, 100, 50, 20);
  form->Show();
  // The starting DPI depends on the display, so the test doubles whatever it finds instead of
  // assuming a value.
  const int before = form->PixelsPerInch();
  RECT suggested{0, 0, 800, 600};
  // Sent, so scaling is finished when the call returns. The form takes the suggested rectangle as
  // its new bounds; the children and spacings are scaled by the factor of 2.
  SendMessageW(form->WindowHandle(), WM_DPICHANGED, MAKEWPARAM(before * 2, before * 2),
               reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(form->PixelsPerInch(), before * 2);
  EXPECT_EQ(form->Width(), 800);
  EXPECT_EQ(form->Padding(), (platform::Spacing{20, 20, 20, 20}));
  EXPECT_EQ(top->Margins(), (platform::Spacing{4, 8, 4, 8}));
  // Padding 20 plus margins 4 and 8 puts the corner at (24,28). The width is 800-2*20-2*4 = 752,
  // and the height doubles to 80.
  EXPECT_EQ(window_test::WindowRectInParent(top->WindowHandle()), Rect::FromSize(24, 28, 752, 80));
  EXPECT_EQ(free->BoundsRect(), Rect::FromSize(200, 200, 100, 40));
}

// The shape a dark overlay over a form takes: a borderless form placed on another, maximised, blended.
TEST(WinControlTest, FormWithAParentIsAMaximisedLayeredChildWindow) {
  Application app;
  Form* host = app.CreateForm<Form>();
  host->SetBorderStyle(platform::BorderStyle::None);
  host->SetBounds(0, 0, 300, 200);
  host->Show();
  // Built without an owner, so the parent set below is what ties its lifetime to the host.
  Form* overlay = platform::BuildForm<Form>(nullptr);
  overlay->SetBorderStyle(platform::BorderStyle::None);
  overlay->SetParent(host);
  overlay->SetWindowState(platform::WindowState::Maximized);
  overlay->SetAlphaBlend(true);
  overlay->SetAlphaBlendValue(150);
  overlay->Show();
  HWND hwnd = overlay->WindowHandle();
  EXPECT_EQ(GetParent(hwnd), host->WindowHandle());
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD);
  // Maximised inside a parent means filling the parent's client area, not the screen. The host has
  // no border, so that area is its full 300 by 200.
  EXPECT_EQ(window_test::WindowRectInParent(hwnd), Rect::FromSize(0, 0, 300, 200));
  BYTE alpha = 0;
  DWORD flags = 0;
  // This call fails on a window without layered attributes, so its success already shows that
  // blending was applied.
  ASSERT_TRUE(GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 150);
  delete host;  // the overlay goes with its parent
  EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace

namespace {

TEST(WinControlTest, ChildrenFollowTheirParentsColourAndFontUntilGivenTheirOwn) {
  Application app;
  Form* form = app.CreateForm<Form>();
  auto* child = new Panel(form);
  child->SetParent(form);
  // Colour following is requested here, while the font is followed without being asked for.
  child->SetParentColor(true);
  form->SetColor(0x00123456);
  platform::Font font = form->Font();
  font.SetName(L"Tahoma");
  font.SetHeight(-20);
  form->SetFont(font);
  EXPECT_EQ(child->Color(), 0x00123456u);
  EXPECT_EQ(child->Font().Name(), L"Tahoma");
  EXPECT_EQ(child->Font().Height(), -20);
  // Giving the child its own colour ends the following, so the form's next change must not reach
  // it.
  child->SetColor(0x00FF0000);
  EXPECT_FALSE(child->ParentColor());
  form->SetColor(0x00000000);
  EXPECT_EQ(child->Color(), 0x00FF0000u);
  // The copy starts from the inherited font, so Tahoma becomes part of the child's own font and
  // survives the form's return to the default.
  platform::Font own = child->Font();
  own.SetHeight(-9);
  child->SetFont(own);
  form->SetFont(platform::Font());
  EXPECT_EQ(child->Font().Height(), -9);
  EXPECT_EQ(child->Font().Name(), L"Tahoma");
}

}  // namespace

namespace {

TEST(WinControlTest, WindowCanvasDrawsOntoTheWindowOutsideAPaint) {
  Application app;
  Form* form = app.CreateForm<Form>();
  form->SetBorderStyle(platform::BorderStyle::None);
  form->SetFormStyle(platform::FormStyle::StayOnTop);
  form->SetBounds(300, 30, 120, 80);  // clear of the other pixel test's window
  auto* panel = new Panel(form);
  panel->SetParent(form);
  panel->SetAlign(Align::Client);
  form->Show();
  // Finishes the pending paint first; a later one would cover the rectangle drawn below.
  UpdateWindow(panel->WindowHandle());
  {
    platform::WindowCanvas window(*panel);
    window.Canvas().Brush().SetColor(0x0000C000);
    window.Canvas().FillRect(Rect::FromSize(10, 10, 20, 20));
  }
  HDC dc = GetDC(panel->WindowHandle());
  // The filled square spans 10 to 30 both ways, so (15,15) lies inside it and (50,50) outside.
  EXPECT_EQ(GetPixel(dc, 15, 15), 0x0000C000u);
  EXPECT_NE(GetPixel(dc, 50, 50), 0x0000C000u);
  ReleaseDC(panel->WindowHandle(), dc);
}

}  // namespace
