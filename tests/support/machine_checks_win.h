#pragma once
// What the end-to-end tests read of the machine around the program they run: whether a file, folder or
// registry key is there, and the standard folders they plant sentinels in.

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <string>

namespace testing_support {

// Whether something is at `path`, with the name parsed as the system parses it (relative parts, trailing
// dots and spaces).
inline bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Whether something is at the full path `path` taken literally, at any length: the name a deletion that
// takes it as it is would reach.
inline bool ExistsAsNamed(const std::wstring& path) {
  return GetFileAttributesW((L"\\\\?\\" + path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// An ASCII text as a wide one, byte by byte.
inline std::wstring Widen(const std::string& text) {
  return std::wstring(text.begin(), text.end());
}

// A known folder's path, whether or not it exists yet; "" when the machine has none.
inline std::wstring KnownFolder(const KNOWNFOLDERID& id) {
  wchar_t* path = nullptr;
  std::wstring result;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path)
    result = path;
  CoTaskMemFree(path);
  return result;
}

inline std::wstring WindowsFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  GetWindowsDirectoryW(buffer, MAX_PATH + 1);
  return buffer;
}

// An environment variable's value, or "" when it is not set (or longer than a path).
inline std::wstring Variable(const wchar_t* name) {
  wchar_t buffer[MAX_PATH + 1] = {};
  const DWORD n = GetEnvironmentVariableW(name, buffer, MAX_PATH + 1);
  return n > 0 && n <= MAX_PATH ? std::wstring(buffer, n) : std::wstring();
}

}  // namespace testing_support
