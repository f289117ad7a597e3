#pragma once
// The framework's path functions: the utility pack's, with the shell-folder lookup read through FXQuickReg,
// and two helpers of the blur material and the form.

#include <cstdint>
#include <string>

#include "orb/paths_win.h"

namespace lyra {

using orb::TUserFolder;

std::wstring ExpandPath(const std::wstring& Text);
std::wstring ExpandEnvironmentNames(const std::wstring& Text);
std::wstring ExpandShellFolders(const std::wstring& Text);
std::wstring GetUserFolder(TUserFolder Kind);

// Size in bytes of the first file (of any attributes) matching `Path`, or -1 when none matches.
std::int64_t GetFileSize(const std::wstring& Path);
// The Windows major version plus the minor version divided by 10 (6.1 for Windows 7).
float GetWindowsVersion();

}  // namespace lyra
