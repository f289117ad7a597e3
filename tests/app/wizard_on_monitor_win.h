#pragma once
// The wizard as a monitor of the given density shows it, for tests of its scaling.

#include "app/uninstaller_window_win.h"

namespace app::testing {

class WizardOnMonitor : public TUninstaller {
 public:
  WizardOnMonitor(platform::Component* owner, MainUnit& unit, int dpi) : TUninstaller(owner, unit), dpi_(dpi) {}

 protected:
  int MonitorPixelsPerInch() const override { return dpi_; }

 private:
  int dpi_;
};

}  // namespace app::testing
