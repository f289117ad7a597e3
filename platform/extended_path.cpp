/*
 * Recognises the four-character path prefixes and adds or strips the extended-length one. PrefixOf
 * does the reading for both directions; SplitPathPrefix also takes off "UNC\", which
 * WithoutExtendedPrefix turns back into the two leading backslashes of a share.
 */
#include "platform/extended_path.h"

#include "platform/strings.h"

namespace platform {

namespace {

constexpr std::wstring_view kExtended = L"\\\\?\\";
constexpr std::wstring_view kExtendedUnc = L"\\\\?\\UNC\\";
constexpr std::wstring_view kUnc = L"UNC\\";

bool IsDriveLetter(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

PathPrefix PrefixOf(std::wstring_view path) {
  // A share with a one-letter server, "\\a\b", also has backslashes at 0 and 3; its third
  // character then rules it out.
  if (path.size() < 4 || path[0] != L'\\' || path[3] != L'\\')
    return PathPrefix::None;
  if (path[1] == L'\\' && path[2] == L'?')
    return PathPrefix::ExtendedLength;
  if (path[1] == L'\\' && path[2] == L'.')
    return PathPrefix::Device;
  if (path[1] == L'?' && path[2] == L'?')
    return PathPrefix::Object;
  return PathPrefix::None;
}

}  // namespace

PrefixedPath SplitPathPrefix(std::wstring_view path) {
  PrefixedPath split;
  split.prefix = PrefixOf(path);
  split.rest = path;
  if (split.prefix == PathPrefix::None)
    return split;
  split.rest.remove_prefix(4);
  if (split.rest.size() >= kUnc.size() && EqualsIgnoreAsciiCase(split.rest.substr(0, kUnc.size()), kUnc)) {
    split.unc = true;
    split.rest.remove_prefix(kUnc.size());
  }
  return split;
}

std::wstring ExtendedLengthPath(const std::wstring& full_path) {
  const PathPrefix prefix = PrefixOf(full_path);
  if (prefix == PathPrefix::ExtendedLength || prefix == PathPrefix::Device)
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
  const PrefixedPath split = SplitPathPrefix(path);
  if (split.prefix != PathPrefix::ExtendedLength)
    return path;
  return split.unc ? L"\\\\" + std::wstring(split.rest) : std::wstring(split.rest);
}

}  // namespace platform
