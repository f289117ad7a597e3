#include "platform/ini_file.h"

#include <limits>

#include "platform/strings.h"

namespace platform {

namespace {

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    size_t extra = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
    } else {
      return false;
    }
    if (i + extra >= bytes.size())
      return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
        return false;
    }
    i += extra + 1;
  }
  return true;
}

std::wstring DecodeUtf16Le(std::string_view bytes) {
  std::wstring text;
  text.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto unit =
        static_cast<uint16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
    text.push_back(static_cast<wchar_t>(unit));
  }
  if constexpr (sizeof(wchar_t) == 4) {
    // Natively wide text holds code points: join surrogate pairs.
    return Utf8ToWide(WideToUtf8(text));
  }
  return text;
}

wchar_t FoldCase(wchar_t c) {
  return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool SameName(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i]))
      return false;
  }
  return true;
}

std::wstring Unquote(std::wstring_view value) {
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::wstring(value);
}

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9')
    return c - L'0';
  if (c >= L'a' && c <= L'f')
    return c - L'a' + 10;
  if (c >= L'A' && c <= L'F')
    return c - L'A' + 10;
  return -1;
}

}  // namespace

std::wstring DecodeLatin1(std::string_view bytes) {
  std::wstring text;
  text.reserve(bytes.size());
  for (char c : bytes)
    text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
  return text;
}

std::wstring DecodeText(std::string_view bytes, const AnsiDecoder& ansi) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    return DecodeUtf16Le(bytes.substr(2));
  }
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
    return Utf8ToWide(bytes.substr(3));
  if (IsValidUtf8(bytes))
    return Utf8ToWide(bytes);
  return ansi ? ansi(bytes) : DecodeLatin1(bytes);
}

std::optional<int32_t> ParseInteger(std::wstring_view text) {
  text = TrimView(text);
  bool negative = false;
  if (!text.empty() && (text[0] == L'+' || text[0] == L'-')) {
    negative = text[0] == L'-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && text[0] == L'$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() >= 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty())
    return std::nullopt;
  int64_t value = 0;
  for (wchar_t c : text) {
    const int digit = base == 16 ? HexDigit(c) : ((c >= L'0' && c <= L'9') ? c - L'0' : -1);
    if (digit < 0)
      return std::nullopt;
    value = value * base + digit;
    if (value > int64_t{std::numeric_limits<uint32_t>::max()} + 1)
      return std::nullopt;
  }
  if (base == 16 && !negative && value <= std::numeric_limits<uint32_t>::max()) {
    // Hexadecimal spells the 32 bits, so $FFFFFFFF is -1 as the platform reads it.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
  }
  if (negative)
    value = -value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

IniFile IniFile::FromText(std::wstring_view text) {
  IniFile ini;
  Section* current = nullptr;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring_view::npos)
      end = text.size();
    const std::wstring_view line = TrimView(text.substr(start, end - start));
    start = end + 1;
    if (end < text.size() && text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n')
      ++start;

    if (line.empty() || line[0] == L';')
      continue;
    if (line[0] == L'[') {
      const size_t close = line.find(L']');
      const std::wstring name =
          Trim(line.substr(1, close == std::wstring_view::npos ? std::wstring_view::npos : close - 1));
      ini.sections_.push_back(Section{name, {}});
      current = &ini.sections_.back();
      continue;
    }
    const size_t equals = line.find(L'=');
    if (current == nullptr || equals == std::wstring_view::npos)
      continue;
    const std::wstring key = Trim(line.substr(0, equals));
    if (key.empty())
      continue;
    current->entries.push_back(Entry{key, Unquote(TrimView(line.substr(equals + 1)))});
  }
  return ini;
}

IniFile IniFile::FromBytes(std::string_view bytes, const AnsiDecoder& ansi) {
  return FromText(DecodeText(bytes, ansi));
}

const IniFile::Section* IniFile::FindSection(std::wstring_view name) const {
  for (const auto& section : sections_) {
    if (SameName(section.name, name))
      return &section;
  }
  return nullptr;
}

const std::wstring* IniFile::FindValue(std::wstring_view section, std::wstring_view key) const {
  const Section* found = FindSection(section);
  if (found == nullptr)
    return nullptr;
  for (const auto& entry : found->entries) {
    if (SameName(entry.key, key))
      return &entry.value;
  }
  return nullptr;
}

bool IniFile::SectionExists(std::wstring_view section) const {
  return FindSection(section) != nullptr;
}

bool IniFile::ValueExists(std::wstring_view section, std::wstring_view key) const {
  return FindValue(section, key) != nullptr;
}

std::wstring IniFile::ReadString(std::wstring_view section, std::wstring_view key, std::wstring_view fallback) const {
  const std::wstring* value = FindValue(section, key);
  return value ? *value : std::wstring(fallback);
}

int32_t IniFile::ReadInteger(std::wstring_view section, std::wstring_view key, int32_t fallback) const {
  const std::wstring* value = FindValue(section, key);
  if (value == nullptr)
    return fallback;
  return ParseInteger(*value).value_or(fallback);
}

bool IniFile::ReadBool(std::wstring_view section, std::wstring_view key, bool fallback) const {
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

}  // namespace platform
