#include "app/name_case_win.h"

#include <windows.h>

#include "app/name_case.h"

namespace app {

namespace {

bool IsSurrogate(wchar_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

std::wstring SystemNameCase(std::wstring_view name) {
  std::wstring upper(name);
  // The comparison upper-cases unit by unit, so a letter beyond the basic plane keeps its case; the
  // mapping of a string would upper-case it. Hence each run between surrogates is mapped alone.
  for (size_t start = 0; start < upper.size();) {
    if (IsSurrogate(upper[start])) {
      ++start;
      continue;
    }
    size_t end = start;
    while (end < upper.size() && !IsSurrogate(upper[end]))
      ++end;
    const int size = static_cast<int>(end - start);
    // Without LCMAP_LINGUISTIC_CASING: the linguistic mapping joins letters that the comparison keeps
    // apart ("ı" and "I").
    if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.data() + start, size, upper.data() + start, size,
                      nullptr, nullptr, 0) != size) {
      return StandInNameCase(name);
    }
    start = end;
  }
  return upper;
}

}  // namespace app
