#pragma once
// The machine as the uninstaller sees it. The Windows build supplies the real one; tests supply fakes,
// so that start-up, the switches and the uninstall steps run without touching a real system. Each concern
// is an interface of its own, so that a fake of one stays small; a Host is all of them.

#include "app/host_console.h"
#include "app/host_files.h"
#include "app/host_handover.h"
#include "app/host_log.h"
#include "app/host_places.h"
#include "app/host_process.h"
#include "app/host_registry.h"
#include "app/host_restart.h"
#include "app/host_run_lock.h"

namespace app {

// The concerns are virtual bases, so that a fake can be composed of small fakes, each implementing one.
class Host : public virtual HostProcess,
             public virtual HostHandover,
             public virtual HostLog,
             public virtual HostConsole,
             public virtual HostFiles,
             public virtual HostPlaces,
             public virtual HostRegistry,
             public virtual HostRestart,
             public virtual HostRunLock {
 public:
  ~Host() override = default;
};

}  // namespace app
