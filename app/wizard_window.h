#pragma once
// What the finish routine needs of the wizard window.

namespace app {

class WizardWindow {
 public:
  virtual ~WizardWindow() = default;
  // Closes the window (nothing when it is closing already); its close handler finds the finish routine
  // done and does not run it again.
  virtual void Close() = 0;
};

}  // namespace app
