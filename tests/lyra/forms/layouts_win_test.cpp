/*
 * Checks what layouts and panels paint and what colours they report, by reading pixels from back
 * buffers and from the windows themselves. The tests force a theme where the expected colour
 * depends on it, build a small form, and put probe controls inside to see what a child receives
 * from its container. The last test leaves the theme unforced and changes a registry value under a
 * private key, then pumps messages until the whole form has changed colour. It needs to be the
 * first user of the theme manager in its process and skips itself otherwise.
 */
#include "lyra/control_test_support_win.h"

#include "lyra/forms/layouts_win.h"
#include "lyra/forms/panels_win.h"
#include "lyra/theme/registry_user_settings_win.h"
#include "lyra/theme/theme_environment_win.h"
#include "support/test_registry_key_win.h"

namespace control_test {
namespace {

using lyra::FXBackgroundColor;
using lyra::FXDarkSetting;
using lyra::FXLayout;
using lyra::FXPanel;
using testing_support::TestUserKey;

// All four are greys with equal channels, so the values read the same in RGB and BGR order.
constexpr TColor kLightBackground = 15987699;  // #F3F3F3
constexpr TColor kLightInterior = 16514043;    // #FBFBFB
constexpr TColor kDarkBackground = 2105376;    // #202020
constexpr TColor kDarkInterior = 2829099;      // #2B2B2B

FXLayout* MakeLayout(platform::Component* owner, platform::WinControl* parent, const TRect& bounds) {
  auto* layout = new FXLayout(owner);
  layout->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  layout->SetParent(parent);
  return layout;
}

struct FillCase {
  const char* name;
  bool dark;
  FXBackgroundColor fill;
  // What is painted and what is reported are separate expectations: with the Content fill a layout
  // paints the interior shade but still reports the theme's background.
  TColor pixels;
  TColor reported;
};

class LayoutFillTest : public testing::TestWithParam<FillCase> {};

TEST_P(LayoutFillTest, FillsWithTheChosenShadeAndReportsTheBackground) {
  const FillCase& c = GetParam();
  ForcedTheme theme(c.dark ? FXDarkSetting::ForceDark : FXDarkSetting::ForceLight);
  auto form = MakeForm();
  FXLayout* layout = MakeLayout(form.get(), form.get(), TRect::FromSize(0, 0, 250, 200));
  layout->SetBackgroundColor(c.fill);
  // Covers 20 to 60 in both directions, so the layout's own pixel at (100, 100) stays clear of it.
  auto* child = new TestControl(form.get(), layout, TRect::FromSize(20, 20, 40, 40), true);
  EXPECT_EQ(Hex(PixelOf(layout->FrontBuffer(), 100, 100)), Hex(c.pixels));
  // The buffer shows what was drawn, the window what reached the screen; both have to agree.
  EXPECT_EQ(Hex(WindowPixel(layout->WindowHandle(), 100, 100)), Hex(c.pixels));
  EXPECT_EQ(layout->Background(), c.reported);
  EXPECT_EQ(child->GetParentBackgroundColor(0), c.reported);
  // The child composes the layout's pixels, not the reported colour.
  EXPECT_EQ(Hex(PixelOf(child->FrontBuffer(), 10, 10)), Hex(c.pixels));
}

// In the Background rows both colours are equal; the Content rows are the ones that tell painting
// from reporting.
INSTANTIATE_TEST_SUITE_P(
    Shades,
    LayoutFillTest,
    testing::Values(FillCase{"DarkContent", true, FXBackgroundColor::Content, kDarkInterior, kDarkBackground},
                    FillCase{"DarkBackground", true, FXBackgroundColor::Background, kDarkBackground, kDarkBackground},
                    FillCase{"LightContent", false, FXBackgroundColor::Content, kLightInterior, kLightBackground},
                    FillCase{"LightBackground", false, FXBackgroundColor::Background, kLightBackground,
                             kLightBackground}),
    [](const testing::TestParamInfo<FillCase>& info) { return info.param.name; });

TEST(LayoutWinTest, KeepSolidShowsTheFillInsteadOfTheParent) {
  ForcedTheme theme(FXDarkSetting::ForceDark);
  auto form = MakeForm();
  FXLayout* outer = MakeLayout(form.get(), form.get(), TRect::FromSize(0, 0, 300, 200));
  // Gives the outer layout another shade than the inner one's own fill, so the pixel tells which
  // of the two is showing.
  outer->SetBackgroundColor(FXBackgroundColor::Content);
  FXLayout* inner = MakeLayout(form.get(), outer, TRect::FromSize(20, 20, 100, 100));
  inner->SetTransparent(true);
  const struct {
    // The third row switches back to false, which shows that the parent's pixels return and that
    // no solid fill is left in the buffer.
    bool keep_solid;
    TColor expected;
  } cases[] = {{false, kDarkInterior}, {true, kDarkBackground}, {false, kDarkInterior}};
  for (const auto& c : cases) {
    inner->SetKeepSolid(c.keep_solid);
    EXPECT_EQ(Hex(PixelOf(inner->FrontBuffer(), 50, 50)), Hex(c.expected)) << c.keep_solid;
  }
}

TEST(LayoutWinTest, HoveringDoesNotRedraw) {
  auto form = MakeForm();
  FXLayout* layout = MakeLayout(form.get(), form.get(), TRect::FromSize(0, 0, 250, 200));
  int paints = 0;
  // Attached after the layout has been set up, so the counter covers just the messages sent below.
  layout->OnPaintBuffer = [&](platform::Component&) { ++paints; };
  SendMessageW(layout->WindowHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  // The state must change even though nothing is painted; otherwise a layout that ignored the
  // mouse would pass as well.
  EXPECT_EQ(layout->InteractionState(), lyra::FXControlState::Hover);
  SendMessageW(layout->WindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  EXPECT_EQ(layout->InteractionState(), lyra::FXControlState::Press);
  EXPECT_EQ(paints, 0);
  // A forced redraw raises the counter to exactly 1, which proves that the zero above was not due
  // to a dead handler.
  layout->Redraw();
  EXPECT_EQ(paints, 1);
}

TEST(LayoutWinTest, DisabledLayoutKeepsItsBackgroundAndGreysItsForeground) {
  ForcedTheme theme(FXDarkSetting::ForceDark);
  auto form = MakeForm();
  FXLayout* layout = MakeLayout(form.get(), form.get(), TRect::FromSize(0, 0, 250, 200));
  EXPECT_EQ(layout->DrawColors().ForeGround, 16777215u);
  layout->SetEnabled(false);
  // The foreground goes from white (0xFFFFFF) to mid grey (0x808080), while the background colour
  // and the painted pixels stay as they were.
  EXPECT_EQ(layout->DrawColors().ForeGround, 8421504u);
  EXPECT_EQ(layout->DrawColors().BackGround, kDarkBackground);
  EXPECT_EQ(Hex(PixelOf(layout->FrontBuffer(), 10, 10)), Hex(kDarkBackground));
}

TEST(LayoutWinTest, CustomColoursReplaceAccentBackgroundAndForegroundButNotTheInterior) {
  ForcedTheme theme(FXDarkSetting::ForceDark);
  auto form = MakeForm();
  FXLayout* layout = MakeLayout(form.get(), form.get(), TRect::FromSize(0, 0, 250, 200));
  // Only the dark pair is set, matching the forced theme. Enabling comes last, when both colours
  // are in place.
  layout->CustomColors().SetDarkBackGround(lyra::RGBColor(10, 20, 30));
  layout->CustomColors().SetDarkForeGround(lyra::RGBColor(200, 210, 220));
  layout->CustomColors().SetEnabled(true);
  EXPECT_EQ(layout->Background(), lyra::RGBColor(10, 20, 30));
  // The interior shade is still the theme's, so a layout with the Content fill would not take on
  // the custom background.
  EXPECT_EQ(layout->DrawColors().BackGroundInterior, kDarkInterior);
  EXPECT_EQ(Hex(PixelOf(layout->FrontBuffer(), 10, 10)), Hex(lyra::RGBColor(10, 20, 30)));
}

TEST(LayoutWinTest, NewLayoutHasItsDefaultSize) {
  auto form = MakeForm();
  FXLayout* layout = MakeLayout(form.get(), form.get(), TRect::FromSize(0, 0, 0, 0));
  // Gets neither bounds nor a parent, so its size is the one the constructor gave it. The other
  // layout is the opposite case: an empty size must give an empty buffer.
  auto* fresh = new FXLayout(form.get());
  EXPECT_TRUE(HoldsDefaults({
      {"Width", fresh->Width(), 250},
      {"Height", fresh->Height(), 200},
      {"Transparent", fresh->Transparent(), false},
      {"IsContainer", fresh->IsContainer(), true},
  }));
  EXPECT_EQ(layout->FrontBuffer().Width(), 0);
}

TEST(PanelWinTest, AccentLineRunsTenPixelsInFromTheEdges) {
  auto form = MakeForm();
  auto* panel = new FXPanel(form.get());
  panel->SetBounds(0, 0, 200, 100);
  panel->SetParent(form.get());
  panel->SetAccentLine(true);
  // Makes the pending paint happen now, so that the window's pixels are current when they are
  // read.
  UpdateWindow(panel->WindowHandle());
  const TColor accent = panel->DrawColors().Accent;
  // In a panel 100 high the points at 12 and 87 lie on the bar and those at 8 and 92 do not;
  // across, 11 to 16 is on it and 8 and 19 are off. The pixels between are left out, as the ends
  // of the bar are not pinned down exactly.
  const struct {
    int x, y;
    bool on_bar;
  } points[] = {{14, 12, true}, {14, 50, true},  {14, 87, true}, {11, 50, true},  {16, 50, true},
                {14, 8, false}, {14, 92, false}, {8, 50, false}, {19, 50, false}, {100, 50, false}};
  for (const auto& p : points) {
    const TColor pixel = WindowPixel(panel->WindowHandle(), p.x, p.y);
    EXPECT_EQ(pixel == accent, p.on_bar) << p.x << "," << p.y << " " << Hex(pixel);
  }
  EXPECT_EQ(Hex(WindowPixel(panel->WindowHandle(), 100, 50)), Hex(panel->Background()));
}

TEST(PanelWinTest, BackgroundColourChoosesTheShade) {
  ForcedTheme theme(FXDarkSetting::ForceDark);
  auto form = MakeForm();
  auto* panel = new FXPanel(form.get());
  panel->SetParent(form.get());
  EXPECT_EQ(panel->Color(), kDarkBackground);
  panel->SetBackgroundColor(FXBackgroundColor::Content);
  // Unlike a layout, a panel reports the chosen shade itself as its background, and its Color
  // follows.
  EXPECT_EQ(panel->Background(), kDarkInterior);
  EXPECT_EQ(panel->Color(), kDarkInterior);
  EXPECT_FALSE(panel->ParentColor());
  EXPECT_EQ(panel->Font().Color(), 16777215u);
}

TEST(PanelWinTest, PassesFrameworkMessagesAndThemeUpdatesToItsChildren) {
  auto form = MakeForm();
  auto* panel = new FXPanel(form.get());
  panel->SetBounds(0, 0, 200, 100);
  panel->SetParent(form.get());
  auto* child = new TestControl(form.get(), panel, TRect::FromSize(10, 10, 40, 40), false, 0);
  SendMessageW(panel->WindowHandle(), lyra::FXM_FORM_RESIZED, 0, 0);
  SendMessageW(panel->WindowHandle(), WM_USER + 1, 0, 0);
  // Comparing the whole list checks both messages at once: the framework's arrived once, and the
  // plain WM_USER + 1 was not passed on.
  EXPECT_EQ(child->framework_messages, std::vector<UINT>{lyra::FXM_FORM_RESIZED});
  // Setting up the child may already have counted updates, so the checks are relative to this
  // number.
  const int updates = child->color_updates;
  panel->UpdateTheme(false);
  EXPECT_EQ(child->color_updates, updates);
  panel->UpdateTheme(true);
  EXPECT_EQ(child->color_updates, updates + 1);
}

// A platform form that passes theme updates on to its children, as a framework form does.
class ThemedForm : public platform::Form, public lyra::IFXComponent {
 public:
  using platform::Form::Form;
  void UpdateTheme(bool UpdateChildren) override {
    // The form's own colour changes before the children update, so a child that asks for its
    // parent's background finds the new one.
    SetColor(lyra::ThemeManager().SystemColor().BackGround);
    // Walks a copy of the list, so a child that alters the form's controls during its update does
    // not upset the loop.
    for (platform::Control* c : std::vector<platform::Control*>(ControlList())) {
      if (auto* component = dynamic_cast<lyra::IFXComponent*>(c))
        component->UpdateTheme(UpdateChildren);
    }
  }
};

TEST(ThemeSwitchWinTest, TheLightDarkSwitchRecoloursEveryControlOfTheForm) {
  TestUserKey key;
  // Written before the manager is made, so that it starts out light and the later write is a real
  // change.
  key.WriteInteger(L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", L"AppsUseLightTheme", 1);
  // Set when the manager calls the factory to make its environment. If it stays false, the manager
  // already existed with other settings and would not see this test's key.
  bool made_here = false;
  lyra::SetThemeEnvironmentFactory([&] {
    made_here = true;
    return lyra::CreateWindowsThemeEnvironment(std::make_shared<lyra::FXRegistryUserSettings>(key.Base()));
  });
  lyra::FXThemeManager& manager = lyra::ThemeManager();
  if (!made_here)
    GTEST_SKIP() << "the theme manager of this process was made before this test";
  ASSERT_TRUE(manager.Watching());
  ASSERT_FALSE(manager.DarkTheme());

  std::unique_ptr<ThemedForm> form(platform::BuildForm<ThemedForm>(nullptr));
  form->SetBorderStyle(platform::BorderStyle::None);
  form->SetBounds(40, 40, 320, 220);
  form->Show();
  // Tells the manager which forms to recolour. The function refers to the local form, which is why
  // the list is cleared at the end of the test.
  lyra::SetApplicationFormList([&] { return std::vector<platform::Component*>{form.get()}; });
  FXLayout* layout = MakeLayout(form.get(), form.get(), TRect::FromSize(0, 0, 200, 200));
  std::vector<TestControl*> controls;
  for (int i = 0; i < 3; ++i) {
    // The controls start at 10, 70 and 130 and end at 180, 60 pixels down, so the layout's pixel
    // at (150, 150) is its own.
    auto* control = new TestControl(form.get(), layout, TRect::FromSize(10 + 60 * i, 10, 50, 50), true);
    control->follow_theme = true;
    // Takes on the current theme once follow_theme is set, so the light check below starts from a
    // settled state.
    control->UpdateTheme(false);
    controls.push_back(control);
  }
  auto* panel = new FXPanel(form.get());
  panel->SetBounds(210, 0, 100, 200);
  panel->SetParent(form.get());
  // True when every part shows the colour at the same moment; a single control left behind in the
  // old theme makes it false.
  const auto all_show = [&](TColor colour) {
    if (PixelOf(layout->FrontBuffer(), 150, 150) != colour || panel->Color() != colour)
      return false;
    for (TestControl* c : controls) {
      // The top edge is the control's own paint, the middle the layout's pixels behind it.
      if (PixelOf(c->FrontBuffer(), 25, 0) != colour || PixelOf(c->FrontBuffer(), 25, 25) != colour)
        return false;
    }
    return true;
  };
  // Establishes the light state first, so that the dark one can only come from the switch.
  EXPECT_TRUE(all_show(kLightBackground));

  key.WriteInteger(L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", L"AppsUseLightTheme", 0);
  // The registry change is noticed asynchronously, so messages are pumped until the colours arrive
  // or the wait gives up.
  EXPECT_TRUE(PumpUntil([&] { return all_show(kDarkBackground); }));
  EXPECT_TRUE(manager.DarkTheme());
  // The buffers are already dark here; this confirms that a control inside the layout also shows
  // it on screen.
  EXPECT_EQ(Hex(WindowPixel(controls[1]->WindowHandle(), 25, 25)), Hex(kDarkBackground));
  // Must happen before the form goes out of scope, as the list function still refers to it.
  lyra::SetApplicationFormList(nullptr);
}

}  // namespace
}  // namespace control_test
