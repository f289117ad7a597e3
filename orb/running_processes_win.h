#pragma once
// The running processes: the list the process snapshot gives, each one's icon, and asking one to end.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "orb/process.h"

namespace orb {

// Clears `list` and fills it with one entry per running process, in snapshot order.
void GetRunningProcesses(std::vector<TProcess>& list);

// The id of the process that started this one; 0 when the snapshot does not show it.
uint32_t ParentProcessId();

struct IconDeleter {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// The icon associated with the process's file, or none when the file does not exist.
OwnedIcon GetIcon(const TProcess& process);

}  // namespace orb
