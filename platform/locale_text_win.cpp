/*
 * Lower-cases text in two steps: the locale's mapping first, then the system's table in place.
 */
#include "platform/locale_text_win.h"

#include <windows.h>

namespace platform {

std::wstring LowerWithUserLocale(std::wstring_view text) {
  std::wstring lower(text);
  if (lower.empty())
    return lower;
  const int size = static_cast<int>(lower.size());
  const int n =
      LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_LOWERCASE, lower.data(), size, nullptr, 0, nullptr, nullptr, 0);
  // A mapping of another length is not taken, so the result has as many characters as `text`.
  if (n == size) {
    std::wstring mapped(lower.size(), L'\0');
    if (LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_LOWERCASE, lower.data(), size, mapped.data(), n, nullptr, nullptr,
                      0) == n) {
      return mapped;
    }
  }
  CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
  return lower;
}

}  // namespace platform
