/*
 * Wraps the Windows file calls in strings and optionals. Failure shows in the result, not as an
 * exception: false, no value, an empty list or, from FullPathName, the path as given.
 */
#include <windows.h>

#include <algorithm>

#include "platform/files_win.h"

namespace platform {

bool FileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::string> ReadFileBytes(const std::wstring& path, uint64_t max_bytes) {
  // Sharing read, write and delete lets the file open even while others hold it open for writing
  // or deletion.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return std::nullopt;
  std::optional<std::string> result;
  LARGE_INTEGER size{};
  // The size is tested before the buffer is allocated. A file of exactly `max_bytes` passes, and
  // an empty file gives an empty string, not nullopt.
  if (GetFileSizeEx(file, &size) && size.QuadPart >= 0 && static_cast<uint64_t>(size.QuadPart) <= max_bytes) {
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
      DWORD got = 0;
      const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
      // A read of zero bytes means the file shrank after its size was taken; the result is then
      // nothing rather than a part of it.
      if (!ReadFile(file, bytes.data() + done, want, &got, nullptr) || got == 0) {
        ok = false;
        break;
      }
      done += got;
    }
    if (ok)
      result = std::move(bytes);
  }
  CloseHandle(file);
  return result;
}

std::vector<std::wstring> ListFiles(const std::wstring& folder) {
  std::vector<std::wstring> files;
  WIN32_FIND_DATAW data{};
  HANDLE find = FindFirstFileW((IncludeTrailingBackslash(folder) + L"*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE)
    return files;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      files.push_back(IncludeTrailingBackslash(folder) + data.cFileName);
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return files;
}

std::wstring ModuleFileName() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // A cut-off name returns the full buffer size, so only a smaller count proves it whole;
    // otherwise the buffer doubles from 260 to 520 and so on.
    if (n < buffer.size()) {
      buffer.resize(n);
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::wstring CurrentDirectory() {
  // The sizing call counts the terminator and the filling call does not: "C:\a" gives 5, then 4.
  const DWORD n = GetCurrentDirectoryW(0, nullptr);
  std::wstring buffer(n, L'\0');
  buffer.resize(GetCurrentDirectoryW(n, buffer.data()));
  // A drive root such as "C:\" has 3 characters and keeps its backslash, since "C:" alone would
  // mean something else.
  if (buffer.size() > 3 && buffer.back() == L'\\')
    buffer.pop_back();
  return buffer;
}

std::wstring FullPathName(const std::wstring& path) {
  if (path.empty())
    return path;
  const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0)
    return path;
  std::wstring buffer(n, L'\0');
  buffer.resize(GetFullPathNameW(path.c_str(), n, buffer.data(), nullptr));
  return buffer;
}

}  // namespace platform
