#pragma once
// The application's running process: the one whose image is the very file that the report's `Executable`
// names. A program of the same file name in another folder is someone else's, and so is a process whose
// image cannot be read.

#include <optional>
#include <string>

#include "app/host.h"

namespace app {

// Whether a process whose image is `image` runs the executable of identity `executable`.
bool RunsExecutable(Host& host, const std::wstring& image, const platform::FileIdentity& executable);

// The first running process, in snapshot order, that runs `executable`, with its image in `FileName`;
// none when the file is not there or no process runs it.
std::optional<orb::TProcess> FindApplicationProcess(Host& host, const std::wstring& executable);

// Forces `process` to end, provided its id still runs `executable` right then (an id can be reused by
// another program once the process has ended). False when it was not ended.
bool EndApplicationProcess(Host& host, const orb::TProcess& process, const std::wstring& executable);

}  // namespace app
