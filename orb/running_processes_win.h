#pragma once
// The running processes: the list the process snapshot gives, each one's icon, and asking one to end.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "orb/process.h"

namespace orb {

// Clears `list` and fills it with one entry per running process, in snapshot order.
void GetRunningProcesses(std::vector<TProcess>& list);

// The id of the process that started this one; 0 when the snapshot does not show it.
uint32_t ParentProcessId();

// The full path of the image that `process` (a handle with query rights) runs; "" when it cannot be read.
std::wstring ProcessImagePath(HANDLE process);
// The same for the process `pid`, opened for that alone.
std::wstring ImageOfProcess(uint32_t pid);

// Forces the process `pid` to end when `still_ours`, asked with the image it runs, agrees. The image is read
// through the handle that ends it, so a process started meanwhile under a reused id is never the one ended.
// Does not wait for the end; false when the process was not ended.
bool KillProcessIf(uint32_t pid, const std::function<bool(const std::wstring& image)>& still_ours);

struct IconDeleter {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// The icon associated with the process's file, or none when the file does not exist.
OwnedIcon GetIcon(const TProcess& process);

}  // namespace orb
