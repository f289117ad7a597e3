#pragma once
// Text in the current user's locale.

#include <string>
#include <string_view>

namespace platform {

// Lower case by the user's locale with the file system's casing rules, as file and environment names
// compare; by the system's own table when the locale cannot map the text in place.
std::wstring LowerWithUserLocale(std::wstring_view text);

}  // namespace platform
