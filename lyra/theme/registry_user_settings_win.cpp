/*
 * Reads single values below HKEY_CURRENT_USER, opening a fresh registry object for each read and
 * returning an empty optional when the key or the value is absent.
 */
#include "lyra/theme/registry_user_settings_win.h"

#include <windows.h>

#include "platform/registry_win.h"

namespace lyra {
namespace {

bool OpenValue(platform::Registry& Registry, const std::wstring& Key, const std::wstring& Name) {
  // The root must be set before the key is opened, and the value is looked up only if opening
  // succeeded.
  Registry.SetRootKey(HKEY_CURRENT_USER);
  return Registry.OpenKeyReadOnly(Key) && Registry.ValueExists(Name);
}

}  // namespace

std::wstring FXRegistryUserSettings::KeyPath(const std::wstring& Key) const {
  std::wstring path = base_key_.empty() ? Key : base_key_ + L"\\" + Key;
  // An empty Key below a base key leaves a trailing separator, which is removed here along with
  // any the caller passed.
  while (!path.empty() && path.back() == L'\\')
    path.pop_back();
  return path;
}

std::optional<std::uint32_t> FXRegistryUserSettings::ReadInteger(const std::wstring& Key,
                                                                 const std::wstring& Name) const {
  platform::Registry registry(KEY_READ);
  if (!OpenValue(registry, KeyPath(Key), Name))
    return {};
  return static_cast<std::uint32_t>(registry.ReadInteger(Name));
}

std::optional<std::wstring> FXRegistryUserSettings::ReadString(const std::wstring& Key,
                                                               const std::wstring& Name) const {
  platform::Registry registry(KEY_READ);
  if (!OpenValue(registry, KeyPath(Key), Name))
    return {};
  return registry.ReadString(Name);
}

}  // namespace lyra
