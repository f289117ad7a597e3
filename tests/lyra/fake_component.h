#pragma once
// Owners for tests: a framework component that records its theme updates, and one outside the framework.

#include <vector>

#include "lyra/core/interfaces.h"
#include "platform/component.h"

namespace lyra::testing_support {

class FakeComponent : public platform::Component, public IFXComponent {
 public:
  explicit FakeComponent(platform::Component* owner = nullptr) : platform::Component(owner) {}
  void UpdateTheme(bool UpdateChildren) override { updates.push_back(UpdateChildren); }

  std::vector<bool> updates;  // the UpdateChildren argument of every call
};

class PlainOwner : public platform::Component {
 public:
  PlainOwner() : platform::Component(nullptr) {}
};

}  // namespace lyra::testing_support
