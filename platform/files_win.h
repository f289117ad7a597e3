#pragma once
// Files and folders: what the uninstaller reads and tests. Deletion lives in folder_delete_win.h.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_paths.h"

namespace platform {

bool FileExists(const std::wstring& path);       // a file, not a folder
bool DirectoryExists(const std::wstring& path);  // a folder (a link to one counts)
// The whole file, or nothing when it cannot be opened or is larger than `max_bytes`; then `failure`, when given,
// receives the reason (the system's text, or what else stood in the way).
std::optional<std::string> ReadFileBytes(const std::wstring& path, uint64_t max_bytes, std::wstring* failure = nullptr);
// Names of the files (not folders) directly in `folder`, each prefixed with `folder` and "\".
std::vector<std::wstring> ListFiles(const std::wstring& folder);
std::wstring ModuleFileName();                        // full path of this program's file
std::wstring CurrentDirectory();                      // the working folder, without a trailing "\"
std::wstring FullPathName(const std::wstring& path);  // relative to the working folder

}  // namespace platform
