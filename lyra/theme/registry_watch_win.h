#pragma once
// Windows only: a watch of keys of the current user's registry. A worker thread only waits for the system's
// change notifications, arms them again and hands the change to the main thread's message loop; a key
// that does not exist yet is watched through the nearest key above it (lyra/theme/key_watch_plan).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lyra/theme/theme_manager.h"

namespace lyra {

// Starts watching `Keys` (paths below HKEY_CURRENT_USER) and calls `Changed` on the main thread after any
// change of their values, once for a burst, and once after the start (a change made while the watch was
// being armed is not lost). Null off the main thread, where nothing would run the calls. When the
// notifications cannot be armed the watch turns Lost and makes its last call.
std::unique_ptr<FXThemeEnvironment::SettingsWatch> WatchUserKeys(std::vector<std::wstring> Keys,
                                                                 std::function<void()> Changed);

}  // namespace lyra
