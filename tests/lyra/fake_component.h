#pragma once
// A framework owner for tests: counts its theme updates and can be put into its building state.

#include <vector>

#include "lyra/interfaces.h"

namespace lyra::testing_support {

class FakeComponent : public TPersistent, public IFXComponent, public IFXBuildState {
 public:
  void UpdateTheme(bool UpdateChildren) override { updates.push_back(UpdateChildren); }
  bool IsBeingBuilt() const override { return building; }

  std::vector<bool> updates;  // the UpdateChildren argument of every call
  bool building = false;
};

// An owner that takes no part in theme changes.
class PlainOwner : public TPersistent {};

}  // namespace lyra::testing_support
