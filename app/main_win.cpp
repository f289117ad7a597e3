// The uninstaller's entry point.
#include <windows.h>

#include "app/main_unit.h"
#include "app/ui_session_win.h"
#include "app/uninstaller_window_win.h"
#include "app/windows_host_win.h"
#include "platform/system_library_win.h"

namespace {

// The program may run from a folder that others can write to (a relocated copy in the temporary folder):
// libraries are taken from the system folder only, never from beside the program or the working folder.
void RestrictLibrarySearch() {
  using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
  const auto set_default =
      platform::LoadedSystemEntry<SetDefaultDllDirectoriesFn>(L"kernel32.dll", "SetDefaultDllDirectories");
  if (set_default != nullptr)
    set_default(LOAD_LIBRARY_SEARCH_SYSTEM32);
  SetDllDirectoryW(L"");
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  RestrictLibrarySearch();
  app::WindowsHost host;
  app::MainUnit unit(host);
  const int code = unit.Run([](app::MainUnit& running) { return app::RunWizard(running); });
  // The windows go before the state and the machine they use.
  app::EndUiSession();
  return code;
}
