#pragma once
// Reading what a folder tree holds, without changing it.

#include <string>
#include <vector>

namespace platform {

struct FolderContents {
  std::vector<std::wstring> named;  // the files of the name asked for, in the folders below the top one
  bool holds_files = false;         // a file, a link or a folder that cannot be read, anywhere inside
};

// Reads `folder` depth first, each folder once, without entering links or junctions (a tree deletion does
// not delete through them either), and stops at the `limit`-th file named `name` (compared as the file
// system does). Paths beyond 260 characters work.
FolderContents SurveyFolder(const std::wstring& folder, const std::wstring& name, size_t limit);

}  // namespace platform
