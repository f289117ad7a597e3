#pragma once
// The name of the lock that lets one run at a time work on an application.

#include <string>

#include "app/app_options.h"
#include "app/host_files.h"

namespace app {

// The lock's name in the session's namespace, from what the application is: its install folder as the
// machine resolves it (`install_folder`, its final path where it exists) and its registry record. Names
// that the system takes for one name give one lock.
std::wstring RunLockName(const std::wstring& install_folder, const std::wstring& hive, const std::wstring& record);

// The lock of the application the report names: its install folder as `files` resolves it (the folder's
// full path where nothing is there).
std::wstring ApplicationRunLockName(HostFiles& files, const AppOptions& options);

}  // namespace app
