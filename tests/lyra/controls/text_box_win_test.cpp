/*
 * Checks how a text box sizes itself, places its text and picks its colours, against extents
 * measured separately through GDI and pixels read from the box's front buffer. Most tests build a
 * Host, whose Add puts a box on a themed page, then change one property and look at the result at
 * once, without pumping messages. BuiltForm covers the other route, a box created and changed
 * inside its form's constructor, where sizing has to wait. The theme manager is shared, so tests
 * that check a particular theme's colours force that theme before they build any control.
 */
#include "lyra/control_test_support_win.h"

#include "lyra/controls/text_box_win.h"
#include "lyra/forms/layouts_win.h"

namespace control_test {
namespace {

using lyra::FXDarkSetting;
using lyra::FXTextBox;
using lyra::types::FXLayout;

// The extent of a text in a font, measured straight through GDI.
platform::TextSize Measure(const platform::Font& font, const std::wstring& text) {
  // A memory context is enough, as nothing is drawn. The former font is selected back before the
  // context is deleted, because the handle still belongs to the caller's font.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font.Handle());
  SIZE s{};
  // This call does not break lines, so it suits single lines only. Tests with several lines
  // multiply the height of L"|" by the number of lines instead.
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &s);
  SelectObject(dc, old);
  DeleteDC(dc);
  return {s.cx, s.cy};
}

// The box and the expected measurement both get their font from here, so a mismatch points to the
// sizing and not to the font.
platform::Font FontOfHeight(int height) {
  platform::Font font;
  font.SetName(lyra::kFormFont);
  font.SetHeight(height);
  return font;
}

// A form with a themed layout to put text boxes on.
struct Host {
  // The page and the boxes are created with the form as their owner, so the raw pointers are good
  // only as long as this form lives.
  std::unique_ptr<platform::Form> form = MakeForm(420, 260);
  lyra::FXLayout* page = nullptr;
  Host() {
    page = new lyra::FXLayout(form.get());
    page->SetBounds(0, 0, 420, 260);
    page->SetParent(form.get());
  }
  // With automatic sizing on, the 200 x 60 set here does not last: the box takes the size of its
  // text. Pass false to keep exactly this rectangle.
  FXTextBox* Add(const std::wstring& text, bool auto_size = true) {
    auto* box = new FXTextBox(form.get());
    box->SetAutoSize(auto_size);
    box->SetText(text);
    box->SetBounds(10, 10, 200, 60);
    box->SetParent(page);
    return box;
  }
};

TEST(TextBoxWinTest, NewTextBoxHasItsDefaults) {
  Host host;
  // Still without a parent, because placing it on one starts the automatic sizing. That is why the
  // defaults can show 180 x 30 although AutoSize is on.
  auto* box = new FXTextBox(host.form.get());
  EXPECT_TRUE(HoldsDefaults({
      {"Text", box->Text(), L"Hello World"},
      {"Width", box->Width(), 180},
      {"Height", box->Height(), 30},
      {"AutoSize", box->AutoSize(), true},
      {"WordWrap", box->WordWrap(), false},
      {"LayoutHorizontal", box->LayoutHorizontal(), FXLayout::Beginning},
      {"LayoutVertical", box->LayoutVertical(), FXLayout::Center},
      {"TabStop", box->TabStop(), false},
      {"AutoFocusLine", box->AutoFocusLine(), true},
      {"Transparent", box->Transparent(), true},
      {"CustomColors.Enabled", box->CustomColors().Enabled(), false},
  }));
  // Placed on a parent, it takes the size of its text.
  box->SetParent(host.page);
  const platform::TextSize extent = Measure(box->TextFont(), L"Hello World");
  EXPECT_EQ(box->Width(), extent.cx);
  EXPECT_EQ(box->Height(), extent.cy);
}

// The inner margin is kept apart from the other two because an unwrapped box does not add it to
// its size.
struct AutoSizeCase {
  const char* name;
  std::wstring text;
  int font_height;
  int inner_margins;  // on all sides
  int padding;        // on all sides
  int inner_margin;
};

class TextBoxAutoSizeWinTest : public testing::TestWithParam<AutoSizeCase> {};

TEST_P(TextBoxAutoSizeWinTest, SizesToTheTextAndItsMargins) {
  const AutoSizeCase& c = GetParam();
  Host host;
  FXTextBox* box = host.Add(L"x");
  box->InnerMarginsFill().SetAround(c.inner_margins);
  box->PaddingFill().SetAround(c.padding);
  box->SetInnerMargin(c.inner_margin);
  box->SetTextFont(FontOfHeight(c.font_height));
  box->SetText(c.text);
  const platform::TextSize extent = Measure(FontOfHeight(c.font_height), c.text);
  // Margins and padding count once for each side: with 4 and 3 the frame is 2 * (4 + 3) = 14 on
  // each axis. The inner margin is left out on purpose.
  const int frame = 2 * (c.inner_margins + c.padding);
  EXPECT_EQ(box->Width(), frame + extent.cx);
  EXPECT_EQ(box->Height(), frame + extent.cy);
  // In this mode the text rectangle is the whole client area, even in the case with an inner
  // margin of 5.
  EXPECT_EQ(box->TextRect(), box->ClientRect());
}

INSTANTIATE_TEST_SUITE_P(Texts,
                         TextBoxAutoSizeWinTest,
                         testing::Values(AutoSizeCase{"Plain", L"Uninstalling....", -16, 0, 0, 0},
                                         AutoSizeCase{"LargerFont", L"Uninstalling....", -32, 0, 0, 0},
                                         AutoSizeCase{"WithMarginsAndPadding", L"| Prepare", -13, 4, 3, 0},
                                         AutoSizeCase{"EmptyTextIsTheMarginsAlone", L"", -16, 6, 0, 0},
                                         AutoSizeCase{"InnerMarginIsNotAdded", L"| Delete Files", -16, 0, 0, 5}),
                         [](const testing::TestParamInfo<AutoSizeCase>& info) { return info.param.name; });

// The steps go longer, shorter, larger and smaller. From the third step on the text stays the
// same, so only the font change can cause the new size.
TEST(TextBoxWinTest, TextAndFontChangesResizeBothWays) {
  Host host;
  FXTextBox* box = host.Add(L"Short");
  const struct {
    std::wstring text;
    int font_height;
  } steps[] = {{L"A much longer text than before", -16}, {L"Tiny", -16}, {L"Tiny", -40}, {L"Tiny", -12}};
  for (const auto& s : steps) {
    box->SetTextFont(FontOfHeight(s.font_height));
    box->SetText(s.text);
    const platform::TextSize extent = Measure(FontOfHeight(s.font_height), s.text);
    EXPECT_EQ(box->Width(), extent.cx) << s.font_height;
    EXPECT_EQ(box->Height(), extent.cy) << s.font_height;
  }
}

// Scaling resizes before it scales the font; the size must follow the scaled font.
TEST(TextBoxWinTest, ScalingSizesToTheScaledFont) {
  Host host;
  FXTextBox* box = host.Add(L"| Remove Records");
  box->SetTextFont(FontOfHeight(-16));
  const int unscaled = box->Width();
  // A scale of 3 / 2 turns the font height of -16 into -24.
  box->ChangeScale(3, 2, true);
  EXPECT_EQ(box->TextFont().Height(), -24);
  const platform::TextSize extent = Measure(FontOfHeight(-24), L"| Remove Records");
  EXPECT_EQ(box->Width(), extent.cx);
  EXPECT_EQ(box->Height(), extent.cy);
  // Shows that the box really grew, so a scale that changed nothing could not pass.
  EXPECT_GT(box->Width(), unscaled);
}

TEST(TextBoxWinTest, WrappedAutoSizeKeepsTheWidthAndTakesTheLines) {
  Host host;
  FXTextBox* box = host.Add(L"x");
  box->SetWordWrap(true);
  box->SetTextFont(FontOfHeight(-20));
  // Set after wrapping is on. An unwrapped box would answer with its text's own width, while a
  // wrapped one keeps the 240 and changes only its height.
  box->SetBounds(10, 10, 240, 60);
  // Height of one line. Empty text still takes one line, and L"One\nTwo\nThree" takes three.
  const int line = Measure(FontOfHeight(-20), L"|").cy;
  const struct {
    std::wstring text;
    int lines;
  } cases[] = {{L"One", 1}, {L"One\nTwo\nThree", 3}, {L"A\nB", 2}, {L"", 1}};
  for (const auto& c : cases) {
    box->SetText(c.text);
    EXPECT_EQ(box->Width(), 240);
    EXPECT_EQ(box->Height(), c.lines * line) << c.lines;
  }
  // A paragraph longer than the width breaks into more than one line; the width still stays.
  box->SetText(
      L"This application will help you uninstall this program from your computer and automatically remove any "
      L"leftover files.");
  EXPECT_EQ(box->Width(), 240);
  EXPECT_GT(box->Height(), 2 * line);
  // Only whole lines count towards the height, wherever the paragraph happens to break.
  EXPECT_EQ(box->Height() % line, 0);
}

// Unlike the unwrapped case, wrapping adds the inner margin to the height, here 6 above and 6
// below the two lines.
TEST(TextBoxWinTest, WrappedAutoSizeWithAnInnerMarginSettles) {
  Host host;
  FXTextBox* box = host.Add(L"One\nTwo");
  box->SetTextFont(FontOfHeight(-20));
  box->SetInnerMargin(6);
  box->SetWordWrap(true);
  box->SetBounds(10, 10, 240, 60);
  const int line = Measure(FontOfHeight(-20), L"|").cy;
  // More resizes run more passes; none of them narrows the control.
  for (int pass = 0; pass < 3; ++pass) {
    // The extra pixel makes the bounds differ from the present ones, so each round is a real
    // resize. If a pass took the margin off the width, 240 would shrink to 228, then 216, and so
    // on.
    box->SetBounds(10, 10, 240, box->Height() + 1);
    EXPECT_EQ(box->Width(), 240);
    EXPECT_EQ(box->Height(), 2 * line + 12);
  }
}

TEST(TextBoxWinTest, AutoSizeOffKeepsTheSizeAndOnSizesAgain) {
  Host host;
  FXTextBox* box = host.Add(L"Fixed", false);
  box->SetText(L"Another fixed text");
  EXPECT_EQ(box->Width(), 200);
  EXPECT_EQ(box->Height(), 60);
  // Turning the option on must size the box by itself, with no further change of text or font.
  box->SetAutoSize(true);
  EXPECT_EQ(box->Width(), Measure(box->TextFont(), L"Another fixed text").cx);
}

// Alignment answers the automatic size at once; the aligned size wins and the two do not chase each other.
TEST(TextBoxWinTest, AlignedTextBoxKeepsTheAlignedSize) {
  Host host;
  FXTextBox* box = host.Add(L"The following processes need to be closed");
  box->SetAlign(platform::Align::Client);
  EXPECT_EQ(box->BoundsRect(), host.page->ClientRect());
  // New text starts the automatic sizing again, and the box must still end up filling the page.
  box->SetText(L"Short");
  EXPECT_EQ(box->BoundsRect(), host.page->ClientRect());
  // Aligned at the top, the width is the parent's and the height the wrapped text's.
  box->SetAlign(platform::Align::Top);
  box->SetWordWrap(true);
  box->SetText(L"One\nTwo");
  EXPECT_EQ(box->Width(), host.page->ClientRect().Width());
  EXPECT_EQ(box->Height(), 2 * Measure(box->TextFont(), L"|").cy);
}

TEST(TextBoxWinTest, SizeConstraintsCapTheAutomaticSize) {
  Host host;
  FXTextBox* box = host.Add(L"x");
  // Only the third value, the greatest width, is set. A zero leaves that limit off, so the height
  // is still the full height of the line.
  box->SetConstraints({0, 0, 50, 0});
  box->SetText(L"A text far wider than fifty pixels");
  EXPECT_EQ(box->Width(), 50);
  EXPECT_EQ(box->Height(), Measure(box->TextFont(), L"A text far wider than fifty pixels").cy);
}

// Every setter up to the first check gets the value the box already holds.
TEST(TextBoxWinTest, UnchangedValuesDoNothing) {
  Host host;
  FXTextBox* box = host.Add(L"Same", false);
  box->SetWordWrap(true);
  int paints = 0;
  // Attached after the set-up, so the repaints caused by turning wrapping on are not counted.
  box->OnPaintBuffer = [&](platform::Component&) { ++paints; };
  box->SetText(L"Same");
  box->SetWordWrap(true);
  box->SetAutoSize(false);
  box->SetLayoutHorizontal(FXLayout::Beginning);
  box->SetLayoutVertical(FXLayout::Center);
  box->SetInnerMargin(0);
  box->SetElipsis(false);
  box->SetShowAccelChar(false);
  box->SetUseAccentAsForeground(false);
  EXPECT_EQ(paints, 0);
  // A real change must repaint exactly once. This also proves that the handler is being reached,
  // without which the zero above would say nothing.
  box->SetText(L"Other");
  EXPECT_EQ(paints, 1);
}

TEST(TextBoxWinTest, HoverAndPressDoNotRedraw) {
  Host host;
  FXTextBox* box = host.Add(L"Label");
  int paints = 0;
  box->OnPaintBuffer = [&](platform::Component&) { ++paints; };
  // The messages go straight to the window procedure, so hover, press and release have all been
  // handled when the count is read.
  SendMessageW(box->WindowHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  SendMessageW(box->WindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessageW(box->WindowHandle(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(paints, 0);
}

// A form whose constructor runs while it is being built, as the wizard's does.
class BuiltForm : public platform::Form {
 public:
  // Runs the setters that would each resize a finished box. Wrapping and automatic sizing are
  // switched there and back, so the final settings equal the defaults and only the attempts in
  // between are tested.
  explicit BuiltForm(platform::Component* owner) : platform::Form(owner) {
    SetBorderStyle(platform::BorderStyle::None);
    SetBounds(40, 40, 420, 260);
    box = new FXTextBox(this);
    box->SetParent(this);
    box->SetText(L"Welcome to Sample installer");
    box->SetTextFont(FontOfHeight(-24));
    box->SetWordWrap(true);
    box->SetWordWrap(false);
    box->SetAutoSize(false);
    box->SetAutoSize(true);
    // Recorded as the constructor's last step, after every setter has had its chance to resize the
    // box.
    size_while_built = {box->Width(), box->Height()};
  }
  FXTextBox* box = nullptr;
  // Holds width and height, not a position.
  lyra::TPoint size_while_built;
};

TEST(TextBoxWinTest, NothingIsSizedWhileTheFormIsBeingBuilt) {
  std::unique_ptr<BuiltForm> form(platform::BuildForm<BuiltForm>(nullptr));
  // Still the default size, although the text, the font and the sizing options have all changed.
  EXPECT_EQ(form->size_while_built, (lyra::TPoint{180, 30}));
  // Once the form is shown, the box must have caught up with the last text and font.
  form->Show();
  const platform::TextSize extent = Measure(FontOfHeight(-24), L"Welcome to Sample installer");
  EXPECT_EQ(form->box->Width(), extent.cx);
  EXPECT_EQ(form->box->Height(), extent.cy);
}

struct PlacementCase {
  const char* name;
  FXLayout horizontal;
  FXLayout vertical;
};

class TextBoxPlacementWinTest : public testing::TestWithParam<PlacementCase> {};

// The ink of the text sits at the chosen edge or in the middle of the text rectangle on each axis.
TEST_P(TextBoxPlacementWinTest, TextSitsWhereTheLayoutsSay) {
  const PlacementCase& c = GetParam();
  Host host;
  // Fixed at 300 x 100 below, far larger than the word, so that the three layouts give clearly
  // different places.
  FXTextBox* box = host.Add(L"Remove", false);
  box->SetTextFont(FontOfHeight(-20));
  box->SetBounds(10, 10, 300, 100);
  box->SetLayoutHorizontal(c.horizontal);
  box->SetLayoutVertical(c.vertical);
  const platform::TextSize extent = Measure(FontOfHeight(-20), L"Remove");
  const auto ink = Ink(box->FrontBuffer(), host.page->Background());
  ASSERT_TRUE(ink.has_value());
  // The ink lies inside the text's cell; the cell's position is what the layout decides.
  const auto cell_start = [](FXLayout layout, int available, int size) {
    // For a text 60 wide in 300 the cell starts at 0, at (300 - 60) / 2 = 120 or at 300 - 60 =
    // 240.
    return layout == FXLayout::Beginning ? 0 : layout == FXLayout::Center ? (available - size) / 2 : available - size;
  };
  const int cell_left = cell_start(c.horizontal, 300, extent.cx);
  const int cell_top = cell_start(c.vertical, 100, extent.cy);
  // One pixel of slack on each side allows for rounding and for soft glyph edges.
  EXPECT_GE(ink->Left, cell_left - 1);
  EXPECT_LE(ink->Right, cell_left + extent.cx + 1);
  EXPECT_GE(ink->Top, cell_top - 1);
  EXPECT_LE(ink->Bottom, cell_top + extent.cy + 1);
  // And it fills most of the cell's width, so it is not somewhere else inside it by chance.
  EXPECT_GT(ink->Width(), extent.cx / 2);
}

INSTANTIATE_TEST_SUITE_P(Layouts,
                         TextBoxPlacementWinTest,
                         testing::Values(PlacementCase{"TopLeft", FXLayout::Beginning, FXLayout::Beginning},
                                         PlacementCase{"Centre", FXLayout::Center, FXLayout::Center},
                                         PlacementCase{"BottomRight", FXLayout::Ending, FXLayout::Ending},
                                         PlacementCase{"MiddleRight", FXLayout::Ending, FXLayout::Center},
                                         PlacementCase{"BottomCentre", FXLayout::Center, FXLayout::Ending}),
                         [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

// Compares two inks of the same word, so the blank space that the glyphs carry themselves cancels
// out and the difference is the margin alone.
TEST(TextBoxWinTest, InnerMarginInsetsTheText) {
  Host host;
  FXTextBox* box = host.Add(L"Remove", false);
  box->SetTextFont(FontOfHeight(-20));
  box->SetBounds(10, 10, 300, 100);
  // With the default centred layout an equal margin above and below would leave the text where it
  // was.
  box->SetLayoutVertical(FXLayout::Beginning);
  const auto flush = Ink(box->FrontBuffer(), host.page->Background());
  box->SetInnerMargin(12);
  const auto inset = Ink(box->FrontBuffer(), host.page->Background());
  ASSERT_TRUE(flush && inset);
  EXPECT_EQ(inset->Left - flush->Left, 12);
  EXPECT_EQ(inset->Top - flush->Top, 12);
  // With automatic sizing off, the margin moves the text and leaves the control's size alone.
  EXPECT_EQ(box->Width(), 300);
}

// Covers both themes, each with the normal and the accent text colour.
struct ColourCase {
  const char* name;
  bool dark;
  bool accent;
};

class TextBoxColourWinTest : public testing::TestWithParam<ColourCase> {};

// Thick strokes of a large font have cores in the pure text colour; the font's own colour never shows.
TEST_P(TextBoxColourWinTest, TextTakesTheThemesColour) {
  const ColourCase& c = GetParam();
  ForcedTheme theme(c.dark ? FXDarkSetting::ForceDark : FXDarkSetting::ForceLight);
  Host host;
  FXTextBox* box = host.Add(L"IIII", false);
  platform::Font font = FontOfHeight(-48);
  font.SetStyle(platform::FontBold);
  // Red serves as a marker: a single pure red pixel would show that the font's own colour got into
  // the drawing.
  font.SetColor(lyra::RGBColor(255, 0, 0));
  box->SetTextFont(font);
  box->SetUseAccentAsForeground(c.accent);
  const lyra::FXCompleteColorSet& system = lyra::ThemeManager().SystemColor();
  const TColor expected = c.accent ? system.Accent : system.ForeGround;
  // The top right corner of the 200 wide box is clear of the text, which starts at the left and is
  // centred vertically.
  EXPECT_EQ(Hex(PixelOf(box->FrontBuffer(), 199, 0)), Hex(system.BackGround));
  EXPECT_GT(CountPixels(box->FrontBuffer(), expected), 20) << Hex(expected);
  EXPECT_EQ(CountPixels(box->FrontBuffer(), lyra::RGBColor(255, 0, 0)), 0);
  // The window shows the same frame.
  UpdateWindow(box->WindowHandle());
  const auto ink = Ink(box->FrontBuffer(), system.BackGround);
  ASSERT_TRUE(ink.has_value());
  // The middle row of the ink crosses the upright strokes of every letter, so the text colour must
  // turn up there if the window shows the buffer.
  int on_window = 0;
  for (int x = ink->Left; x < ink->Right; ++x)
    on_window += WindowPixel(box->WindowHandle(), x, (ink->Top + ink->Bottom) / 2) == expected;
  EXPECT_GT(on_window, 0);
}

INSTANTIATE_TEST_SUITE_P(Themes,
                         TextBoxColourWinTest,
                         testing::Values(ColourCase{"Light", false, false},
                                         ColourCase{"Dark", true, false},
                                         ColourCase{"LightAccent", false, true},
                                         ColourCase{"DarkAccent", true, true}),
                         [](const testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

TEST(TextBoxWinTest, DisabledTextBoxKeepsItsColours) {
  ForcedTheme theme(FXDarkSetting::ForceDark);
  Host host;
  FXTextBox* box = host.Add(L"IIII", false);
  box->SetEnabled(false);
  // Disabling must not grey the text: the colour used for drawing stays the theme's foreground.
  EXPECT_EQ(box->DrawColors().ForeGround, lyra::ThemeManager().SystemColor().ForeGround);
}

TEST(TextBoxWinTest, CustomColoursApplyOnlyWhenEnabled) {
  ForcedTheme theme(FXDarkSetting::ForceDark);
  Host host;
  FXTextBox* box = host.Add(L"IIII", false);
  // Only the dark set is filled in, which is the one that counts while the dark theme is forced.
  box->CustomColors().SetDarkForeGround(lyra::RGBColor(10, 200, 30));
  box->CustomColors().SetDarkBackGround(lyra::RGBColor(1, 2, 3));
  EXPECT_EQ(box->DrawColors().ForeGround, lyra::ThemeManager().SystemColor().ForeGround);
  box->CustomColors().SetEnabled(true);
  EXPECT_EQ(box->DrawColors().ForeGround, lyra::RGBColor(10, 200, 30));
  EXPECT_EQ(box->Background(), lyra::RGBColor(1, 2, 3));
  // A colour that was given no custom value still comes from the theme.
  EXPECT_EQ(box->DrawColors().BackGroundInterior, lyra::ThemeManager().SystemColor().BackGroundInterior);
}

TEST(TextBoxWinTest, OnOneLineEllipsisAndAcceleratorChangeNothing) {
  Host host;
  FXTextBox* box = host.Add(L"&Remove a rather long line of text", false);
  // Narrower than the text, so an ellipsis would show if it applied to a single line. The leading
  // ampersand does the same for the accelerator option.
  box->SetBounds(10, 10, 80, 30);
  // Copies every pixel of the front buffer, so the comparisons catch even a one-pixel difference.
  const auto snapshot = [&] {
    std::vector<TColor> pixels;
    for (int y = 0; y < box->FrontBuffer().Height(); ++y) {
      for (int x = 0; x < box->FrontBuffer().Width(); ++x)
        pixels.push_back(PixelOf(box->FrontBuffer(), x, y));
    }
    return pixels;
  };
  const auto plain = snapshot();
  box->SetElipsis(true);
  EXPECT_EQ(snapshot(), plain);
  box->SetShowAccelChar(true);
  EXPECT_EQ(snapshot(), plain);
}

// A wrapped word wider than the text rectangle runs on into the inner margin, unless it ends in an ellipsis.
TEST(TextBoxWinTest, WrappedLongWordEndsInAnEllipsis) {
  Host host;
  FXTextBox* box = host.Add(L"Supercalifragilisticexpialidocious", false);
  box->SetWordWrap(true);
  // Leaves a text rectangle from x = 20 to x = 120 in the box of 140.
  box->SetInnerMargin(20);
  box->SetBounds(10, 10, 140, 60);
  // Counts the pixels from x0 to the right edge that differ from the page's background.
  const auto ink_right_of = [&](int x0) {
    int count = 0;
    for (int y = 0; y < 60; ++y) {
      for (int x = x0; x < 140; ++x)
        count += PixelOf(box->FrontBuffer(), x, y) != host.page->Background();
    }
    return count;
  };
  EXPECT_GT(ink_right_of(120), 0);
  box->SetElipsis(true);
  // Counting starts one pixel past the rectangle's edge at 120, to leave room for a soft glyph
  // edge.
  EXPECT_EQ(ink_right_of(121), 0);
  const auto ink = Ink(box->FrontBuffer(), host.page->Background());
  ASSERT_TRUE(ink.has_value());
  // The ellipsis must not cut too early either: the ink still has to reach into the last 20 pixels
  // of the rectangle.
  EXPECT_GT(ink->Right, 100);
}

}  // namespace
}  // namespace control_test
