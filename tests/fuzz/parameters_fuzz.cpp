// Feeds arbitrary command lines to the parameter splitting and the switch lookups.
#include <cstddef>
#include <cstdint>
#include <string>

#include "orb/parameters.h"
#include "platform/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring line = platform::Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
  const orb::ParameterList list(orb::SplitCommandLine(line));
  const std::wstring joined = list.Joined();
  // Joining and splitting again keeps the parameters that hold no quote character.
  const orb::ParameterList again(orb::SplitCommandLine(L"u.exe " + joined));
  for (int i = 1; i <= list.Count(); ++i) {
    const std::wstring p = list.Get(i);
    if (joined.find(L'"') == std::wstring::npos && again.Get(i) != p)
      __builtin_trap();
  }
  list.Has(L"silent");
  list.Find(L"r");
  return 0;
}
