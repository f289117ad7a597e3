// Installs a sample application for the demo and for trying the uninstaller by hand:
//   sample_installer <uninstaller.exe> <name> [--machine] [--hive NAME] [--no-menu] [--no-desktop]
// The install folder is "%LOCALAPPDATA%\Programs\<name>", the data folder "%APPDATA%\<name>".
#include <cstdio>
#include <string>

#include "sample_install_win.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fwprintf(
        stderr,
        L"usage: sample_installer <uninstaller.exe> <name> [--machine] [--hive NAME] [--no-menu] [--no-desktop]\n");
    return 2;
  }
  sample::Options options;
  options.uninstaller = argv[1];
  options.name = argv[2];
  for (int i = 3; i < argc; ++i) {
    const std::wstring arg = argv[i];
    if (arg == L"--machine")
      options.user_install = false;
    if (arg == L"--no-menu")
      options.menu_shortcut = false;
    if (arg == L"--no-desktop")
      options.desktop_shortcut = false;
    if (arg == L"--hive" && i + 1 < argc)
      options.hive = argv[++i];
  }
  options.install_folder = sample::KnownFolder(CSIDL_LOCAL_APPDATA) + L"\\Programs\\" + options.name;
  options.data_folder = sample::KnownFolder(CSIDL_APPDATA) + L"\\" + options.name;
  const bool ok = sample::Install(options);
  std::wprintf(L"install folder:  %ls\n", options.install_folder.c_str());
  std::wprintf(L"data folder:     %ls\n", options.data_folder.c_str());
  std::wprintf(L"shortcuts:       %ls\n                 %ls\n", sample::ProgramsShortcut(options.name).c_str(),
               sample::DesktopShortcut(options.name).c_str());
  std::wprintf(L"registry record: %ls\\%ls\n", options.hive.c_str(), sample::UninstallRecord(options.name).c_str());
  return ok ? 0 : 1;
}
