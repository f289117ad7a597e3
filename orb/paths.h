#pragma once
// Special folders and path expansion. ExpandPath, ExpandEnvironmentNames, ExpandShellFolders and
// GetUserFolder read the process environment and the registry (Windows only); the rest is portable.

#include <functional>
#include <string>
#include <string_view>

namespace orb {

enum class TUserFolder {
  UserProfile,
  AppData,
  LocalAppData,
  Documents,
  Pictures,
  Desktop,
  Music,
  Videos,
  NetworkShortcuts,
  Recent,
  StartMenu,
  Startup,
  Downloads,
  Programs,
};

// Where the current user's folders are named (values may hold unexpanded environment references).
inline constexpr wchar_t kUserShellFoldersKey[] =
    L"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

// The value of the user-shell-folders key that names `kind`; "" for UserProfile, which comes from the
// environment.
std::wstring UserFolderValueName(TUserFolder kind);

std::wstring BooleanToText(bool flag);  // "true" or "false"

std::wstring ExpandPath(const std::wstring& text);  // shell folders first, then environment references
std::wstring ExpandEnvironmentNames(const std::wstring& text);
std::wstring ExpandShellFolders(const std::wstring& text);
std::wstring GetUserFolder(TUserFolder kind);  // "" when the folder is not named

// GetUserFolder with the registry read of its choice: `read(key_location, value_name)` gives the string.
using UserFolderReader = std::function<std::wstring(const std::wstring&, const std::wstring&)>;
std::wstring GetUserFolderWith(TUserFolder kind, const UserFolderReader& read);

}  // namespace orb
