#include "platform/strings.h"

#include <cstdint>

namespace platform {

namespace {

wchar_t LowerOne(wchar_t c) {
  return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

wchar_t UpperOne(wchar_t c) {
  return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

bool IsBlank(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f';
}

// Where wchar_t is 16 bits, a code point from 0x10000 up becomes a surrogate pair: U+1F600 leaves
// 0xF600, whose upper bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
void AppendCodePoint(std::wstring& out, uint32_t cp) {
  if constexpr (sizeof(wchar_t) == 2) {
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
      return;
    }
  }
  out.push_back(static_cast<wchar_t>(cp));
}

}  // namespace

std::wstring LowerAscii(std::wstring_view text) {
  std::wstring out(text);
  for (auto& c : out)
    c = LowerOne(c);
  return out;
}

std::wstring UpperAscii(std::wstring_view text) {
  std::wstring out(text);
  for (auto& c : out)
    c = UpperOne(c);
  return out;
}

bool EqualsIgnoreAsciiCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerOne(a[i]) != LowerOne(b[i]))
      return false;
  }
  return true;
}

// The result points into the caller's text and must not outlive it. Text of blanks alone gives an
// empty view, because the second loop stops at begin.
std::wstring_view TrimView(std::wstring_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin]))
    ++begin;
  while (end > begin && IsBlank(text[end - 1]))
    --end;
  return text.substr(begin, end - begin);
}

std::wstring Trim(std::wstring_view text) {
  return std::wstring(TrimView(text));
}

bool StartsWith(std::wstring_view text, std::wstring_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(std::wstring_view text, std::wstring_view suffix) {
  // The size test comes first because the subtraction would wrap around for a suffix longer than
  // the text.
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::vector<std::wstring> SplitAtAny(std::wstring_view text, std::span<const std::wstring_view> delimiters) {
  std::vector<std::wstring> pieces;
  size_t start = 0;
  for (;;) {
    size_t found = std::wstring_view::npos;
    size_t length = 0;
    for (const std::wstring_view delimiter : delimiters) {
      if (delimiter.empty())
        continue;
      const size_t at = text.find(delimiter, start);
      if (at < found) {
        found = at;
        length = delimiter.size();
      }
    }
    if (found == std::wstring_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, found - start));
    start = found + length;
  }
}

std::vector<std::wstring> Split(std::wstring_view text, wchar_t separator) {
  const std::wstring_view delimiter(&separator, 1);
  return SplitAtAny(text, {&delimiter, 1});
}

std::wstring Utf8ToWide(std::string_view utf8) {
  std::wstring out;
  out.reserve(utf8.size());
  size_t i = 0;
  const size_t n = utf8.size();
  while (i < n) {
    const auto b0 = static_cast<unsigned char>(utf8[i]);
    uint32_t cp = 0xFFFD;
    size_t len = 1;
    if (b0 < 0x80) {
      cp = b0;
    } else {
      size_t need = 0;
      // The smallest code point that needs this sequence length. It rejects overlong forms: C0 80
      // decodes to 0, which is below 0x80.
      uint32_t min = 0;
      if ((b0 & 0xE0) == 0xC0) {
        need = 1, cp = b0 & 0x1F, min = 0x80;
      } else if ((b0 & 0xF0) == 0xE0) {
        need = 2, cp = b0 & 0x0F, min = 0x800;
      } else if ((b0 & 0xF8) == 0xF0) {
        need = 3, cp = b0 & 0x07, min = 0x10000;
      }
      // A stray continuation byte or an impossible lead byte leaves need at 0; a sequence cut off
      // by the end of the input fails the second test.
      bool ok = need > 0 && i + need < n;
      if (ok) {
        for (size_t k = 1; k <= need; ++k) {
          const auto b = static_cast<unsigned char>(utf8[i + k]);
          if ((b & 0xC0) != 0x80) {
            ok = false;
            break;
          }
          cp = (cp << 6) | (b & 0x3F);
        }
      }
      if (ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
        len = need + 1;
      } else {
        // Only the lead byte is skipped, so a good character behind a broken sequence survives: E2
        // 41 gives U+FFFD and then "A".
        cp = 0xFFFD;
        len = 1;
      }
    }
    AppendCodePoint(out, cp);
    i += len;
  }
  return out;
}

std::string WideToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t cp = static_cast<uint32_t>(text[i]);
    if constexpr (sizeof(wchar_t) == 2) {
      if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size()) {
        const auto low = static_cast<uint32_t>(text[i + 1]);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          // Reverses the split in AppendCodePoint: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
          // 0x1F600. The extra increment steps over the low half.
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          ++i;
        }
      }
    }
    // A surrogate still present here had no partner, and UTF-8 has no valid form for it.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
      cp = 0xFFFD;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace platform
