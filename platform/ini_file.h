#pragma once
// A read-only INI file with the platform's rules: sections and keys matched without regard to case,
// blanks trimmed around keys and values, one pair of surrounding quotes removed, the first occurrence of
// a section or key wins, lines end in CR LF, LF or CR.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Turns bytes without a byte-order mark that are not UTF-8 into text (the ANSI code page on Windows).
using AnsiDecoder = std::function<std::wstring(std::string_view)>;

// Latin-1, the stand-in for the ANSI code page where there is none.
std::wstring DecodeLatin1(std::string_view bytes);

// UTF-16 LE with a byte-order mark, UTF-8 with or without one, otherwise `ansi`.
std::wstring DecodeText(std::string_view bytes, const AnsiDecoder& ansi);

// The platform's integer text: blanks around, an optional sign, then decimal digits or hexadecimal
// digits after "$" or "0x". Nothing else, and nothing outside the 32-bit range.
std::optional<int32_t> ParseInteger(std::wstring_view text);

class IniFile {
 public:
  IniFile() = default;
  static IniFile FromText(std::wstring_view text);
  static IniFile FromBytes(std::string_view bytes, const AnsiDecoder& ansi);

  bool SectionExists(std::wstring_view section) const;
  bool ValueExists(std::wstring_view section, std::wstring_view key) const;
  std::wstring ReadString(std::wstring_view section, std::wstring_view key, std::wstring_view fallback) const;
  int32_t ReadInteger(std::wstring_view section, std::wstring_view key, int32_t fallback) const;
  // An integer; non-zero is true. Anything that is not an integer gives `fallback`.
  bool ReadBool(std::wstring_view section, std::wstring_view key, bool fallback) const;

 private:
  struct Entry {
    std::wstring key;
    std::wstring value;
  };
  struct Section {
    std::wstring name;
    std::vector<Entry> entries;
  };
  const Section* FindSection(std::wstring_view name) const;
  const std::wstring* FindValue(std::wstring_view section, std::wstring_view key) const;

  std::vector<Section> sections_;
};

}  // namespace platform
