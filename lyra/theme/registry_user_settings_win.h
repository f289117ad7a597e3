#pragma once
// Windows only: FXUserSettings over the current user's registry, opened read-only through the platform's
// registry class. A base key puts every key below it (tests read their own key).

#include <string>

#include "lyra/theme/user_settings.h"

namespace lyra {

class FXRegistryUserSettings : public FXUserSettings {
 public:
  explicit FXRegistryUserSettings(std::wstring base_key = L"") : base_key_(std::move(base_key)) {}
  // A value of another type raises platform::OsError.
  std::optional<std::uint32_t> ReadInteger(const std::wstring& key, const std::wstring& name) const override;
  std::optional<std::wstring> ReadString(const std::wstring& key, const std::wstring& name) const override;

 private:
  std::wstring KeyPath(const std::wstring& key) const;

  std::wstring base_key_;
};

}  // namespace lyra
