#include <windows.h>

#include "orb/path_expansion.h"
#include "orb/paths_win.h"
#include "orb/registry_engine_win.h"
#include "orb/win_registry_win.h"
#include "platform/os_error.h"
#include "platform/registry_win.h"

namespace orb {

namespace {

std::wstring LowerForUser(std::wstring_view text) {
  std::wstring lower(text);
  if (lower.empty())
    return lower;
  const int n = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_LOWERCASE, lower.data(), static_cast<int>(lower.size()),
                              nullptr, 0, nullptr, nullptr, 0);
  if (n == static_cast<int>(lower.size())) {
    std::wstring mapped(lower.size(), L'\0');
    if (LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_LOWERCASE, lower.data(), static_cast<int>(lower.size()),
                      mapped.data(), n, nullptr, nullptr, 0) == n) {
      return mapped;
    }
  }
  CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
  return lower;
}

class ProcessEnvironment : public EnvironmentSource {
 public:
  std::wstring Lower(std::wstring_view text) const override { return LowerForUser(text); }
  std::wstring Variable(const std::wstring& name) const override {
    std::wstring value(256, L'\0');
    for (int attempt = 0; attempt < 4; ++attempt) {
      SetLastError(ERROR_SUCCESS);
      const DWORD n = GetEnvironmentVariableW(name.c_str(), value.data(), static_cast<DWORD>(value.size()));
      if (n == 0)
        return {};
      if (n < value.size()) {
        value.resize(n);
        return value;
      }
      value.resize(n);
    }
    return {};
  }
};

class RegistryShellFolders : public ShellFolderSource {
 public:
  std::wstring Lower(std::wstring_view text) const override { return LowerForUser(text); }
  std::vector<std::wstring> FolderNames(HiveValue hive) const override {
    platform::Registry registry(KEY_READ);
    registry.SetRootKey(HiveToHkey(hive));
    if (!registry.OpenKeyReadOnly(KeyOf(hive)))
      return {};
    return registry.GetValueNames();
  }
  std::optional<std::wstring> FolderPath(HiveValue hive, const std::wstring& name) const override {
    platform::Registry registry(KEY_READ);
    registry.SetRootKey(HiveToHkey(hive));
    if (!registry.OpenKeyReadOnly(KeyOf(hive)))
      return std::nullopt;
    try {
      return registry.ReadString(name);
    } catch (const platform::OsError&) {
      return std::nullopt;
    }
  }

 private:
  static std::wstring KeyOf(HiveValue hive) {
    return hive == kHiveLocalMachine ? kShellFoldersKeyMachine : kShellFoldersKeyUser;
  }
};

}  // namespace

std::wstring ExpandEnvironmentNames(const std::wstring& text) {
  return ExpandEnvironmentNames(text, ProcessEnvironment());
}

std::wstring ExpandShellFolders(const std::wstring& text) {
  return ExpandShellFolders(text, RegistryShellFolders());
}

std::wstring ExpandPath(const std::wstring& text) {
  return ExpandEnvironmentNames(ExpandShellFolders(text));
}

std::wstring GetUserFolderWith(TUserFolder kind, const UserFolderReader& read) {
  if (kind == TUserFolder::UserProfile)
    return ExpandPath(L"%USERPROFILE%");
  return ExpandPath(read(kUserShellFoldersKey, UserFolderValueName(kind)));
}

std::wstring GetUserFolder(TUserFolder kind) {
  return GetUserFolderWith(kind, [](const std::wstring& key, const std::wstring& value) {
    TWinRegistry registry;
    return registry.GetStringValue(key, value);
  });
}

}  // namespace orb
