#include "platform/extended_path.h"

#include "platform/strings.h"

namespace platform {

namespace {

constexpr std::wstring_view kExtended = L"\\\\?\\";
constexpr std::wstring_view kExtendedUnc = L"\\\\?\\UNC\\";
constexpr std::wstring_view kDevice = L"\\\\.\\";

bool IsDriveLetter(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

}  // namespace

std::wstring ExtendedLengthPath(const std::wstring& full_path) {
  if (StartsWith(full_path, kExtended) || StartsWith(full_path, kDevice))
    return full_path;
  if (full_path.size() > 2 && full_path[0] == L'\\' && full_path[1] == L'\\') {
    return std::wstring(kExtendedUnc) + full_path.substr(2);
  }
  if (full_path.size() >= 3 && IsDriveLetter(full_path[0]) && full_path[1] == L':' && full_path[2] == L'\\') {
    return std::wstring(kExtended) + full_path;
  }
  return full_path;
}

std::wstring WithoutExtendedPrefix(const std::wstring& path) {
  if (path.size() >= kExtendedUnc.size() &&
      EqualsIgnoreAsciiCase(std::wstring_view(path).substr(0, kExtendedUnc.size()), kExtendedUnc)) {
    return L"\\\\" + path.substr(kExtendedUnc.size());
  }
  if (StartsWith(path, kExtended))
    return path.substr(kExtended.size());
  return path;
}

}  // namespace platform
