#pragma once
// The machine as the uninstaller sees it: who holds a file that could not be deleted (the Restart
// Manager), and removal when the system next starts.

#include <string>
#include <vector>

#include "platform/tree_leftovers.h"

namespace app {

// A program that holds one of the files asked about.
struct FileHolder {
  std::wstring name;  // as the system names the program ("" when it does not)
  unsigned long process_id = 0;
};

class HostRestart {
 public:
  virtual ~HostRestart() = default;

  // The programs that hold any of `files`, as far as the system can tell; none when it cannot.
  virtual std::vector<FileHolder> HoldersOf(const std::vector<std::wstring>& files) = 0;
  // Leaves `removals` for the next start of the system, in their order, each only while it is still what
  // its tree's deletion left (platform/restart_removal_win.h). Answers "" or why not all were scheduled.
  virtual std::wstring RemoveAtRestart(const std::vector<platform::RestartRemoval>& removals) = 0;
};

}  // namespace app
