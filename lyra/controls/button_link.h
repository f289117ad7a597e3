#pragma once
// Which link targets a link button hands to the shell. Platform-independent.

#include <string>

namespace lyra {

// Only web and mail addresses: anything else (a path, a program, another scheme) could start a program.
bool IsOpenableLink(const std::wstring& Url);

}  // namespace lyra
