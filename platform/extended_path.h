#pragma once
// Paths in the form that lifts the 260-character limit of the file functions, and back for people.

#include <string>
#include <string_view>

namespace platform {

// "C:\a" -> "\\?\C:\a", "\\server\share\a" -> "\\?\UNC\server\share\a". `full_path` must already be absolute
// and normalised (the extended form skips the system's own normalisation). Paths that already carry a
// "\\?\" or "\\.\" prefix, and anything that is not a drive or share path, come back unchanged.
std::wstring ExtendedLengthPath(const std::wstring& full_path);

// The prefixes the system takes before a drive or share path: "\\?\" (extended length), "\\.\" (device)
// and "\??\" (the object manager's), each with "UNC\" before a share's server.
enum class PathPrefix { None, ExtendedLength, Device, Object };
struct PrefixedPath {
  PathPrefix prefix = PathPrefix::None;
  bool unc = false;        // "UNC\" followed the prefix: `rest` starts with the server
  std::wstring_view rest;  // the path after the prefix (and after "UNC\")
};
// The one reading of these prefixes; "UNC" in any case. A path without one is all `rest`.
PrefixedPath SplitPathPrefix(std::wstring_view path);

// The inverse for messages: "\\?\UNC\server\share" -> "\\server\share", "\\?\C:\a" -> "C:\a".
std::wstring WithoutExtendedPrefix(const std::wstring& path);

}  // namespace platform
