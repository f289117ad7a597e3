/*
 * Supplies the general path expansion with the process environment and the registry's shell-folder
 * keys. ExpandPath resolves shell folders first, so percent signs in a folder's path are still
 * expanded by the second pass. GetUserFolderWith reads a folder's stored text through the given
 * reader and expands it; GetUserFolder passes a reader built on TWinRegistry.
 */
#include <windows.h>

#include "orb/path_expansion.h"
#include "orb/paths_win.h"
#include "orb/registry_engine_win.h"
#include "orb/win_registry_win.h"
#include "platform/locale_text_win.h"
#include "platform/os_error.h"
#include "platform/registry_win.h"

namespace orb {

namespace {

class ProcessEnvironment : public EnvironmentSource {
 public:
  std::wstring Lower(std::wstring_view text) const override { return platform::LowerWithUserLocale(text); }
  std::wstring Variable(const std::wstring& name) const override {
    std::wstring value(256, L'\0');
    // On success n excludes the terminator; when the buffer is too small it is the needed size
    // including it. A value of 300 characters gives 301 first, then 300 in a buffer of 301. The
    // tries are limited because the variable may grow between calls.
    for (int attempt = 0; attempt < 4; ++attempt) {
      SetLastError(ERROR_SUCCESS);
      const DWORD n = GetEnvironmentVariableW(name.c_str(), value.data(), static_cast<DWORD>(value.size()));
      // Zero covers both an undefined variable and an empty one, which the expansion treats alike.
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
  std::wstring Lower(std::wstring_view text) const override { return platform::LowerWithUserLocale(text); }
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
      // Only OsError counts as an unreadable folder; other exceptions pass through to the caller.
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
  // The second argument selects the general overload from path_expansion.h; without it this
  // function would call itself.
  return ExpandEnvironmentNames(text, ProcessEnvironment());
}

std::wstring ExpandShellFolders(const std::wstring& text) {
  return ExpandShellFolders(text, RegistryShellFolders());
}

std::wstring ExpandPath(const std::wstring& text) {
  return ExpandEnvironmentNames(ExpandShellFolders(text));
}

std::wstring GetUserFolderWith(TUserFolder kind, const UserFolderReader& read) {
  // This kind has an empty value name, so it must not reach the registry read below.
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
