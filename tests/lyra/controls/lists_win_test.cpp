#include "lyra/control_test_support_win.h"

#include "lyra/controls/lists_win.h"
#include "lyra/drawing/text_layout.h"
#include "lyra/fake_user_settings.h"
#include "lyra/forms/accessible_description.h"
#include "platform/application_win.h"
#include "support/pointer_win.h"

namespace control_test {
namespace {

using lyra::FXDarkSetting;
using lyra::FXLinearStringsList;

// Three wheel lines a notch, whatever the prefix's registry says; the previous settings come back after.
class WheelLines {
 public:
  WheelLines() {
    auto settings = std::make_shared<lyra::testing_support::FakeUserSettings>();
    settings->SetWheelScrollLines(L"3");
    lyra::SetCurrentUserSettings(settings);
  }
  ~WheelLines() { lyra::SetCurrentUserSettings(std::make_shared<lyra::testing_support::FakeUserSettings>()); }
};

// Makes DialogKey public, so a test can hand the list a key and a shift state without focus or a
// key message.
class TestList : public FXLinearStringsList {
 public:
  using FXLinearStringsList::DialogKey;
  using FXLinearStringsList::FXLinearStringsList;
};

// A strings list of `lines` items on a form, 438 x 200 like the wizard's, counting its events.
struct ListFixture {
  std::unique_ptr<platform::Form> form = MakeForm(520, 300);
  // The form is passed to the list as its owner, so the fixture holds a plain pointer and does not
  // delete it.
  TestList* list = nullptr;
  int selects = 0;
  int hovers = 0;

  explicit ListFixture(int lines) {
    list = new TestList(form.get());
    list->SetBounds(10, 10, 438, 200);
    list->SetParent(form.get());
    // The handlers capture this, so a fixture must stay where it was built. They are connected
    // before the items are assigned, so an event raised by filling the list would be counted too.
    list->OnItemSelect = [this](lyra::FXDrawList&) { ++selects; };
    list->OnItemHover = [this](lyra::FXDrawList&) { ++hovers; };
    std::vector<std::wstring> items;
    for (int i = 0; i < lines; ++i)
      items.push_back(L"process" + std::to_wstring(i) + L".exe");
    list->Items().Assign(items);
  }
  HWND Hwnd() const { return list->WindowHandle(); }
  void Send(UINT msg, WPARAM keys, int x, int y) { SendMessageW(Hwnd(), msg, keys, MAKELPARAM(x, y)); }
};

TEST(ListsWinTest, FullLineRowsLeaveTheBarStripAndSetTheRanges) {
  ListFixture f(5);
  EXPECT_EQ(f.list->ItemCount(), 5);
  // The items give up 12 pixels at the right and at the bottom, the latter even though the
  // horizontal bar is hidden here.
  EXPECT_EQ(f.list->ClientRect(), (TRect{0, 0, 426, 188}));
  const TRect expected[] = {{0, 0, 426, 40}, {0, 48, 426, 88}, {0, 192, 426, 232}};
  const int indices[] = {0, 1, 4};
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(f.list->ItemRect(indices[k]), expected[k]) << indices[k];
  // Content 232 high in a 200-pixel view: 32 beyond it and 100 of extra room.
  EXPECT_EQ(f.list->VerticalScrollbar().Max(), 132);
  EXPECT_TRUE(f.list->VerticalScrollbar().Visible());
  EXPECT_EQ(f.list->VerticalScrollbar().BoundsRect(), (TRect{426, 0, 438, 200}));
  EXPECT_EQ(f.list->HorizontalScrollbar().Max(), 0);
  EXPECT_FALSE(f.list->HorizontalScrollbar().Visible());
  // Item 4 starts at 192, below the client bottom of 188, while item 3 ends at 184 and fits.
  EXPECT_FALSE(f.list->ItemInBounds(4));
  EXPECT_TRUE(f.list->ItemInBounds(3));
}

TEST(ListsWinTest, ContentThatFitsKeepsTheBarsHidden) {
  ListFixture f(2);
  // Two rows end at 88, inside the view, and then no extra room is added either: Max is 0, not
  // 100.
  EXPECT_EQ(f.list->VerticalScrollbar().Max(), 0);
  EXPECT_FALSE(f.list->VerticalScrollbar().Visible());
  EXPECT_FALSE(f.list->HorizontalScrollbar().Visible());
}

TEST(ListsWinTest, PressesSelectAndDeselectOnlyWhenAllowed) {
  struct Case {
    const char* name;
    bool can_deselect;
    int y;
    int index;
    int selects;
  };
  const Case cases[] = {
      {"on item 1", false, 60, 1, 1},
      {"gap between rows without deselect", false, 44, 0, 0},
      {"gap between rows with deselect", true, 44, -1, 1},
  };
  for (const Case& c : cases) {
    ListFixture f(3);
    f.list->SetCanDeselect(c.can_deselect);
    // Setting the index from code raises no select event: the press on item 1 still counts one,
    // and the press in the gap without deselect counts none.
    f.list->SetItemIndex(0);
    f.Send(WM_MOUSEMOVE, 0, 100, c.y);
    f.Send(WM_LBUTTONDOWN, MK_LBUTTON, 100, c.y);
    f.Send(WM_LBUTTONUP, 0, 100, c.y);
    EXPECT_EQ(f.list->ItemIndex(), c.index) << c.name;
    EXPECT_EQ(f.selects, c.selects) << c.name;
  }
}

TEST(ListsWinTest, HoverFollowsTheMouseOverTheDrawnItems) {
  ListFixture f(3);
  f.Send(WM_MOUSEMOVE, 0, 30, 60);
  EXPECT_EQ(f.list->ItemIndexHover(), 1);
  // The local position is measured from the item's top left corner: 60 - 48 = 12.
  EXPECT_EQ(f.list->ItemHoverLocalPosition(), (lyra::TPoint{30, 12}));
  f.Send(WM_MOUSEMOVE, 0, 31, 61);
  EXPECT_EQ(f.hovers, 1);
  // Entering the gap clears the hovered index without an event, and the small move inside item 1
  // raised none either, so the count reaches 2 with item 2.
  f.Send(WM_MOUSEMOVE, 0, 30, 44);
  EXPECT_EQ(f.list->ItemIndexHover(), -1);
  f.Send(WM_MOUSEMOVE, 0, 30, 100);
  EXPECT_EQ(f.list->ItemIndexHover(), 2);
  EXPECT_EQ(f.hovers, 2);
}

TEST(ListsWinTest, NewLineCountDropsTheCurrentItemOnce) {
  ListFixture f(3);
  f.list->SetItemIndex(2);
  f.list->Items().Add(L"another.exe");
  EXPECT_EQ(f.list->ItemCount(), 4);
  EXPECT_EQ(f.list->ItemIndex(), -1);
  EXPECT_FALSE(f.list->ItemSelected(2));
  // Going from 3 to 4 lines raises one select event for the dropped item. Replacing a line keeps
  // the count, so nothing is dropped and no event follows.
  EXPECT_EQ(f.selects, 1);
  f.list->Items().Set(0, L"renamed.exe");
  EXPECT_EQ(f.selects, 1);
}

TEST(ListsWinTest, ArrowKeysMoveTheCurrentItemAndScrollItIntoView) {
  ListFixture f(5);
  struct Step {
    WORD key;
    int index;
    std::int64_t position;
  };
  // Item 4 (192..232) needs the view 44 lower to end at the client bottom (188); item 0 brings it back.
  const Step steps[] = {{VK_UP, -1, 0},   {VK_DOWN, 0, 0}, {VK_UP, 0, 0},    {VK_RIGHT, 1, 0},
                        {VK_DOWN, 2, 0},  {VK_DOWN, 3, 0}, {VK_DOWN, 4, 44}, {VK_DOWN, 4, 44},
                        {VK_LEFT, 3, 44}, {VK_UP, 2, 44},  {VK_UP, 1, 44},   {VK_UP, 0, 0}};
  // The keys go to one list, so index and position carry over from step to step. On the way up
  // item 1 sits at 48 - 44 = 4 and needs no scrolling, but item 0 would start at -44, so the view
  // returns to 0. DialogKey returns false whether or not the item moved, so its result says
  // nothing about the move.
  for (const Step& s : steps) {
    EXPECT_FALSE(f.list->DialogKey(s.key, 0)) << s.key;
    EXPECT_EQ(f.list->ItemIndex(), s.index);
    EXPECT_EQ(f.list->VerticalScrollbar().Position(), s.position) << s.index;
  }
}

TEST(ListsWinTest, WheelNotchesAccumulateIntoOneMovement) {
  WheelLines lines;
  struct Case {
    const char* name;
    int lines;
    int notches;
    int delta;
    std::int64_t start;
    std::int64_t end;
  };
  // 20 rows: 952 high, Max 852; 5 rows: Max 132.
  const Case cases[] = {
      {"three notches down", 20, 3, -WHEEL_DELTA, 0, 225},
      {"clamped at max", 5, 3, -WHEEL_DELTA, 0, 132},
      {"up from the middle", 20, 1, WHEEL_DELTA, 300, 225},
      {"clamped at zero", 20, 2, WHEEL_DELTA, 100, 0},
  };
  for (const Case& c : cases) {
    ListFixture f(c.lines);
    f.list->VerticalScrollbar().SetPosition(c.start);
    // A notch is worth 75 pixels here: three give 225, which five rows cut to 132, and one up from
    // 300 gives 225. The notches are sent back to back while the first movement is still running,
    // so each must add to the pending target, not to the position reached so far.
    for (int i = 0; i < c.notches; ++i)
      SendMessageW(f.Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, c.delta), MAKELPARAM(100, 100));
    EXPECT_TRUE(f.list->Scrolling()) << c.name;
    ASSERT_TRUE(PumpUntil([&] { return !f.list->Scrolling(); })) << c.name;
    EXPECT_EQ(f.list->VerticalScrollbar().Position(), c.end) << c.name;
    // The items follow the view.
    EXPECT_EQ(f.list->ItemDisplayRect(0).Top, -static_cast<int>(c.end)) << c.name;
  }
}

TEST(ListsWinTest, CtrlWheelIsLeftToTheWheelEvent) {
  WheelLines lines;
  ListFixture f(20);
  bool seen = false;
  f.list->OnMouseWheel = [&](platform::Control&, platform::ShiftState, int, platform::Point, bool& handled) {
    seen = true;
    handled = true;
  };
  // Without ctrl this notch would take the 20 rows 75 pixels down, so position 0 shows that the
  // list did not scroll as well as raising the event.
  SendMessageW(f.Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -WHEEL_DELTA), MAKELPARAM(100, 100));
  EXPECT_TRUE(seen);
  EXPECT_FALSE(f.list->Scrolling());
  EXPECT_EQ(f.list->VerticalScrollbar().Position(), 0);
}

TEST(ListsWinTest, DraggingTheListsBarScrollsTheItems) {
  ListFixture f(20);
  lyra::FXDrawListScrollBar& bar = f.list->VerticalScrollbar();
  HWND hwnd = bar.WindowHandle();
  // Gripping 20 below the top holds the 40-pixel thumb at its middle. Dragging from there to y 100
  // moves it 80 of the 160 pixels it can travel, which is half of 852, or 426.
  const int grip = bar.SliderRect().Top + 20;
  SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(6, grip));
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(6, grip));
  // Half-way along the 200-pixel track (thumb 40): (120 - 20) / 160 of Max 852.
  SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(6, 100));
  SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(6, 100));
  EXPECT_EQ(bar.Position(), 426);
  EXPECT_EQ(f.list->ItemDisplayRect(9).Top, 9 * 48 - 426);
}

TEST(ListsWinTest, ShiftArrowsGrowAndShrinkTheSelection) {
  ListFixture f(4);
  f.list->SetItemIndex(1);
  EXPECT_FALSE(f.list->DialogKey(VK_DOWN, platform::ShiftShift));
  EXPECT_FALSE(f.list->DialogKey(VK_DOWN, platform::ShiftShift));
  EXPECT_EQ(f.list->ItemIndex(), 3);
  // Item 3 lies at y 160 and item 1 at y 60, so equal colours mean that the item reached last is
  // drawn as selected, like the one the selection started from.
  const TColor selected = PixelOf(f.list->FrontBuffer(), 400, 160);
  EXPECT_EQ(Hex(selected), Hex(PixelOf(f.list->FrontBuffer(), 400, 60)));
  EXPECT_FALSE(f.list->DialogKey(VK_UP, platform::ShiftShift));
  EXPECT_EQ(f.list->ItemIndex(), 2);
  EXPECT_FALSE(f.list->ItemSelected(3));
  EXPECT_TRUE(f.list->ItemSelected(1));
  EXPECT_TRUE(f.list->ItemSelected(2));
  // The shrunk selection is drawn at once.
  EXPECT_EQ(Hex(PixelOf(f.list->FrontBuffer(), 400, 160)), Hex(PixelOf(f.list->FrontBuffer(), 400, 20)));
}

TEST(ListsWinTest, ThemeChangeRecoloursTheListAndItsBars) {
  // The guard is needed although the test switches to dark itself: its destructor puts the light
  // theme back, even when a check fails.
  ForcedTheme light(false);
  ListFixture f(5);
  lyra::ThemeManager().SetDarkThemeMode(FXDarkSetting::ForceDark);
  f.list->UpdateTheme(true);
  const lyra::FXCompleteColorSet& dark = lyra::ThemeManager().SystemColor();
  EXPECT_EQ(Hex(PixelOf(f.list->FrontBuffer(), 400, 20)), Hex(dark.BackGroundInterior));
  EXPECT_EQ(Hex(f.list->VerticalScrollbar().DrawColors().BackGround), Hex(dark.BackGround));
  EXPECT_EQ(Hex(f.list->VerticalScrollbar().DrawColors().ForeGround), "#767676");
}

// A form that builds its list during its own construction, as the wizard does: everything the list's
// setters and its bars' setters asked for while the form was being built holds once it is shown.
class FormBuildingAList : public platform::Form {
 public:
  FormBuildingAList() : platform::Form(nullptr) {
    SetBorderStyle(platform::BorderStyle::None);
    SetBounds(40, 40, 520, 300);
    SetColor(lyra::RGBColor(255, 255, 255));
    list = new FXLinearStringsList(this);
    list->SetBounds(0, 0, 400, 100);
    // Client alignment overrides the 400 x 100 bounds set just before. The test expects bars and
    // items laid out for the form's full 520 x 300.
    list->SetAlign(platform::Align::Client);
    list->SetParent(this);
    list->ItemMargins().SetAround(5);
    list->Items().Add(L"application.exe");
  }
  FXLinearStringsList* list = nullptr;
};

TEST(ListsWinTest, AListBuiltWithItsFormShowsItsItem) {
  ForcedTheme light(false);
  std::unique_ptr<FormBuildingAList> form(platform::BuildForm<FormBuildingAList>());
  form->Show();
  FXLinearStringsList& list = *form->list;
  // A default time point stands for a list that has not been drawn yet. Waiting for another value
  // keeps the pixel checks from reading the buffer too early.
  ASSERT_TRUE(PumpUntil([&] { return list.LastDraw() != std::chrono::steady_clock::time_point{}; }));
  EXPECT_EQ(list.HorizontalScrollbar().BoundsRect(), (TRect{0, 288, 520, 300}));
  EXPECT_EQ(list.VerticalScrollbar().BoundsRect(), (TRect{508, 0, 520, 300}));
  EXPECT_EQ(list.ClientRect(), (TRect{0, 0, 508, 288}));
  ASSERT_EQ(list.ItemRect(0), (TRect{0, 0, 508, 40}));
  const TColor item = lyra::ThemeManager().SystemColor().BackGroundInterior;
  // The text rectangle is the 508 x 40 item less the margin of 5 on each side.
  EXPECT_TRUE(ShowsText(list.FrontBuffer(), {5, 5, 503, 35}, item, list.TextFont(),
                        lyra::ThemeManager().SystemColor().ForeGround, L"application.exe",
                        DT_SINGLELINE | DT_VCENTER | DT_LEFT));
}

constexpr wchar_t kLongName[] =
    L"Contoso Enterprise Resource Planning Document Management and Archiving Service Host.exe";
constexpr UINT kLineFormat = DT_SINGLELINE | DT_LEFT | DT_NOPREFIX;

// The width of `text` on one line in `font`, as the system measures it.
int LineWidth(const platform::Font& font, const std::wstring& text) {
  HDC dc = CreateCompatibleDC(nullptr);
  int width = 0;
  {
    platform::Canvas canvas(dc);
    canvas.Font().Assign(font);
    platform::Rect r{0, 0, 0, 0};
    canvas.TextRect(r, text, kLineFormat | DT_CALCRECT);
    width = r.Width();
    canvas.SetHandle(nullptr);
  }
  DeleteDC(dc);
  return width;
}

// A list whose second line is far wider than its items.
struct LongLineFixture : ListFixture {
  LongLineFixture() : ListFixture(0) { list->Items().Assign({L"short.exe", kLongName, L"tray.exe"}); }
};

TEST(ListsWinTest, ALineTooLongForItsItemEndsWithAnEllipsisAndKeepsItsWholeName) {
  ForcedTheme light(false);
  LongLineFixture f;
  ASSERT_TRUE(RepaintAndWait(f.form->WindowHandle()));
  const TRect item = f.list->ItemDisplayRect(1);
  ASSERT_GT(LineWidth(f.list->TextFont(), kLongName), item.Width());
  EXPECT_TRUE(f.list->ItemCut(1));
  EXPECT_FALSE(f.list->ItemCut(0));
  EXPECT_FALSE(f.list->ItemCut(2));

  // What the item shows: the longest start that fits beside the ellipsis, the ellipsis after it.
  const lyra::FXFittedLine line = lyra::FitLineWithEllipsis(
      kLongName, item.Width(), [&](std::wstring_view t) { return LineWidth(f.list->TextFont(), std::wstring(t)); });
  ASSERT_TRUE(line.Cut);
  ASSERT_GT(line.Text.size(), 20u);
  EXPECT_EQ(line.Text.back(), lyra::kEllipsis);
  EXPECT_EQ(std::wstring(kLongName).rfind(line.Text.substr(0, line.Text.size() - 1), 0), 0u);
  EXPECT_LE(LineWidth(f.list->TextFont(), line.Text), item.Width());
  const lyra::FXCompleteColorSet& colors = lyra::ThemeManager().SystemColor();
  EXPECT_TRUE(ShowsText(f.list->FrontBuffer(), item, colors.BackGroundInterior, f.list->TextFont(), colors.ForeGround,
                        line.Text, kLineFormat | DT_VCENTER));
  // The ellipsis has ink of its own after the kept start, and nothing is drawn past the whole line.
  const int start = LineWidth(f.list->TextFont(), line.Text.substr(0, line.Text.size() - 1));
  const int end = LineWidth(f.list->TextFont(), line.Text);
  int ellipsis_ink = 0;
  int beyond_ink = 0;
  for (int x = item.Left; x < item.Right; ++x) {
    for (int y = item.Top; y < item.Bottom; ++y) {
      const bool ink = !Near(PixelOf(f.list->FrontBuffer(), x, y), colors.BackGroundInterior, 8);
      ellipsis_ink += ink && x >= item.Left + start && x < item.Left + end ? 1 : 0;
      beyond_ink += ink && x >= item.Left + end + 1 ? 1 : 0;
    }
  }
  EXPECT_GT(ellipsis_ink, 0);
  EXPECT_EQ(beyond_ink, 0);
  // A screen reader still gets the whole name.
  lyra::FXAccessibleDescription description;
  f.list->DescribeAccessible(description);
  ASSERT_EQ(description.Items.size(), 3u);
  EXPECT_EQ(description.Items[1].Name, kLongName);
}

TEST(ListsWinTest, ALineThatFitsIsCutOnceTheListNarrows) {
  ForcedTheme light(false);
  ListFixture f(0);
  f.list->Items().Assign({L"application.exe"});
  ASSERT_TRUE(RepaintAndWait(f.form->WindowHandle()));
  EXPECT_FALSE(f.list->ItemCut(0));
  f.list->SetBounds(10, 10, LineWidth(f.list->TextFont(), L"application.exe") / 2 + 12, 200);
  ASSERT_TRUE(RepaintAndWait(f.form->WindowHandle()));
  EXPECT_TRUE(f.list->ItemCut(0));
}

// The hint comes from the application's hint machinery, after its pause, for the real pointer resting on the
// item: the test takes the display's pointer ("Focus" in the name: it runs alone).
TEST(ListsWinTest, MouseFocusRestingOnACutLineShowsItWholeInTheHint) {
  platform::Application app;
  app.HintHidePause = 600000;  // stays while the test looks at it
  LongLineFixture f;
  ASSERT_TRUE(RepaintAndWait(f.form->WindowHandle()));
  ASSERT_TRUE(f.list->ItemCut(1));
  const auto point_at = [&](int index) {
    const TRect r = f.list->ItemDisplayRect(index);
    POINT p{r.Left + 40, (r.Top + r.Bottom) / 2};
    ClientToScreen(f.Hwnd(), &p);
    return std::make_pair(p, MAKELPARAM(r.Left + 40, (r.Top + r.Bottom) / 2));
  };
  const auto shown = [&] {
    platform::HintWindow* tip = app.CurrentHintWindow();
    return tip && tip->HandleAllocated() && IsWindowVisible(tip->WindowHandle());
  };
  {
    const auto [screen, client] = point_at(1);
    const testing_support::PointerAt pointer(screen);
    PostMessageW(f.Hwnd(), WM_MOUSEMOVE, 0, client);
    ASSERT_TRUE(PumpUntil([&] {
      app.ProcessMessages();
      return shown();
    }));
    EXPECT_EQ(f.list->ItemIndexHover(), 1);
    EXPECT_EQ(f.list->Hint(), kLongName);
    HWND tip = app.CurrentHintWindow()->WindowHandle();
    wchar_t text[256] = {};
    GetWindowTextW(tip, text, 256);
    EXPECT_EQ(std::wstring(text), kLongName);
    RECT r{};
    GetClientRect(tip, &r);
    EXPECT_GT(r.right, LineWidth(app.CurrentHintWindow()->Font(), kLongName));

    // A line that fits has no hint: the one shown goes.
    const auto [screen0, client0] = point_at(0);
    SetCursorPos(screen0.x, screen0.y);
    PostMessageW(f.Hwnd(), WM_MOUSEMOVE, 0, client0);
    ASSERT_TRUE(PumpUntil([&] {
      app.ProcessMessages();
      return f.list->ItemIndexHover() == 0 && !shown();
    }));
    EXPECT_EQ(f.list->Hint(), L"");
  }
}

struct ThemeCase {
  const char* name;
  bool dark;
};

class ListPixelsTest : public testing::TestWithParam<ThemeCase> {};

TEST_P(ListPixelsTest, SelectedAndHoveredItemsTakeTheirAccentShare) {
  ForcedTheme theme(GetParam().dark);
  ListFixture f(4);
  const lyra::FXCompleteColorSet& colors = lyra::ThemeManager().SystemColor();
  const TColor item = colors.BackGroundInterior;
  f.list->SetItemIndex(1);
  f.Send(WM_MOUSEMOVE, 0, 400, 110);
  // The colour check at y 110 depends on this hover, so the test stops here if the mouse move did
  // not reach item 2.
  ASSERT_EQ(f.list->ItemIndexHover(), 2);
  platform::Bitmap& front = f.list->FrontBuffer();
  EXPECT_EQ(Hex(PixelOf(front, 400, 20)), Hex(item));
  EXPECT_EQ(Hex(PixelOf(front, 400, 60)), Hex(lyra::BlendColors(item, colors.Accent, 75)));
  EXPECT_EQ(Hex(PixelOf(front, 400, 110)), Hex(lyra::BlendColors(item, colors.Accent, 35)));
  // The other checks read the list's buffer; this one reads the window, so the drawn frame must
  // also have been copied there.
  EXPECT_EQ(Hex(WindowPixel(f.Hwnd(), 400, 60)), Hex(lyra::BlendColors(item, colors.Accent, 75)));
  // Text in the theme's foreground: some pixel of the first line's left part differs from the fill.
  bool text = false;
  for (int x = 0; x < 80 && !text; ++x)
    for (int y = 10; y < 30 && !text; ++y)
      text = PixelOf(front, x, y) != item;
  EXPECT_TRUE(text);
}

INSTANTIATE_TEST_SUITE_P(Themes,
                         ListPixelsTest,
                         testing::Values(ThemeCase{"Light", false}, ThemeCase{"Dark", true}),
                         [](const testing::TestParamInfo<ThemeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace control_test
