#pragma once
// What the install report says was installed, and where.

#include <string>

namespace app {

struct AppOptions {
  std::wstring AppName;
  std::wstring InstallPath;
  std::wstring AppDataPath;
  std::wstring ExeLocation;
  bool UserInstall = false;
  std::wstring RegistryRecord;
  std::wstring RegistryHIVE;
  bool CreateStartMenu = false;
  bool CreateDesktop = false;
  bool RemoveProgramData = false;
};

}  // namespace app
