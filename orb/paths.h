#pragma once
// The current user's special folders by kind, where the registry names them, and the utility pack's
// boolean text. Platform-independent; the expansion of paths on the running system is paths_win.h.

#include <string>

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

}  // namespace orb
