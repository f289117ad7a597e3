#include <windows.h>

#include <algorithm>

#include "platform/files_win.h"
#include "platform/system_error_text_win.h"

namespace platform {

bool FileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::string> ReadFileBytes(const std::wstring& path, uint64_t max_bytes, std::wstring* failure) {
  const auto fail = [&](std::wstring reason) -> std::optional<std::string> {
    if (failure)
      *failure = std::move(reason);
    return std::nullopt;
  };
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // The system only says "access denied" of a folder.
    return fail(DirectoryExists(path) ? L"it is a folder" : SystemErrorText(error));
  }
  std::optional<std::string> result;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) {
    result = fail(SystemErrorText(GetLastError()));
  } else if (size.QuadPart < 0 || static_cast<uint64_t>(size.QuadPart) > max_bytes) {
    result = fail(L"it holds " + std::to_wstring(size.QuadPart) + L" bytes, more than the " +
                  std::to_wstring(max_bytes) + L" bytes read at most");
  } else {
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    size_t done = 0;
    std::wstring reason;
    while (done < bytes.size() && reason.empty()) {
      DWORD got = 0;
      const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
      if (!ReadFile(file, bytes.data() + done, want, &got, nullptr)) {
        reason = SystemErrorText(GetLastError());
      } else if (got == 0) {
        reason = L"it ended before its size while being read";
      }
      done += got;
    }
    result = reason.empty() ? std::optional<std::string>(std::move(bytes)) : fail(reason);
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
