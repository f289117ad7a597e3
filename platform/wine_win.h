#pragma once
// What Wine tells a program that runs under it; nothing on Windows.

#include <string>

namespace platform {

// Whether this program runs under Wine (its ntdll exports wine_get_version).
bool RunsUnderWine();

// The Unix path that the DOS path `path` names under Wine, as Wine's kernel32 gives it ("/" for a drive
// that shows the Unix root); "" on Windows.
std::string WineUnixFileName(const std::wstring& path);

}  // namespace platform
