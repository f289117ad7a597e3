/*
 * Looks up Wine's own exports at run time, so the program starts on Windows too, where they do not
 * exist.
 */
#include <windows.h>

#include "platform/system_library_win.h"
#include "platform/wine_win.h"

namespace platform {

bool RunsUnderWine() {
  using WineVersion = const char*(CDECL*)();
  return LoadedSystemEntry<WineVersion>(L"ntdll.dll", "wine_get_version") != nullptr;
}

std::string WineUnixFileName(const std::wstring& path) {
  using UnixFileName = char*(CDECL*)(const wchar_t*);
  static const auto unix_name = LoadedSystemEntry<UnixFileName>(L"kernel32.dll", "wine_get_unix_file_name");
  if (unix_name == nullptr)
    return "";
  char* name = unix_name(path.c_str());
  if (name == nullptr)
    return "";
  // Copied first, because the name lies in a process heap block that the caller must free.
  std::string result = name;
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

}  // namespace platform
