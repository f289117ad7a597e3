#pragma once
// The system's and the user's standard folders, which a removal must neither be nor contain.

#include <string>
#include <vector>

#include "app/removal_guard.h"

namespace app {

// The Windows and system folders, the Program Files roots of both views, the user profile and its
// standard folders, the common (all users) folders and the temporary folder, as this machine names them.
std::vector<ProtectedFolder> StandardProtectedFolders();

// RefuseFolderRemoval against the standard folders, for `path` as given and for the other names of the
// same folder on this machine (its long form, and where its links and junctions lead).
std::wstring RefuseFolderRemovalHere(const std::wstring& path);

}  // namespace app
