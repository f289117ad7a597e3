#pragma once
// Paths in the form that lifts the 260-character limit of the file functions, and back for people.

#include <string>

namespace platform {

// "C:\a" -> "\\?\C:\a", "\\server\share\a" -> "\\?\UNC\server\share\a". `full_path` must already be absolute
// and normalised (the extended form skips the system's own normalisation). Paths that already carry a
// "\\?\" or "\\.\" prefix, and anything that is not a drive or share path, come back unchanged.
std::wstring ExtendedLengthPath(const std::wstring& full_path);

// The inverse for messages: "\\?\UNC\server\share" -> "\\server\share", "\\?\C:\a" -> "C:\a".
std::wstring WithoutExtendedPrefix(const std::wstring& path);

}  // namespace platform
