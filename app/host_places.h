#pragma once
// The machine as the uninstaller sees it: its places, the protected ones among them, and the folders other
// applications hold.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/removal_guard.h"
#include "app/uninstall_list.h"

namespace app {

// What a folder holds, as the removal guards need to know it.
struct FolderSurvey {
  std::vector<std::wstring> reports;  // the install reports in the folders below it, as full paths
  bool holds_files = false;           // a file anywhere inside it
};

class HostPlaces {
 public:
  virtual ~HostPlaces() = default;

  virtual std::wstring ExpandPath(const std::wstring& text) = 0;
  virtual std::wstring ProgramsFolder() = 0;
  virtual std::wstring DesktopFolder() = 0;
  virtual std::wstring SystemFolder() = 0;
  // Why `folder` must not be deleted (a protected place of this machine, what contains one, or anything
  // inside the Windows folder, by whatever name it is reached), or "" when it may.
  virtual std::wstring RefuseFolderRemoval(const std::wstring& folder) = 0;
  // What `path` (a file or a folder) is: where it leads once every link is followed, and the identities of it
  // and of each folder above it; empty when nothing is there.
  virtual ResolvedFolder Resolve(const std::wstring& path) = 0;
  // One check of the folders looks at the machine once: between these two calls, RefuseFolderRemoval and
  // Resolve may reuse what they learnt of a folder (its identity and those of the folders above it), which
  // under Wine costs a round trip to its mount manager each. The next check starts afresh.
  virtual void BeginFolderCheck() = 0;
  virtual void EndFolderCheck() = 0;
  // What `folder` holds, read without entering links: the files named "InstallReport.ini" in the folders
  // below it, at any depth (the reading stops at the `report_limit`-th), and whether it holds any file.
  virtual FolderSurvey SurveyFolder(const std::wstring& folder, size_t report_limit) = 0;
  // The records of the uninstall list (the current user's and the machine's, both registry views) that
  // name an install location, each with what that folder is.
  virtual std::vector<UninstallRecord> UninstallRecords() = 0;
  // The folders of application data, each with what it is: the user's roaming, local and low-integrity
  // local ones, and the machine's.
  virtual std::vector<std::pair<std::wstring, ResolvedFolder>> ApplicationDataRoots() = 0;
  // A path as cmd can take it literally (no "%" or "!"), or "" when there is none.
  virtual std::wstring LiteralCommandPath(const std::wstring& path) = 0;
};

}  // namespace app
