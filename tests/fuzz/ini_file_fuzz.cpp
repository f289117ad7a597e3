// Feeds arbitrary bytes to the INI reader and to its integer reading.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto ini = platform::IniFile::FromBytes(bytes, platform::DecodeLatin1);
  ini.ReadString(L"Report", L"Report Version", L"");
  ini.ReadBool(L"Configuration", L"Shortcut-Menu", false);
  ini.ReadInteger(L"Installation", L"User Install", 7);
  platform::ParseInteger(platform::DecodeLatin1(bytes));
  return 0;
}
