// Stands in for the system's timeout.exe, which Wine lacks: "timeout /t N" waits N seconds.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  int seconds = 0;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::wcscmp(argv[i], L"/t") == 0 || std::wcscmp(argv[i], L"/T") == 0)
      seconds = std::wcstol(argv[i + 1], nullptr, 10);
  }
  if (seconds > 0)
    Sleep(static_cast<DWORD>(seconds) * 1000);
  return 0;
}
