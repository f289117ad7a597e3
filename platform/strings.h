#pragma once
// Text helpers shared by every layer. Text is std::wstring (UTF-16 on Windows).

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Letters A to Z only, as the command-line and path rules of the uninstaller compare.
std::wstring LowerAscii(std::wstring_view text);
std::wstring UpperAscii(std::wstring_view text);
bool EqualsIgnoreAsciiCase(std::wstring_view a, std::wstring_view b);

std::wstring_view TrimView(std::wstring_view text);
std::wstring Trim(std::wstring_view text);
bool StartsWith(std::wstring_view text, std::wstring_view prefix);
bool EndsWith(std::wstring_view text, std::wstring_view suffix);

// Splits at every occurrence of any of the delimiters, the earliest first (at one place, the first listed);
// what follows the last one is the last piece, so "" gives one empty piece. Empty delimiters are ignored.
// Every splitting of text at separators goes through this one.
std::vector<std::wstring> SplitAtAny(std::wstring_view text, std::span<const std::wstring_view> delimiters);
// SplitAtAny at one separator character: "" gives one empty piece, a trailing separator an empty last one.
std::vector<std::wstring> Split(std::wstring_view text, wchar_t separator);

// UTF-8 and UTF-16 conversions that never fail: malformed input becomes U+FFFD.
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view text);

}  // namespace platform
