#pragma once
// The programs that hold files, as the Restart Manager (rstrtmgr.dll, loaded when first asked) names them.

#include <string>
#include <vector>

#include "app/host_restart.h"

namespace app {

// Empty when the library or its entries are missing, or the system tells nothing (Wine's is a stub).
std::vector<FileHolder> ProgramsHolding(const std::vector<std::wstring>& files);

}  // namespace app
