/*
 * Cuts a path after its last "\" or ":", so "C:a.txt" gives "C:" and "a.txt"; without either, the
 * whole path is the file name and the folder is empty.
 */
#include "platform/file_paths.h"

namespace platform {

std::wstring ExtractFilePath(const std::wstring& path) {
  const size_t at = path.find_last_of(L"\\:");
  return at == std::wstring::npos ? std::wstring() : path.substr(0, at + 1);
}

std::wstring ExtractFileName(const std::wstring& path) {
  const size_t at = path.find_last_of(L"\\:");
  return at == std::wstring::npos ? path : path.substr(at + 1);
}

std::wstring IncludeTrailingBackslash(const std::wstring& path) {
  if (!path.empty() && path.back() == L'\\')
    return path;
  return path + L"\\";
}

}  // namespace platform
