#pragma once
// The wizard on a monitor of the given density and, when one is given, of that work area, for tests of its
// scaling and placement.

#include "app/uninstaller_window_win.h"

namespace app::testing {

class WizardOnMonitor : public TUninstaller {
 public:
  WizardOnMonitor(platform::Component* owner, MainUnit& unit, int dpi, platform::Rect work_area = {})
      : TUninstaller(owner, unit), dpi_(dpi), work_area_(work_area) {}

 protected:
  int MonitorPixelsPerInch() const override { return dpi_; }
  platform::Rect MonitorWorkArea(const platform::Rect& place) const override {
    return work_area_.IsEmpty() ? TUninstaller::MonitorWorkArea(place) : work_area_;
  }

 private:
  int dpi_;
  platform::Rect work_area_;
};

}  // namespace app::testing
