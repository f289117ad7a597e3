#pragma once
// Leaving files and folders for the system to remove when it next starts (MoveFileExW with
// MOVEFILE_DELAY_UNTIL_REBOOT, which needs administrator rights).

#include <string>
#include <vector>

#include "platform/tree_leftovers.h"

namespace platform {

// Every item is judged first, through a handle to the item itself: it must still be what the deletion
// left (a file or a folder as it was, no link, the same index where one was told), on its tree's volume,
// with a final path inside its tree, and the tree must still be the folder that was deleted. Only then is
// each scheduled, by its final path (a drive that only this session maps is gone at the next start), in the
// given order. An item that is gone meanwhile needs nothing. Answers "" or why not everything was scheduled.
std::wstring ScheduleRemovalAtRestart(const std::vector<RestartRemoval>& removals);

}  // namespace platform
