#pragma once
// Windows only: FXUserSettings over the current user's registry, opened read-only through the platform's
// registry class. A base key puts every key below it (tests read their own key).

#include <string>

#include "lyra/theme/user_settings.h"

namespace lyra {

class FXRegistryUserSettings : public FXUserSettings {
 public:
  explicit FXRegistryUserSettings(std::wstring BaseKey = L"") : base_key_(std::move(BaseKey)) {}
  // A value of another type raises platform::OsError.
  std::optional<std::uint32_t> ReadInteger(const std::wstring& Key, const std::wstring& Name) const override;
  std::optional<std::wstring> ReadString(const std::wstring& Key, const std::wstring& Name) const override;
  // The path below HKEY_CURRENT_USER that `Key` is read from.
  std::wstring KeyPath(const std::wstring& Key) const;

 private:
  std::wstring base_key_;
};

}  // namespace lyra
