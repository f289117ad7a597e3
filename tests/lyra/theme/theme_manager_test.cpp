/*
 * Drives the theme manager through a fake environment that holds the Windows settings, fonts,
 * style name, clock, timer and form list in memory. A test sets up that state, creates the
 * manager, then changes a setting and calls the timer callback by hand, so no real time passes.
 * Results are read from the manager's colour sets and from the updates the fake forms record.
 * Creation already reads the settings, so whatever should affect it must be set beforehand. The
 * last test covers the shared form list provider and needs no manager.
 */
#include "lyra/theme/theme_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "lyra/fake_component.h"
#include "lyra/fake_user_settings.h"
#include "lyra/theme/colors.h"

namespace lyra {
namespace {

using testing_support::FakeComponent;
using testing_support::FakeUserSettings;
using testing_support::PlainOwner;
using namespace std::chrono_literals;

// Its state is public so that a test can alter what the manager sees between two calls. The
// manager holds the same object through a shared pointer, so changes show at its next read.
class FakeThemeEnvironment : public FXThemeEnvironment {
 public:
  const FXUserSettings& Settings() const override { return settings; }
  bool ScreenFontInstalled(const std::wstring& name) const override { return fonts.count(name) != 0; }
  std::wstring ActiveStyleName() const override { return style; }
  Clock::time_point Now() const override { return now; }
  // Keeps the callback but only a weak reference to the handle, which leaves the manager as the
  // owner. The int inside means nothing; its lifetime stands for the running timer.
  TimerHandle StartTimer(unsigned interval_ms, std::function<void()> tick) override {
    interval = interval_ms;
    timer_tick = std::move(tick);
    auto handle = std::make_shared<int>(0);
    timer_alive = handle;
    return handle;
  }
  std::vector<platform::Component*> Forms() const override { return forms; }

  void Tick() const {
    // A stopped timer must not fire, since its callback may refer to a destroyed manager. The
    // assertion leaves Tick only; the calling test carries on, marked as failed.
    ASSERT_FALSE(timer_alive.expired());
    timer_tick();
  }

  FakeUserSettings settings;
  std::set<std::wstring> fonts;
  std::wstring style = L"Windows";
  Clock::time_point now = Clock::time_point{} + 1000h;
  unsigned interval = 0;
  std::function<void()> timer_tick;
  std::weak_ptr<void> timer_alive;
  std::vector<platform::Component*> forms;
};

class ThemeManagerTest : public testing::Test {
 protected:
  ThemeManagerTest() { env->forms = {&form}; }
  // Creation is a separate step, not part of the fixture's constructor, so that each test can
  // first prepare the environment.
  FXThemeManager& Make() {
    manager = std::make_unique<FXThemeManager>(env);
    return *manager;
  }

  std::shared_ptr<FakeThemeEnvironment> env = std::make_shared<FakeThemeEnvironment>();
  FakeComponent form;
  // Declared last and therefore destroyed first, while the form and the environment it uses still
  // exist.
  std::unique_ptr<FXThemeManager> manager;
};

// With no accent stored the default applies, and the dark setting selects 2105376 (0x202020) as
// background and 2829099 (0x2B2B2B) as interior. The empty update list matters: reading the first
// values is not a change that forms should hear about.
TEST_F(ThemeManagerTest, CreationReadsWindowsWithoutNotifyingAndStartsThePoll) {
  env->settings.SetAppsUseLightTheme(0);
  FXThemeManager& m = Make();
  EXPECT_TRUE(m.DarkTheme());
  EXPECT_EQ(m.DarkThemeMode(), FXDarkSetting::Auto);
  EXPECT_TRUE(m.AutoAccentColor());
  EXPECT_EQ(m.AccentColor(), 16755250u);  // default #0078D7 brightened
  EXPECT_FALSE(m.Designing());
  EXPECT_TRUE(m.Polling());
  EXPECT_EQ(env->interval, 100u);
  EXPECT_TRUE(form.updates.empty());
  EXPECT_EQ(m.SystemColor().BackGround, 2105376u);
  EXPECT_EQ(m.SystemColor().ForeGround, 16777215u);
  EXPECT_EQ(m.SystemColor().BackGroundInterior, 2829099u);
  EXPECT_EQ(m.SystemToolTip().LightBackGround(), 15987699u);
  EXPECT_EQ(m.GetThemePrimaryColor(), 0u);
}

// The style name wins over the Windows setting: the stored 0 would mean dark, yet the manager
// stays light. The empty callback proves that no timer was ever requested, not merely that one was
// stopped.
TEST_F(ThemeManagerTest, MountainMistMeansDesigningLightAndNoTimer) {
  env->settings.SetAppsUseLightTheme(0);
  env->style = L"Mountain_Mist";
  FXThemeManager& m = Make();
  EXPECT_TRUE(m.Designing());
  EXPECT_FALSE(m.DarkTheme());
  EXPECT_EQ(m.DarkThemeMode(), FXDarkSetting::Auto);
  EXPECT_FALSE(m.Polling());
  EXPECT_FALSE(env->timer_tick);
}

TEST_F(ThemeManagerTest, DestructionStopsTheTimer) {
  Make();
  EXPECT_FALSE(env->timer_alive.expired());
  manager.reset();
  EXPECT_TRUE(env->timer_alive.expired());
}

// The stored value carries an opaque alpha byte over blue 0xD7, green 0x78 and red 0. Brightened
// by 50 it becomes 50, 170, 255. Hover then adds 25 for 75, 195, 255, and press takes 25 off for
// 25, 145, 230.
TEST_F(ThemeManagerTest, AccentReachesEverySystemSetWithHoverAndPressShades) {
  env->settings.SetAccentColor(0xFFD77800u);
  FXThemeManager& m = Make();
  const TColor accent = 16755250;  // #32AAFF
  EXPECT_EQ(m.AccentColor(), accent);
  EXPECT_EQ(m.SystemColor().Accent, accent);
  EXPECT_EQ(m.SystemColorSet().Accent(), accent);
  EXPECT_EQ(m.SystemGrayControl().Accent, accent);
  EXPECT_EQ(m.SystemAccentInteractStates().None, accent);
  EXPECT_EQ(m.SystemAccentInteractStates().Hover, AdjustColorBrightness(accent, 25));
  EXPECT_EQ(m.SystemAccentInteractStates().Press, AdjustColorBrightness(accent, -25));
  EXPECT_EQ(m.SystemGrayControl().GetColor(false, FXControlState::None), 9145227u);
}

TEST_F(ThemeManagerTest, PollFollowsTheWindowsSwitchAndNotifiesOnlyOnChange) {
  FXThemeManager& m = Make();
  // The setting still matches what creation read, so this tick must stay silent. Otherwise forms
  // would repaint ten times a second.
  env->Tick();
  EXPECT_TRUE(form.updates.empty());
  env->settings.SetAppsUseLightTheme(0);
  env->Tick();
  EXPECT_TRUE(m.DarkTheme());
  EXPECT_EQ(m.SystemColor().BackGround, 2105376u);
  EXPECT_EQ(form.updates, std::vector<bool>{true});
  env->Tick();
  EXPECT_EQ(form.updates.size(), 1u);
  env->settings.SetAppsUseLightTheme(1);
  env->Tick();
  EXPECT_FALSE(m.DarkTheme());
  EXPECT_EQ(m.SystemColor().BackGround, 15987699u);
  EXPECT_EQ(form.updates.size(), 2u);
}

// Repeating the same mode changes nothing and notifies nobody. Going back to Auto keeps the dark
// theme until the next tick reads Windows, so the switch to light and its notification come from
// the poll. Forcing light after that finds the theme already light and stays silent.
TEST_F(ThemeManagerTest, ForcedModeStopsFollowingWindowsUntilAutoPollsAgain) {
  FXThemeManager& m = Make();
  m.SetDarkThemeMode(FXDarkSetting::ForceDark);
  EXPECT_TRUE(m.DarkTheme());
  EXPECT_EQ(form.updates.size(), 1u);
  m.SetDarkThemeMode(FXDarkSetting::ForceDark);
  EXPECT_EQ(form.updates.size(), 1u);
  env->Tick();  // Windows is light, but the mode is forced
  EXPECT_TRUE(m.DarkTheme());
  m.SetDarkThemeMode(FXDarkSetting::Auto);
  EXPECT_TRUE(m.DarkTheme());
  EXPECT_EQ(form.updates.size(), 1u);
  env->Tick();
  EXPECT_FALSE(m.DarkTheme());
  EXPECT_EQ(form.updates.size(), 2u);
  m.SetDarkThemeMode(FXDarkSetting::ForceLight);
  EXPECT_EQ(form.updates.size(), 2u);
}

TEST_F(ThemeManagerTest, SettingTheAccentTurnsAutoOffAndAutoReReadsWindows) {
  FXThemeManager& m = Make();
  m.SetAccentColor(0x123456);
  EXPECT_FALSE(m.AutoAccentColor());
  EXPECT_EQ(m.AccentColor(), 0x123456u);
  EXPECT_EQ(m.SystemColor().Accent, 0x123456u);
  env->settings.SetAccentColor(0xFF102030u);
  // The stored accent has changed, but a colour set by hand survives a full update while auto is
  // off.
  m.UpdateSettings();
  EXPECT_EQ(m.AccentColor(), 0x123456u);
  m.SetAutoAccentColor(true);
  // 0x102030 plus 50 (0x32) per channel: 0x10 becomes 0x42, 0x20 becomes 0x52 and 0x30 becomes
  // 0x62.
  EXPECT_EQ(m.AccentColor(), 0x425262u);
  EXPECT_EQ(form.updates.size(), 3u);
  m.SetAutoAccentColor(false);
  EXPECT_EQ(form.updates.size(), 3u);
}

// Time is measured from creation and then from the last update that went through. At 999 ms
// nothing happens, at 1000 ms it runs and the count restarts, so 500 ms later is too soon. It
// notifies even though no setting changed.
TEST_F(ThemeManagerTest, MeasuredUpdateNeedsOneWholeSecond) {
  FXThemeManager& m = Make();
  env->now += 999ms;
  m.MeasuredUpdateSettings();
  EXPECT_TRUE(form.updates.empty());
  env->now += 1ms;
  m.MeasuredUpdateSettings();
  EXPECT_EQ(form.updates.size(), 1u);
  env->now += 500ms;
  m.MeasuredUpdateSettings();
  EXPECT_EQ(form.updates.size(), 1u);
  // This puts the clock 4.5 seconds before the last update. If a negative span counted as too
  // short, updates would stall until the clock caught up.
  env->now -= 5s;  // a clock set back counts as time passed
  m.MeasuredUpdateSettings();
  EXPECT_EQ(form.updates.size(), 2u);
}

struct FontCase {
  std::set<std::wstring> installed;
  const wchar_t* icon_font;
};

class ThemeManagerFontTest : public testing::TestWithParam<FontCase> {};

TEST_P(ThemeManagerFontTest, FluentIconsWhenInstalledElseMdl2) {
  auto env = std::make_shared<FakeThemeEnvironment>();
  env->fonts = GetParam().installed;
  FXThemeManager m(env);
  EXPECT_EQ(m.IconFont(), GetParam().icon_font);
  EXPECT_EQ(m.FormFont(), L"Segoe UI");
  EXPECT_EQ(m.FormFontHeight(), 22);
  EXPECT_EQ(m.LargeFontHeight(), -20);
}

// The last case has a font whose name merely begins with the wanted one; it must not count, so the
// MDL2 fallback is expected.
INSTANTIATE_TEST_SUITE_P(Cases,
                         ThemeManagerFontTest,
                         testing::Values(FontCase{{}, L"Segoe MDL2 Assets"},
                                         FontCase{{L"Segoe Fluent Icons"}, L"Segoe Fluent Icons"},
                                         FontCase{{L"Segoe MDL2 Assets", L"Segoe Fluent Icons"}, L"Segoe Fluent Icons"},
                                         FontCase{{L"Segoe Fluent Icons Light"}, L"Segoe MDL2 Assets"}));

// A form whose update closes the next form of the list.
class ClosingForm : public FakeComponent {
 public:
  // Records its own update before freeing the other form. A second call would find the pointer
  // already empty and do nothing more.
  void UpdateTheme(bool UpdateChildren) override {
    FakeComponent::UpdateTheme(UpdateChildren);
    victim.reset();
  }
  std::unique_ptr<FakeComponent> victim;
};

TEST_F(ThemeManagerTest, NotifyWalksTheFormsInOrderSkippingOutsidersAndClosedForms) {
  PlainOwner outsider;
  ClosingForm closer;
  closer.victim = std::make_unique<FakeComponent>();
  // Taken while the form is alive, because the list below needs its address. Once the closer has
  // run the pointer dangles and must not be read again.
  FakeComponent* victim = closer.victim.get();
  FakeComponent last;
  env->forms = {&form, &outsider, &closer, victim, &last};
  FXThemeManager& m = Make();
  // The closer frees the next entry in the middle of the walk, so the manager has to notice that
  // before touching it and still go on to the last form. The plain owner is in the list but is no
  // framework component, so it is passed over.
  m.NotifyUpdate();
  EXPECT_EQ(form.updates, std::vector<bool>{true});
  EXPECT_EQ(closer.updates, std::vector<bool>{true});
  EXPECT_EQ(last.updates, std::vector<bool>{true});
  EXPECT_EQ(closer.victim, nullptr);
}

TEST_F(ThemeManagerTest, LoadColorSetCopiesTheSystemColours) {
  env->settings.SetAppsUseLightTheme(0);
  FXThemeManager& m = Make();
  FXColorSet resolved;
  m.LoadColorSet(resolved);
  EXPECT_EQ(resolved.BackGround, 2105376u);
  EXPECT_EQ(resolved.Accent, m.AccentColor());
  FXCompleteColorSet complete;
  m.LoadColorSet(complete);
  EXPECT_EQ(complete.BackGroundInterior, 2829099u);
  FXCompleteColorSets sets;
  // Presets a value that cannot pass for a theme colour, so the check for 16514043 (0xFBFBFB)
  // shows that loading overwrites it.
  sets.SetLightBackGroundInterior(1);
  m.LoadColorSet(sets);
  EXPECT_EQ(sets.LightBackGroundInterior(), 16514043u);
  EXPECT_EQ(sets.Accent(), m.AccentColor());
}

TEST(ApplicationFormListTest, TheFormLayersProviderIsWhatTheManagerWalks) {
  FakeComponent form;
  SetApplicationFormList([&form] { return std::vector<platform::Component*>{&form}; });
  EXPECT_EQ(ApplicationForms(), std::vector<platform::Component*>{&form});
  // The provider is shared and its lambda refers to the local form, so it must be removed before
  // that form goes out of scope.
  SetApplicationFormList(nullptr);
  EXPECT_TRUE(ApplicationForms().empty());
}

}  // namespace
}  // namespace lyra
