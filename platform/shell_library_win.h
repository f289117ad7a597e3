#pragma once
// The shell's few entries the program needs, with shell32.dll loaded on their first call: the library costs
// a process about 0.7 MB of working set, and an open wizard that nobody asks to uninstall never needs it.
// Each call fails as its system entry does when the library or the entry is missing.

#include <windows.h>

#include <shlobj.h>

namespace platform {

// ShellExecuteW; a value of 32 or less is a failure (SE_ERR_DLLNOTFOUND when the shell is missing).
HINSTANCE ShellExecute(HWND owner,
                       const wchar_t* verb,
                       const wchar_t* file,
                       const wchar_t* parameters,
                       const wchar_t* folder,
                       int show);

// ExtractAssociatedIconW; nullptr when there is no icon.
HICON ShellExtractAssociatedIcon(wchar_t* path, WORD* index);

// SHGetKnownFolderPath; the path is the caller's to free with CoTaskMemFree.
HRESULT ShellKnownFolderPath(const KNOWNFOLDERID& id, DWORD flags, wchar_t** path);

}  // namespace platform
