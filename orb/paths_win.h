#pragma once
// Path expansion on the running system: the process environment and the current user's shell folders.

#include <functional>
#include <string>

#include "orb/paths.h"

namespace orb {

std::wstring ExpandPath(const std::wstring& text);  // shell folders first, then environment references
std::wstring ExpandEnvironmentNames(const std::wstring& text);
std::wstring ExpandShellFolders(const std::wstring& text);
std::wstring GetUserFolder(TUserFolder kind);  // "" when the folder is not named

// GetUserFolder with the registry read of its choice: `read(key_location, value_name)` gives the string.
using UserFolderReader = std::function<std::wstring(const std::wstring&, const std::wstring&)>;
std::wstring GetUserFolderWith(TUserFolder kind, const UserFolderReader& read);

}  // namespace orb
