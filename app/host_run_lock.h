#pragma once
// The machine as the uninstaller sees it: the lock that lets one run at a time work on an application, and
// the window of the run that holds it.

#include <cstdint>
#include <string>

namespace app {

struct RunLockAnswer {
  enum class State { Taken, HeldByAnother, Unavailable };
  State state = State::Unavailable;
  std::wstring reason;  // why it could not be asked, when Unavailable
};

class HostRunLock {
 public:
  virtual ~HostRunLock() = default;

  // Takes the lock `name` for the rest of this process's life (a lock whose holder died is taken too).
  virtual RunLockAnswer TakeRunLock(const std::wstring& name) = 0;
  // Brings the wizard window of the run that holds `name` to the front; false when it shows none.
  virtual bool ShowRunWindow(const std::wstring& name) = 0;
  // This run's wizard window, for a later run on the same application to bring to the front.
  virtual void RecordRunWindow(std::uintptr_t window) = 0;
};

}  // namespace app
