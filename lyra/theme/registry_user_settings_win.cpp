#include "lyra/theme/registry_user_settings_win.h"

#include <windows.h>

#include "platform/registry_win.h"

namespace lyra {
namespace {

bool OpenValue(platform::Registry& registry, const std::wstring& key, const std::wstring& name) {
  registry.SetRootKey(HKEY_CURRENT_USER);
  return registry.OpenKeyReadOnly(key) && registry.ValueExists(name);
}

}  // namespace

std::wstring FXRegistryUserSettings::KeyPath(const std::wstring& key) const {
  std::wstring path = base_key_.empty() ? key : base_key_ + L"\\" + key;
  while (!path.empty() && path.back() == L'\\')
    path.pop_back();
  return path;
}

std::optional<std::uint32_t> FXRegistryUserSettings::ReadInteger(const std::wstring& key,
                                                                 const std::wstring& name) const {
  platform::Registry registry(KEY_READ);
  if (!OpenValue(registry, KeyPath(key), name))
    return {};
  return static_cast<std::uint32_t>(registry.ReadInteger(name));
}

std::optional<std::wstring> FXRegistryUserSettings::ReadString(const std::wstring& key,
                                                               const std::wstring& name) const {
  platform::Registry registry(KEY_READ);
  if (!OpenValue(registry, KeyPath(key), name))
    return {};
  return registry.ReadString(name);
}

}  // namespace lyra
