// Holds the test session's desktop: started by tools/wine-session before the first test, it brings up
// what every test's first window would otherwise wait for (Wine's desktop process, the fonts, GDI+), parks
// the display's pointer in a corner no test window reaches, then writes the file it was given and stays
// until the session ends. While it runs, the desktop never closes and starts again between two tests.
// Usage: session_desktop <ready file>

#include <windows.h>

namespace {

LRESULT CALLBACK HolderProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

bool MeasureSomeText() {
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc)
    return false;
  HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, L"Segoe UI");
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  const bool measured = GetTextExtentPoint32W(dc, L"Uninstall", 9, &size) && size.cx > 0;
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  return measured;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2)
    return 2;
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);

  WNDCLASSW holder_class{};
  holder_class.lpfnWndProc = HolderProc;
  holder_class.hInstance = GetModuleHandleW(nullptr);
  holder_class.lpszClassName = L"UninstallerTestSessionDesktop";
  if (!RegisterClassW(&holder_class))
    return 1;
  // A hidden top-level window: it needs the desktop, and it keeps it.
  HWND holder = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, holder_class.lpszClassName, L"", WS_POPUP, 0, 0, 1,
                                1, nullptr, nullptr, holder_class.hInstance, nullptr);
  if (!holder || !MeasureSomeText())
    return 1;
  if (!LoadLibraryExW(L"gdiplus.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
    return 1;

  HANDLE ready = CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (ready == INVALID_HANDLE_VALUE)
    return 1;
  CloseHandle(ready);

  // Answers what is sent to every top-level window, until the session's server ends it.
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0)
    DispatchMessageW(&msg);
  return 0;
}
