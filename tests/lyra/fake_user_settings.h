/*
 * Answers registry reads from two maps, one for integers and one for strings, which tests fill
 * through the setters or directly. A read looks in the map of its own type first and then in the
 * other, so a value of the wrong type throws while an absent one gives an empty optional.
 */
#pragma once
// Registry values for tests, keyed by "key|value".

#include <map>
#include <stdexcept>

#include "lyra/theme/user_settings.h"

namespace lyra::testing_support {

class FakeUserSettings : public FXUserSettings {
 public:
  std::optional<std::uint32_t> ReadInteger(const std::wstring& key, const std::wstring& name) const override {
    if (const auto it = integers.find(key + L"|" + name); it != integers.end())
      return it->second;
    if (strings.count(key + L"|" + name) != 0)
      throw std::runtime_error("wrong value type");
    return {};
  }
  std::optional<std::wstring> ReadString(const std::wstring& key, const std::wstring& name) const override {
    if (const auto it = strings.find(key + L"|" + name); it != strings.end())
      return it->second;
    if (integers.count(key + L"|" + name) != 0)
      throw std::runtime_error("wrong value type");
    return {};
  }

  // Joins key and name with the same bar as the reads; another separator would make the value look
  // absent.
  void SetAppsUseLightTheme(std::uint32_t v) {
    integers[std::wstring(kPersonalizeKey) + L"|" + kAppsUseLightTheme] = v;
  }
  void SetAccentColor(std::uint32_t v) { integers[std::wstring(kDwmKey) + L"|" + kAccentColorValue] = v; }
  void SetWheelScrollLines(const std::wstring& v) {
    strings[std::wstring(kDesktopKey) + L"|" + kWheelScrollLinesValue] = v;
  }

  std::map<std::wstring, std::uint32_t> integers;
  std::map<std::wstring, std::wstring> strings;
};

}  // namespace lyra::testing_support
