/*
 * Runs the theme code on real Windows services: the registry below a test key, the registry watch,
 * the message-loop timer, the font list and the uxtheme library. Watch calls and timer ticks
 * arrive while the test pumps messages, so the manager's reaction to a changed setting is awaited
 * with PumpUntil, the expected state being its condition. Forms reach the manager through the list
 * function given to SetApplicationFormList or through an Application object. Tests that set the
 * function clear it again at the end, because it refers to a local form.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyra/theme/colors.h"
#include "lyra/theme/registry_user_settings_win.h"
#include "lyra/theme/theme_environment_win.h"
#include "lyra/theme/theme_manager.h"
#include "orb/theme_api.h"
#include "platform/application_win.h"
#include "platform/form_win.h"
#include "platform/os_error.h"
#include "platform/thread_win.h"
#include "support/pump_win.h"
#include "support/test_registry_key_win.h"

namespace lyra {
namespace {

using testing_support::PumpUntil;
using testing_support::TestUserKey;

TEST(RegistryUserSettingsWinTest, MissingKeysGiveTheDefaults) {
  TestUserKey key;
  const FXRegistryUserSettings settings(key.Base());
  EXPECT_FALSE(ReadAppsDarkTheme(settings));
  // 14120960 is 0xD77800, the BGR form of #0078D7. The second argument asks for the brightened
  // variant, which is off here.
  EXPECT_EQ(ReadAccentColor(settings, false), 14120960u);
  EXPECT_EQ(ReadWheelScrollLines(settings), 3);
}

TEST(RegistryUserSettingsWinTest, ReadsTheStoredValues) {
  TestUserKey key;
  key.WriteInteger(kPersonalizeKey, kAppsUseLightTheme, 0);
  key.WriteInteger(kDwmKey, kAccentColorValue, 0xFFD77800u);
  // The wheel setting is stored as text. With -1 a notch scrolls a whole page: WheelScrollAmount
  // gets a delta of 120 and a page of 300 and returns -300, so a positive delta gives a negative
  // amount.
  key.WriteString(kDesktopKey, kWheelScrollLinesValue, L"-1");
  const FXRegistryUserSettings settings(key.Base());
  EXPECT_TRUE(ReadAppsDarkTheme(settings));
  EXPECT_EQ(ReadAccentColor(settings, false), 14120960u);
  EXPECT_EQ(ReadAccentColor(settings, true), 16755250u);
  EXPECT_EQ(WheelScrollAmount(settings, 120, 300), -300);
}

// A missing value gives the default, but a value of the wrong type is an error that reaches the
// caller, whether text is stored where a number is read or a number where text is read.
TEST(RegistryUserSettingsWinTest, AValueOfAnotherTypeRaises) {
  TestUserKey key;
  key.WriteString(kPersonalizeKey, kAppsUseLightTheme, L"0");
  key.WriteInteger(kDesktopKey, kWheelScrollLinesValue, 4);
  const FXRegistryUserSettings settings(key.Base());
  EXPECT_THROW(ReadAppsDarkTheme(settings), platform::OsError);
  EXPECT_THROW(ReadWheelScrollLines(settings), platform::OsError);
}

class RecordingForm : public platform::Component, public IFXComponent {
 public:
  RecordingForm() : platform::Component(nullptr) {}
  void UpdateTheme(bool) override { ++updates; }
  int updates = 0;
};

// The Windows environment, counting the timers it starts for the manager.
class TimerCountingEnvironment : public FXThemeEnvironment {
 public:
  explicit TimerCountingEnvironment(std::shared_ptr<const FXUserSettings> settings)
      : real_(CreateWindowsThemeEnvironment(std::move(settings))) {}
  const FXUserSettings& Settings() const override { return real_->Settings(); }
  bool ScreenFontInstalled(const std::wstring& name) const override { return real_->ScreenFontInstalled(name); }
  std::wstring ActiveStyleName() const override { return real_->ActiveStyleName(); }
  Clock::time_point Now() const override { return real_->Now(); }
  TimerHandle StartTimer(unsigned interval_ms, std::function<void()> tick) override {
    ++timers_started;
    return real_->StartTimer(interval_ms, std::move(tick));
  }
  std::unique_ptr<SettingsWatch> WatchSettings(std::function<void()> changed) override {
    return real_->WatchSettings(std::move(changed));
  }
  std::vector<platform::Component*> Forms() const override { return real_->Forms(); }

  int timers_started = 0;

 private:
  std::shared_ptr<FXThemeEnvironment> real_;
};

// The real environment end to end, the keys missing at first as in a new profile: the system's change
// notification carries the switch and the accent to the forms, and no timer runs meanwhile.
TEST(WindowsThemeEnvironmentWinTest, TheWatchCarriesTheSwitchAndTheAccentWithoutATimer) {
  // Declared first and so destroyed last, after the manager and its watch on the keys below this
  // one have gone.
  TestUserKey key;
  RecordingForm form;
  SetApplicationFormList([&form] { return std::vector<platform::Component*>{&form}; });
  auto environment = std::make_shared<TimerCountingEnvironment>(std::make_shared<FXRegistryUserSettings>(key.Base()));
  FXThemeManager manager(environment);
  EXPECT_TRUE(manager.Watching());
  EXPECT_FALSE(manager.Polling());
  EXPECT_FALSE(manager.DarkTheme());
  EXPECT_EQ(manager.AccentColor(), 16755250u);

  // The key is missing until now, so the watch has to notice a new key appearing in a tree and not
  // just a changed value.
  key.WriteInteger(kPersonalizeKey, kAppsUseLightTheme, 0);
  EXPECT_TRUE(PumpUntil([&] { return manager.DarkTheme(); }));
  // Making the key and setting its value are separate registry changes and may bring more than one
  // call, but only the call that finds a different theme may update the form.
  EXPECT_EQ(form.updates, 1);
  EXPECT_EQ(manager.SystemColor().BackGround, 2105376u);

  key.WriteInteger(kDwmKey, kAccentColorValue, 0xFF102030u);
  EXPECT_TRUE(PumpUntil([&] { return manager.AccentColor() == 0x425262u; }));
  EXPECT_EQ(form.updates, 2);
  EXPECT_EQ(manager.SystemAccentInteractStates().None, 0x425262u);

  key.WriteInteger(kPersonalizeKey, kAppsUseLightTheme, 1);
  EXPECT_TRUE(PumpUntil([&] { return !manager.DarkTheme(); }));
  EXPECT_EQ(form.updates, 3);
  EXPECT_EQ(environment->timers_started, 0);
  EXPECT_FALSE(manager.Polling());
  SetApplicationFormList(nullptr);
}

// Settings the watch does not know how to follow: what they read through is not the registry class.
class UnwatchableSettings : public FXUserSettings {
 public:
  explicit UnwatchableSettings(const std::wstring& base) : registry_(base) {}
  std::optional<std::uint32_t> ReadInteger(const std::wstring& key, const std::wstring& name) const override {
    return registry_.ReadInteger(key, name);
  }
  std::optional<std::wstring> ReadString(const std::wstring& key, const std::wstring& name) const override {
    return registry_.ReadString(key, name);
  }

 private:
  FXRegistryUserSettings registry_;
};

// Where nothing can be watched, the 100 ms message-loop timer picks up the switch and notifies forms.
TEST(WindowsThemeEnvironmentWinTest, PollPicksUpTheSwitchThroughTheMessageLoop) {
  TestUserKey key;
  RecordingForm form;
  SetApplicationFormList([&form] { return std::vector<platform::Component*>{&form}; });
  FXThemeManager manager(CreateWindowsThemeEnvironment(std::make_shared<UnwatchableSettings>(key.Base())));
  EXPECT_FALSE(manager.DarkTheme());
  EXPECT_FALSE(manager.Watching());
  EXPECT_TRUE(manager.Polling());
  key.WriteInteger(kPersonalizeKey, kAppsUseLightTheme, 0);
  // The timer's tick is delivered by the message loop, so DarkTheme can turn true only while
  // PumpUntil runs that loop.
  EXPECT_TRUE(PumpUntil([&] { return manager.DarkTheme(); }));
  EXPECT_EQ(form.updates, 1);
  EXPECT_EQ(manager.SystemColor().BackGround, 2105376u);
  SetApplicationFormList(nullptr);
}

int CALLBACK CollectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM families) {
  // The caller's vector travels through the LPARAM; it may be a local because the enumeration runs
  // to its end before EnumFontFamiliesExW returns. A nonzero result asks for the next font, while
  // 0 would stop after the first entry.
  reinterpret_cast<std::vector<std::wstring>*>(families)->push_back(font->lfFaceName);
  return 1;
}

// Which fonts a prefix has depends on the machine, so the cases come from the system's own family list.
TEST(ScreenFontWinTest, MatchesWholeFamilyNamesOnly) {
  std::vector<std::wstring> families;
  LOGFONTW all{};
  // With DEFAULT_CHARSET and an empty face name the system lists the families of all character
  // sets.
  all.lfCharSet = DEFAULT_CHARSET;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &all, CollectFamily, reinterpret_cast<LPARAM>(&families), 0);
  ReleaseDC(nullptr, screen);
  const auto listed = [&](const std::wstring& name) {
    for (const std::wstring& family : families) {
      if (_wcsicmp(family.c_str(), name.c_str()) == 0)
        return true;
    }
    return false;
  };
  const auto environment = CreateWindowsThemeEnvironment(std::make_shared<FXNoUserSettings>());
  int checked = 0;
  for (const std::wstring& family : families) {
    // The shortened name must be one that no family has, or the second expectation below would be
    // wrong: for Arial it is Aria. Names beginning with @ are the vertical variants of other
    // families and are left out. The length test comes first, so the index and the subtraction
    // work on a name that is not empty.
    if (family.size() < 4 || family[0] == L'@' || listed(family.substr(0, family.size() - 1)))
      continue;
    EXPECT_TRUE(environment->ScreenFontInstalled(family)) << std::string(family.begin(), family.end());
    EXPECT_FALSE(environment->ScreenFontInstalled(family.substr(0, family.size() - 1)));
    if (++checked == 3)
      break;
  }
  // Without this the test would pass on a machine where the loop skipped every family.
  EXPECT_GT(checked, 0);
  EXPECT_FALSE(environment->ScreenFontInstalled(L""));
  EXPECT_FALSE(environment->ScreenFontInstalled(L"No Such Font Family 7c1e"));
  EXPECT_EQ(environment->ScreenFontInstalled(kFluentIconFont), listed(kFluentIconFont));
}

class FrameworkForm : public platform::Form, public IFXComponent {
 public:
  explicit FrameworkForm(platform::Component* owner) : platform::Form(owner) {}
  void UpdateTheme(bool UpdateChildren) override { updates.push_back(UpdateChildren); }
  std::vector<bool> updates;
};

// A form without IFXComponent, created between two that have it: the manager must pass over it and
// still go on to the third.
class PlatformOnlyForm : public platform::Form {
 public:
  using platform::Form::Form;
};

// With an application object, its own form list is what the manager walks.
TEST(WindowsThemeEnvironmentWinTest, NotifyReachesTheApplicationsFrameworkForms) {
  platform::Application application;
  auto* first = application.CreateForm<FrameworkForm>();
  application.CreateForm<PlatformOnlyForm>();
  auto* third = application.CreateForm<FrameworkForm>();
  FXThemeManager manager(CreateWindowsThemeEnvironment(std::make_shared<FXNoUserSettings>()));
  manager.NotifyUpdate();
  EXPECT_EQ(first->updates, std::vector<bool>{true});
  EXPECT_EQ(third->updates, std::vector<bool>{true});
}

TEST(WindowsThemeEnvironmentWinTest, InstallResolvesSystemColoursAndOptsIntoDarkModeOnce) {
  InstallWindowsThemeEnvironment();
  // A top byte of 0xFF marks the low part as a system colour index, which ColorToRGB must resolve
  // to the colour GetSysColor gives.
  EXPECT_EQ(ColorToRGB(0xFF000000u | COLOR_BTNFACE), static_cast<TColor>(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(ColorToRGB(0xFF000000u | COLOR_WINDOWTEXT), static_cast<TColor>(GetSysColor(COLOR_WINDOWTEXT)));
  // Taken after the install, so that the repeated InitDarkModeSupport can be shown to leave the
  // answer as it was.
  const bool supported = orb::DarkModeSupportedByProcess();
  orb::InitDarkModeSupport();
  EXPECT_EQ(orb::DarkModeSupportedByProcess(), supported);
  if (supported) {
    // Loaded from the system folder, not from beside the program.
    HMODULE uxtheme = GetModuleHandleW(L"uxtheme.dll");
    ASSERT_NE(uxtheme, nullptr);
    wchar_t path[MAX_PATH] = {};
    wchar_t system[MAX_PATH] = {};
    GetModuleFileNameW(uxtheme, path, MAX_PATH);
    GetSystemDirectoryW(system, MAX_PATH);
    // Compares only as many characters as the folder's path has, and ignores case, since the two
    // calls may spell the same folder differently.
    EXPECT_EQ(_wcsnicmp(path, system, wcslen(system)), 0) << std::wstring(path).c_str();
  }
  const FXThemeManager& manager = ThemeManager();
  EXPECT_EQ(manager.FormFont(), L"Segoe UI");
  // The test prefix names a stand-in for both icon fonts, so the newer one is found.
  EXPECT_EQ(manager.IconFont(), L"Segoe Fluent Icons");
  EXPECT_TRUE(manager.Watching());
}

}  // namespace
}  // namespace lyra
