#pragma once
// The parts of a path: its folder and its file name. Platform-independent.

#include <string>

namespace platform {

std::wstring ExtractFilePath(const std::wstring& path);  // up to and including the last "\" or ":"
std::wstring ExtractFileName(const std::wstring& path);
std::wstring IncludeTrailingBackslash(const std::wstring& path);

}  // namespace platform
