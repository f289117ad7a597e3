#include "app/name_case.h"

#include <atomic>

#include "platform/strings.h"

namespace app {

namespace {

std::atomic<NameCaseMap> installed_map{nullptr};

wchar_t StandInLetter(wchar_t c) {
  if (c >= L'A' && c <= L'Z')
    return static_cast<wchar_t>(c + 32);
  if (c < 0xC0)
    return c;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) {
    return static_cast<wchar_t>(c + 32);
  }
  if (c >= 0x400 && c <= 0x40F)
    return static_cast<wchar_t>(c + 80);
  // The system pairs these with letters of another block or of another distance.
  switch (c) {
    case 0x178:  // Ÿ
      return 0xFF;
    case 0x386:  // Ά
      return 0x3AC;
    case 0x38C:  // Ό
      return 0x3CC;
    case 0x4C0:  // Ӏ
      return 0x4CF;
    default:
      break;
  }
  if (c >= 0x388 && c <= 0x38A)
    return static_cast<wchar_t>(c + 37);
  if (c >= 0x38E && c <= 0x38F)
    return static_cast<wchar_t>(c + 63);
  // "İ" and "ı" pair with no other letter: the system keeps them apart from "i", "I" and each other.
  const bool paired = (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177) ||
                      (c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F);
  if (paired && c % 2 == 0)
    return static_cast<wchar_t>(c + 1);
  const bool paired_odd = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E) || (c >= 0x4C1 && c <= 0x4CE);
  if (paired_odd && c % 2 == 1)
    return static_cast<wchar_t>(c + 1);
  return c;
}

}  // namespace

void InstallNameCaseMap(NameCaseMap map) {
  installed_map.store(map);
}

std::wstring FoldNameCase(std::wstring_view name) {
  const NameCaseMap map = installed_map.load();
  return platform::LowerAscii(map ? map(name) : StandInNameCase(name));
}

std::wstring StandInNameCase(std::wstring_view name) {
  std::wstring out(name);
  for (wchar_t& c : out)
    c = StandInLetter(c);
  return out;
}

}  // namespace app
