#pragma once
// One running process as the process snapshot reports it.

#include <cstdint>
#include <string>

namespace orb {

struct TProcess {
  std::wstring Module;    // the executable's file name, at most 260 characters
  std::wstring FileName;  // full path of the main module; empty when the process cannot be opened
  std::wstring Command;   // the command line where it can be read
  uint32_t PID = 0;
  uint32_t ParentPID = 0;
  uint32_t Modules = 0;
  uint32_t Threads = 0;
  int32_t Priority = 0;
  uint32_t Flags = 0;

  // Ask the process to end, or force it to; both return at once (Windows only).
  void CloseProcess() const;
  void KillProcess() const;
};

}  // namespace orb
