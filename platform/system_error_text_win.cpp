/*
 * Fetches the system's message for an error code into a string, frees the system's buffer and
 * trims the end.
 */
#include <windows.h>

#include "platform/system_error_text_win.h"

namespace platform {

std::wstring SystemErrorText(unsigned long code) {
  wchar_t* buffer = nullptr;
  // ALLOCATE_BUFFER makes the call store a new buffer's address through this argument, hence the
  // cast. IGNORE_INSERTS leaves placeholders such as %1 unexpanded, as no arguments are passed.
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
      MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = n ? std::wstring(buffer, n) : std::wstring();
  if (buffer)
    LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
    text.pop_back();
  return text.empty() ? L"error " + std::to_wstring(code) : text;
}

}  // namespace platform
