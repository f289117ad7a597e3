#pragma once
// A lifetime token: owned by an object that workers, timers or posted calls can reach, cleared when it dies.
// Those hold a Watch() and check it on the main thread before they touch the object.

#include <memory>

namespace platform {

using LifetimeWatch = std::weak_ptr<const void>;

class LifetimeToken {
 public:
  LifetimeToken() = default;
  // A copy of an object is another object: it gets a token of its own.
  LifetimeToken(const LifetimeToken&) : LifetimeToken() {}
  LifetimeToken& operator=(const LifetimeToken&) { return *this; }

  LifetimeWatch Watch() const { return alive_; }
  // Clears the token early, at the start of a destructor that still has work to do.
  void Clear() { alive_.reset(); }

 private:
  std::shared_ptr<const void> alive_ = std::make_shared<char>();
};

inline bool IsAlive(const LifetimeWatch& watch) {
  return !watch.expired();
}

}  // namespace platform
