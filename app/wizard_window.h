#pragma once
// What the start-up and finish routines need of the wizard window.

namespace app {

class WizardWindow {
 public:
  virtual ~WizardWindow() = default;
  virtual bool IsShown() const = 0;
  // Closes the window; its close handler finds the finish routine done and does not run it again.
  virtual void Close() = 0;
};

}  // namespace app
