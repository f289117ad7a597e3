/*
 * Runs FXThemeManager on a fake environment whose settings, fonts, clock, timer and settings watch
 * are driven by the tests. A test prepares the environment first, since the manager reads it on
 * construction, then calls Make and drives the manager through Tick or Changed, which invoke the
 * callbacks it handed over. The outcome is read from the manager's colours and from the updates
 * list of a FakeComponent, which gets one entry for each theme update. Colours are BGR integers:
 * 16755250 is 0xFFAA32, the same colour as #32AAFF.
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

class FakeThemeEnvironment;

// Stands for the platform's watch of the settings: the test makes the change calls itself.
class FakeWatch : public FXThemeEnvironment::SettingsWatch {
 public:
  explicit FakeWatch(FakeThemeEnvironment& environment);
  ~FakeWatch() override;
  void Recheck() override;
  bool Lost() const override;

 private:
  FakeThemeEnvironment& environment_;
};

class FakeThemeEnvironment : public FXThemeEnvironment {
 public:
  const FXUserSettings& Settings() const override { return settings; }
  bool ScreenFontInstalled(const std::wstring& name) const override { return fonts.count(name) != 0; }
  std::wstring ActiveStyleName() const override { return style; }
  Clock::time_point Now() const override { return now; }
  TimerHandle StartTimer(unsigned interval_ms, std::function<void()> tick) override {
    interval = interval_ms;
    timer_tick = std::move(tick);
    // The int carries no data. The environment keeps just a weak reference, so timer_alive expires
    // once the manager lets go of the handle, which is how the tests see that the timer stopped.
    auto handle = std::make_shared<int>(0);
    timer_alive = handle;
    return handle;
  }
  std::vector<platform::Component*> Forms() const override { return forms; }
  std::unique_ptr<SettingsWatch> WatchSettings(std::function<void()> changed) override {
    // Refusing leaves watch_changed empty and makes the manager fall back to StartTimer. This is
    // the default, so the plain fixture tests the poll.
    if (!can_watch)
      return nullptr;
    // Kept here and not in FakeWatch, because a manager that finds the watch lost destroys it from
    // inside this very call, and the callback must outlive that.
    watch_changed = std::move(changed);
    return std::make_unique<FakeWatch>(*this);
  }

  void Tick() const {
    ASSERT_FALSE(timer_alive.expired());
    timer_tick();
  }
  // What the platform's watch does after a change (or a recheck).
  void Changed() const {
    ASSERT_TRUE(watch_alive);
    watch_changed();
  }

  FakeUserSettings settings;
  std::set<std::wstring> fonts;
  std::wstring style = L"Windows";
  Clock::time_point now = Clock::time_point{} + 1000h;
  unsigned interval = 0;
  std::function<void()> timer_tick;
  std::weak_ptr<void> timer_alive;
  std::vector<platform::Component*> forms;
  bool can_watch = false;
  std::function<void()> watch_changed;
  bool watch_alive = false;
  bool watch_lost = false;
  int rechecks = 0;
};

FakeWatch::FakeWatch(FakeThemeEnvironment& environment) : environment_(environment) {
  environment_.watch_alive = true;
}
FakeWatch::~FakeWatch() {
  environment_.watch_alive = false;
}
void FakeWatch::Recheck() {
  ++environment_.rechecks;
}
bool FakeWatch::Lost() const {
  return environment_.watch_lost;
}

class ThemeManagerTest : public testing::Test {
 protected:
  ThemeManagerTest() { env->forms = {&form}; }
  FXThemeManager& Make() {
    manager = std::make_unique<FXThemeManager>(env);
    return *manager;
  }

  // Declared before manager so that the manager, and with it the watch that writes to env in its
  // destructor, is destroyed first, while form and env still exist.
  std::shared_ptr<FakeThemeEnvironment> env = std::make_shared<FakeThemeEnvironment>();
  FakeComponent form;
  std::unique_ptr<FXThemeManager> manager;
};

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

TEST_F(ThemeManagerTest, MountainMistMeansDesigningLightAndNoTimer) {
  env->settings.SetAppsUseLightTheme(0);
  env->style = L"Mountain_Mist";
  FXThemeManager& m = Make();
  // The style name decides: Windows is set to dark, yet the manager stays light, while the mode
  // still reads Auto. The empty timer_tick below shows that StartTimer was not called at all, not
  // merely that a timer was dropped.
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

TEST_F(ThemeManagerTest, AccentReachesEverySystemSetWithHoverAndPressShades) {
  // The stored value is ABGR, so 0xFFD77800 is #0078D7. Brightening adds 50 to each channel and
  // stops at 255: 0 becomes 0x32, 0x78 becomes 0xAA and 0xD7 becomes 0xFF.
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
  // The first tick finds the same light setting that construction read, so it must not notify;
  // otherwise the forms would be updated ten times a second at the 100 ms interval.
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

TEST_F(ThemeManagerTest, ForcedModeStopsFollowingWindowsUntilAutoPollsAgain) {
  FXThemeManager& m = Make();
  m.SetDarkThemeMode(FXDarkSetting::ForceDark);
  EXPECT_TRUE(m.DarkTheme());
  EXPECT_EQ(form.updates.size(), 1u);
  m.SetDarkThemeMode(FXDarkSetting::ForceDark);
  EXPECT_EQ(form.updates.size(), 1u);
  env->Tick();  // Windows is light, but the mode is forced
  EXPECT_TRUE(m.DarkTheme());
  // Returning to Auto changes only the mode. The dark theme stays, and no form is told, until the
  // next tick reads the light setting from Windows; that tick brings the count to 2.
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
  // This value would brighten to 0x425262, as 0x10, 0x20 and 0x30 each gain 0x32. UpdateSettings
  // leaves the application's own accent alone, and the new colour appears only after auto is
  // turned on again.
  env->settings.SetAccentColor(0xFF102030u);
  m.UpdateSettings();
  EXPECT_EQ(m.AccentColor(), 0x123456u);
  m.SetAutoAccentColor(true);
  EXPECT_EQ(m.AccentColor(), 0x425262u);
  EXPECT_EQ(form.updates.size(), 3u);
  m.SetAutoAccentColor(false);
  EXPECT_EQ(form.updates.size(), 3u);
}

TEST_F(ThemeManagerTest, MeasuredUpdateNeedsOneWholeSecond) {
  FXThemeManager& m = Make();
  // Time runs from construction: 999 ms is too short, and the added 1 ms makes exactly 1000, which
  // is enough. The accepted update starts a new measurement, so the call 500 ms after it does
  // nothing.
  env->now += 999ms;
  m.MeasuredUpdateSettings();
  EXPECT_TRUE(form.updates.empty());
  env->now += 1ms;
  m.MeasuredUpdateSettings();
  EXPECT_EQ(form.updates.size(), 1u);
  env->now += 500ms;
  m.MeasuredUpdateSettings();
  EXPECT_EQ(form.updates.size(), 1u);
  // The clock now stands 4.5 s before the last update. Were a negative difference treated as too
  // short, updates would stop until the clock caught up.
  env->now -= 5s;  // a clock set back counts as time passed
  m.MeasuredUpdateSettings();
  EXPECT_EQ(form.updates.size(), 2u);
}

// Where the platform can watch the settings, the watch takes the poll's place.
class WatchedThemeManagerTest : public ThemeManagerTest {
 protected:
  WatchedThemeManagerTest() {
    env->can_watch = true;
    env->settings.SetAppsUseLightTheme(1);
    env->settings.SetAccentColor(0xFFD77800u);
  }
};

TEST_F(WatchedThemeManagerTest, CreationWatchesInsteadOfPolling) {
  FXThemeManager& m = Make();
  EXPECT_TRUE(m.Watching());
  EXPECT_FALSE(m.Polling());
  EXPECT_FALSE(env->timer_tick) << "no timer was started";
  EXPECT_TRUE(env->watch_alive);
  EXPECT_TRUE(form.updates.empty());
  manager.reset();
  EXPECT_FALSE(env->watch_alive);
}

TEST_F(WatchedThemeManagerTest, DesigningNeitherWatchesNorPolls) {
  env->style = L"Mountain_Mist";
  FXThemeManager& m = Make();
  EXPECT_FALSE(m.Watching());
  EXPECT_FALSE(m.Polling());
  // The environment would accept a watch here, so an empty callback means WatchSettings was not
  // called at all.
  EXPECT_FALSE(env->watch_changed);
}

struct WatchedChangeCase {
  const char* name;
  FXDarkSetting mode;
  bool auto_accent;  // else the application's own accent 0x123456
  std::uint32_t light_after;
  std::uint32_t accent_after;
  bool dark;
  TColor accent;
  size_t updates;  // of the form, by the change
};

void PrintTo(const WatchedChangeCase& c, std::ostream* os) {
  *os << c.name;
}

class WatchedChangeTest : public WatchedThemeManagerTest, public testing::WithParamInterface<WatchedChangeCase> {};

// Before each change Windows is light with the accent #0078D7 (#32AAFF brightened).
TEST_P(WatchedChangeTest, AppliesTheSettingsOnceOnlyForARealChange) {
  const WatchedChangeCase& c = GetParam();
  FXThemeManager& m = Make();
  m.SetDarkThemeMode(c.mode);
  if (!c.auto_accent)
    m.SetAccentColor(0x123456);
  // Setting the mode or the accent may already have updated the form, as ForceDark does from a
  // light start, so the count begins here.
  form.updates.clear();
  env->settings.SetAppsUseLightTheme(c.light_after);
  env->settings.SetAccentColor(c.accent_after);
  env->Changed();
  EXPECT_EQ(m.DarkTheme(), c.dark);
  EXPECT_EQ(m.AccentColor(), c.accent);
  EXPECT_EQ(m.SystemColor().Accent, c.accent);
  EXPECT_EQ(m.SystemColor().BackGround, c.dark ? 2105376u : 15987699u);
  EXPECT_EQ(form.updates.size(), c.updates);
  EXPECT_TRUE(m.Watching());
}

// In "both at once" the switch reads 2 and gives dark, so dark does not depend on a stored 0
// alone, and two differences found by one call still make one update. A setting that the mode or
// the own accent overrides gives no update, but under forced light a new Windows accent still gets
// through.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    WatchedChangeTest,
    testing::Values(
        WatchedChangeCase{"nothing changed", FXDarkSetting::Auto, true, 1, 0xFFD77800u, false, 16755250, 0},
        WatchedChangeCase{"to dark", FXDarkSetting::Auto, true, 0, 0xFFD77800u, true, 16755250, 1},
        WatchedChangeCase{"another accent", FXDarkSetting::Auto, true, 1, 0xFF102030u, false, 0x425262, 1},
        WatchedChangeCase{"both at once", FXDarkSetting::Auto, true, 2, 0xFF102030u, true, 0x425262, 1},
        WatchedChangeCase{"forced light keeps light", FXDarkSetting::ForceLight, true, 0, 0xFFD77800u, false, 16755250,
                          0},
        WatchedChangeCase{"forced light takes the accent", FXDarkSetting::ForceLight, true, 0, 0xFF102030u, false,
                          0x425262, 1},
        WatchedChangeCase{"forced dark keeps dark", FXDarkSetting::ForceDark, true, 1, 0xFFD77800u, true, 16755250, 0},
        WatchedChangeCase{"own accent ignores Windows'", FXDarkSetting::Auto, false, 1, 0xFF102030u, false, 0x123456,
                          0},
        WatchedChangeCase{"own accent, to dark", FXDarkSetting::Auto, false, 0, 0xFF102030u, true, 0x123456, 1}));

TEST_F(WatchedThemeManagerTest, BackToAutoReadsTheSwitchAgainSoon) {
  FXThemeManager& m = Make();
  m.SetDarkThemeMode(FXDarkSetting::ForceDark);
  EXPECT_EQ(env->rechecks, 0);
  // No tick comes while a watch runs, so without a recheck the manager would keep the dark theme
  // until the next real change of the settings.
  m.SetDarkThemeMode(FXDarkSetting::Auto);
  EXPECT_TRUE(m.DarkTheme()) << "dark until the switch is read";
  EXPECT_EQ(env->rechecks, 1);
  env->Changed();
  EXPECT_FALSE(m.DarkTheme());
  EXPECT_EQ(form.updates.size(), 2u);
}

TEST_F(WatchedThemeManagerTest, ALostWatchHandsOverToThePoll) {
  FXThemeManager& m = Make();
  env->settings.SetAppsUseLightTheme(0);
  env->watch_lost = true;
  // The loss is reported through the same callback as a change: the manager asks Lost, drops the
  // watch during the call, starts the timer and applies the dark setting as well.
  env->Changed();
  EXPECT_FALSE(m.Watching());
  EXPECT_FALSE(env->watch_alive);
  EXPECT_TRUE(m.Polling());
  EXPECT_EQ(env->interval, 100u);
  EXPECT_TRUE(m.DarkTheme()) << "the last call still applies the change";
  EXPECT_EQ(form.updates.size(), 1u);
  env->settings.SetAppsUseLightTheme(1);
  env->Tick();
  EXPECT_FALSE(m.DarkTheme());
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

// The first case shows that the MDL2 name is returned even when neither font is installed, the
// last that a longer family name with the same beginning does not count.
INSTANTIATE_TEST_SUITE_P(Cases,
                         ThemeManagerFontTest,
                         testing::Values(FontCase{{}, L"Segoe MDL2 Assets"},
                                         FontCase{{L"Segoe Fluent Icons"}, L"Segoe Fluent Icons"},
                                         FontCase{{L"Segoe MDL2 Assets", L"Segoe Fluent Icons"}, L"Segoe Fluent Icons"},
                                         FontCase{{L"Segoe Fluent Icons Light"}, L"Segoe MDL2 Assets"}));

// A form whose update closes the next form of the list.
class ClosingForm : public FakeComponent {
 public:
  void UpdateTheme(bool UpdateChildren) override {
    // The update is recorded first; then the next form is destroyed while the manager is still in
    // its loop, as when an update handler closes a window.
    FakeComponent::UpdateTheme(UpdateChildren);
    victim.reset();
  }
  std::unique_ptr<FakeComponent> victim;
};

TEST_F(ThemeManagerTest, NotifyWalksTheFormsInOrderSkippingOutsidersAndClosedForms) {
  PlainOwner outsider;
  ClosingForm closer;
  closer.victim = std::make_unique<FakeComponent>();
  FakeComponent* victim = closer.victim.get();
  FakeComponent last;
  // The list holds raw pointers, and victim is dead once closer has been updated. The manager has
  // to notice that before it touches the component, and still go on to last.
  env->forms = {&form, &outsider, &closer, victim, &last};
  FXThemeManager& m = Make();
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
  // A marker value that the load must overwrite. The result is the light shade although the dark
  // theme is in force, since this set keeps its light values separately.
  sets.SetLightBackGroundInterior(1);
  m.LoadColorSet(sets);
  EXPECT_EQ(sets.LightBackGroundInterior(), 16514043u);
  EXPECT_EQ(sets.Accent(), m.AccentColor());
}

TEST(ApplicationFormListTest, TheFormLayersProviderIsWhatTheManagerWalks) {
  FakeComponent form;
  SetApplicationFormList([&form] { return std::vector<platform::Component*>{&form}; });
  EXPECT_EQ(ApplicationForms(), std::vector<platform::Component*>{&form});
  // The provider captures a local form by reference, so it has to be cleared before that form
  // goes; with no provider the list is empty.
  SetApplicationFormList(nullptr);
  EXPECT_TRUE(ApplicationForms().empty());
}

}  // namespace
}  // namespace lyra
