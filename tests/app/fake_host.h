#pragma once
// An in-memory machine for the uninstaller's start-up and steps: files, folders, registry keys, the
// console, dialogs and launches, all recorded so tests can see what the uninstaller did. It is made of one
// small fake a concern of app::Host.

#include "app/host.h"
#include "fake_console.h"
#include "fake_files.h"
#include "fake_handover.h"
#include "fake_log.h"
#include "fake_places.h"
#include "fake_process.h"
#include "fake_registry.h"
#include "fake_restart.h"
#include "fake_run_lock.h"

namespace app::testing {

class FakeHost : public Host,
                 public FakeFiles,
                 public FakeProcess,
                 public FakeHandover,
                 public FakeLog,
                 public FakeConsole,
                 public FakePlaces,
                 public FakeRegistry,
                 public FakeRestart,
                 public FakeRunLock {
 protected:
  FakeFiles& Disk() override { return *this; }
};

}  // namespace app::testing
